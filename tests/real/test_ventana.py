"""The game on a bare X server, with no window manager to place, frame or
focus its windows: the window's size, the board painted, a player's keys in
a cell, the completion message and the dedication, each game ended with
Terminar. Controls are found through the accessibility tree, and pressed
with the X server's mouse and keyboard."""

import re

import pyatspi
import pytest

from accesible import esperar_bombeando, estado, extension, sigue, texto
from titulos import TITULO, TITULO_DEDICATORIA, TITULO_MENSAJE
from captura import Captura

pytestmark = pytest.mark.usefixtures("sin_gestor")

# The window's client area in design units, laid out at 120 dots per inch.
ANCHO, ALTO, PPP_DE_DISENO = 600, 364, 120


def densidad(escritorio):
    """The density the desktop announces to a program (Xft.dpi); Qt takes
    96 when it announces none."""
    dicha = re.search(r"^Xft\.dpi:\s*(\d+)", escritorio.salida(["xrdb", "-query"]), re.MULTILINE)
    return int(dicha.group(1)) if dicha else 96


def test_la_ventana_mide_su_diseno_a_la_densidad_de_la_pantalla(juego):
    ppp = densidad(juego.escritorio)
    ventana = juego.ventanas(TITULO)
    assert len(ventana) == 1
    geometria = dict(linea.split("=") for linea in juego.xdotool("getwindowgeometry", "--shell",
                                                                 ventana[0]).splitlines())
    esperado = (round(ANCHO * ppp / PPP_DE_DISENO), round(ALTO * ppp / PPP_DE_DISENO))
    assert (int(geometria["WIDTH"]), int(geometria["HEIGHT"])) == esperado
    juego.terminar()


def test_el_tablero_se_pinta_sin_gestor_de_ventanas(juego, servidor):
    """The cells are painted on the screen, each with a light background
    just inside its corner, where no digit, cursor or frame is drawn."""
    def oscuras():
        foto = Captura.de_pantalla(servidor)
        return [rc for rc, c in sorted(juego.casillas.items())
                if min(foto.pixel(extension(c).x + 3, extension(c).y + 3)) < 128]
    assert esperar_bombeando(lambda: not oscuras()), f"cells not painted on the screen: {oscuras()}"


def test_una_casilla_abierta_rechaza_una_letra_y_toma_una_cifra(juego):
    """Clicked with the mouse and typed into with the X server's keyboard;
    Tab out of the cell shows that a key has been handled."""
    casilla = juego.abiertas()[0]
    for tecla, esperado in (("a", ""), ("5", "5")):
        juego.clic(casilla)
        assert esperar_bombeando(lambda: estado(casilla, pyatspi.STATE_FOCUSED)), \
            f'a click did not put the focus in "{casilla.name}"'
        juego.xdotool("key", tecla, "Tab")
        assert esperar_bombeando(lambda: not estado(casilla, pyatspi.STATE_FOCUSED)), \
            f'Tab did not move the focus out of "{casilla.name}"'
        assert texto(casilla) == esperado, f'after "{tecla}" "{casilla.name}" shows {texto(casilla)!r}'
    juego.terminar()


def test_resolver_y_salir_de_una_casilla_muestra_el_mensaje_una_vez(juego):
    juego.abrir_mensaje_final()
    assert esperar_bombeando(lambda: not estado(juego.boton("Resolver"), pyatspi.STATE_ENABLED))
    assert esperar_bombeando(lambda: juego.ventanas(TITULO_MENSAJE)), \
        f'no "{TITULO_MENSAJE}" message box after Resolver and Tab'
    assert juego.mensaje_final() is not None, "the message box is not on the accessibility tree"
    assert sigue(lambda: len(juego.ventanas(TITULO_MENSAJE)) == 1, 1), \
        f'{len(juego.ventanas(TITULO_MENSAJE))} "{TITULO_MENSAJE}" message boxes at once'
    assert juego.cerrar_mensaje_final(), "Return did not close the message box"
    assert sigue(lambda: not juego.ventanas(TITULO_MENSAJE), 1), "the message box came back by itself"
    juego.terminar()


def test_mayusculas_control_alt_y_clic_derecho_en_el_centro_abren_la_dedicatoria(juego):
    juego.pedir_dedicatoria()
    assert esperar_bombeando(lambda: juego.ventanas(TITULO_DEDICATORIA)), \
        f'Shift+Ctrl+Alt and a right click on "{juego.casilla(5, 5).name}" did not open "{TITULO_DEDICATORIA}"'
    assert juego.cerrar(TITULO_DEDICATORIA, "Escape"), f'Escape did not close "{TITULO_DEDICATORIA}"'
    juego.terminar()


def lugares(juego):
    """Where the window stands and where some controls stand in it."""
    ventana = extension(juego.ventana)
    controles = [juego.control("Tablero", pyatspi.ROLE_FRAME), juego.boton("Nuevo"), juego.boton("Terminar"),
                 juego.control("Fácil", pyatspi.ROLE_RADIO_BUTTON)]
    lugar = {"window": tuple(ventana)}
    for control in controles:
        e = extension(control)
        lugar[control.name] = (e.x - ventana.x, e.y - ventana.y, e.ancho, e.alto)
    return lugar


def test_las_opciones_de_qt_en_la_linea_de_ordenes_no_cuentan(lanzar_juego):
    """The game reads no command line, and Qt's own options are not read for
    it: the window neither mirrors (-reverse) nor moves (-qwindowgeometry),
    while Qt's variables, the platform among them, still apply."""
    juego = lanzar_juego()
    sin_opciones = lugares(juego)
    juego.terminar()
    juego = lanzar_juego(argumentos=["-reverse", "-qwindowgeometry", "300x200+0+0", "-style", "windows"])
    con_opciones = lugares(juego)
    assert con_opciones == sin_opciones, f"with Qt's options the places are {con_opciones}, without {sin_opciones}"
    juego.terminar()
