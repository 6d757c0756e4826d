"""Every place the accessibility tree gives is where the control stands on
the screen, in the screen's pixels, at 96, 120, 144 and 192 dots per inch
(where Qt scales the window by 1, 1.25, 1.5 and 2): what a magnifier that
follows the focus, a screen reader's mouse review or a tool that clicks
through the tree relies on.

The window's extents are compared with its place on the X server; each
control is found where its extents say by the X server's own pointer: a
click at a cell's centre gives that cell the focus, a press at a button's
or a level's centre holds it down (let go away from it, it does nothing),
a click at the clock picture's pauses the game; the clock picture's
extents frame the picture the screen shows, and the labels' the text the
screen shows. The hit test at each cell's
centre finds the cell, not the board panel under it."""

import re

import pyatspi
import pytest

from accesible import esperar_bombeando, estado, extension
from espera import esperar
from captura import Captura
from contraste import contraste
from reloj import Reloj
from servidor_x import ppp_de_la_ventana

DENSIDADES = (96, 120, 144, 192)
BOTONES = ("Nuevo", "Resolver", "Corregir", "Terminar")
NIVELES = ("Fácil", "Medio", "Difícil")
# The labels, the clock as the status bar.
ETIQUETAS = (("Tiempo:", pyatspi.ROLE_LABEL), (re.compile(r"\d+ h : \d\d m : \d\d s"), pyatspi.ROLE_STATUS_BAR))
# How far around a label's extents its text is looked for, in pixels.
MARGEN = 6
# The corners of the board and a cell inside it.
CASILLAS = ((1, 1), (1, 9), (9, 1), (9, 9), (4, 6))


@pytest.fixture(params=DENSIDADES, ids=lambda d: f"{d}ppp")
def juego(request, ppp, lanzar_juego, servidor):
    ppp(request.param)
    juego = lanzar_juego()
    dibujada = ppp_de_la_ventana(servidor, juego.id_x)
    assert dibujada == pytest.approx(request.param, abs=1), \
        f"the window is drawn at {dibujada:g} dpi, not at {request.param}: the density did not take"
    return juego


def mover(juego, x, y):
    """Moves the pointer and waits until the X server has it there
    (mousemove --sync would wait for ever for a pointer already there)."""
    juego.xdotool("mousemove", str(x), str(y))
    assert esperar(lambda: juego.xdotool("getmouselocation", "--shell").split()[:2] == [f"X={x}", f"Y={y}"]), \
        f"the pointer did not move to {x},{y}"


def soltar_lejos(juego):
    """Lets the button go on the bare window, clear of every control."""
    mover(juego, *juego.apartado())
    juego.xdotool("mouseup", "1")


def test_la_ventana_donde_esta_en_el_servidor(juego, servidor):
    en_el_servidor = servidor.ventana(juego.id_x)
    assert esperar(lambda: extension(juego.ventana) == en_el_servidor), \
        f"the tree places the window at {extension(juego.ventana)}, the X server at {en_el_servidor}"


def test_la_prueba_de_punto_halla_cada_casilla(juego):
    componente = juego.ventana.queryComponent()
    fallos = []
    for (fila, columna), casilla in sorted(juego.casillas.items()):
        x, y = juego.punto(casilla)
        hallado = componente.getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        nombre = hallado.name if hallado is not None else None
        if nombre != casilla.name:
            fallos.append(f"{fila},{columna} at {x},{y}: {nombre!r}")
    assert not fallos, f"the hit test at {len(fallos)} cells' centres finds another object: " + "; ".join(fallos[:6])


def test_un_clic_en_el_centro_de_cada_casilla_la_enfoca(juego):
    for fila, columna in CASILLAS:
        casilla = juego.casilla(fila, columna)
        juego.clic(casilla)
        assert esperar_bombeando(lambda: estado(casilla, pyatspi.STATE_FOCUSED)), \
            f"a click at the centre of cell {fila},{columna}'s extents {extension(casilla)} did not focus it"


@pytest.mark.parametrize("nombre, rol", [*((b, pyatspi.ROLE_PUSH_BUTTON) for b in BOTONES),
                                         *((n, pyatspi.ROLE_RADIO_BUTTON) for n in NIVELES)])
def test_una_pulsacion_en_el_centro_de_cada_boton_lo_hunde(juego, nombre, rol):
    control = juego.control(nombre, rol)
    x, y = juego.punto(control)
    mover(juego, x, y)
    juego.xdotool("mousedown", "1")
    try:
        assert esperar_bombeando(lambda: estado(control, pyatspi.STATE_PRESSED)), \
            f'a press at the centre of "{nombre}"\'s extents {extension(control)} did not hold it down'
    finally:
        soltar_lejos(juego)
    assert esperar_bombeando(lambda: not estado(control, pyatspi.STATE_PRESSED)), f'"{nombre}" stays down'


def test_el_reloj_donde_sus_extensiones_y_un_clic_en_su_centro_pausa(juego, servidor, fuentes):
    reloj = Reloj(juego, servidor, fuentes)
    assert esperar(reloj.cuadro), f"the clock picture's extents {reloj.caja} do not frame either frame on the screen"
    juego.clic(juego.control("Pausa", pyatspi.ROLE_PUSH_BUTTON))
    assert esperar_bombeando(lambda: not any(estado(c, pyatspi.STATE_SHOWING) for c in juego.casillas.values())), \
        "a click at the centre of the pause panel's extents did not pause the game"


def tinta(foto, caja):
    """The box of the pixels that stand out (3:1 or more) from the most
    common colour of `caja`: the drawn text."""
    fondo = foto.mayoritario(caja)
    x, y, ancho, alto = caja
    puntos = [(i, j) for j in range(y, y + alto) for i in range(x, x + ancho)
              if contraste(foto.pixel(i, j), fondo) >= 3]
    if not puntos:
        return None
    xs, ys = [p[0] for p in puntos], [p[1] for p in puntos]
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


@pytest.mark.parametrize("nombre, rol", ETIQUETAS, ids=("Tiempo", "reloj"))
def test_el_texto_de_cada_etiqueta_dentro_de_sus_extensiones(juego, servidor, nombre, rol):
    etiqueta = next(o for o in juego.objetos if o.getRole() == rol
                    and (o.name == nombre if isinstance(nombre, str) else nombre.fullmatch(o.name)))
    x, y, ancho, alto = extension(etiqueta)
    alrededor = (x - MARGEN, y - MARGEN, ancho + 2 * MARGEN, alto + 2 * MARGEN)
    hallada = tinta(Captura.de_pantalla(servidor), alrededor)
    assert hallada is not None, f'no text drawn around "{etiqueta.name}"\'s extents {extension(etiqueta)}'
    tx, ty, tancho, talto = hallada
    assert x <= tx and y <= ty and tx + tancho <= x + ancho and ty + talto <= y + alto, \
        f'"{etiqueta.name}" is drawn at {hallada}, outside its extents {extension(etiqueta)}'
