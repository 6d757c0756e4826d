"""The pause, its keys and where it leaves the focus, and the digits under
GTK's dark theme, in the real game window on a desktop at 120 dpi (the
density the window was designed at; Qt scales it by 1.25).

Each game ends with a click on "Terminar" and exit code 0. A key pressed
after a resume goes to the control that had the focus before the pause:
had the focus slipped to "Terminar", Return or Space would end the game."""

import glob
import threading
import time

import pyatspi
import pytest

from accesible import esperar_bombeando, estado, sigue, texto
from captura import Captura
from espera import esperar
from contraste import contraste
from pantalla import PLATA, PPP, ROJO, Pantalla, Tablero, dentro
from servidor_x import Servidor, ppp_de_la_ventana

# The WCAG AA contrast for text.
MINIMO = 4.5


@pytest.fixture(autouse=True)
def a_120_ppp(ppp):
    """The desktop at 120 dpi while the test's games start, then back at the
    run's own density."""
    ppp(PPP)


def abrir(lanzar_juego, servidor, **entorno):
    """The game at 120 dpi, its board shown (in the light palette, where the
    fills of the cells are known)."""
    juego = lanzar_juego(entorno=entorno)
    pantalla = Pantalla(juego, servidor)
    ppp = ppp_de_la_ventana(servidor, juego.id_x)
    assert ppp == pytest.approx(PPP, abs=1), f"the window is drawn at {ppp:g} dpi, not at {PPP}: the density did not take"
    pantalla.apartar()
    if entorno:
        return juego, pantalla, None
    return juego, pantalla, Tablero(pantalla)


def pausa_y_sigue_con_el_reloj(pantalla, tablero):
    pantalla.pulsar_reloj()
    tablero.esperar(False, "a click on the clock picture")
    pantalla.pulsar_reloj()
    tablero.esperar(True, "a second click on the clock picture")


def tecla_que_cambia(juego, tecla, cambio, hecho):
    """Key `tecla` must do `hecho` (condition `cambio`) and leave the game
    running."""
    juego.xdotool("key", tecla)
    esperar_bombeando(lambda: cambio() or not juego.vivo(), 15)
    assert juego.vivo(), f'{tecla} ended the game (exit code {juego.proceso.poll()}): ' \
                         f'the focus had gone to "Terminar"'
    assert cambio(), f"{tecla} did not {hecho}: the control that should have had the focus did not"


def enfocado(objeto):
    return esperar_bombeando(lambda: estado(objeto, pyatspi.STATE_FOCUSED), 15)


def otro_tablero(juego, _):
    """A condition: the board is no longer the one it is now."""
    antes = juego.textos()
    return lambda: juego.textos() != antes


def rotulo(nombre):
    return lambda _, boton: lambda: boton.name == nombre


@pytest.mark.parametrize("nombre, tecla, clic, pulsacion", [
    pytest.param("Nuevo", "Return", otro_tablero, otro_tablero, id="nuevo"),
    pytest.param("Corregir", "space", rotulo("Volver"), rotulo("Corregir"), id="corregir"),
])
def test_tras_la_pausa_el_boton_pulsado_sigue_con_el_foco(lanzar_juego, servidor, nombre, tecla, clic, pulsacion):
    """A click on a button, a pause and a resume with the clock picture: the
    button has the focus and looks as before the pause, and the key presses
    it again."""
    juego, pantalla, tablero = abrir(lanzar_juego, servidor)
    boton, terminar = juego.boton(nombre), juego.boton("Terminar")
    hecho = clic(juego, boton)
    pantalla.pulsar(boton)
    assert esperar_bombeando(hecho, 15), f'a click on "{nombre}" did nothing'
    assert enfocado(boton), f'"{boton.name}" has no focus after the click'
    # The two buttons as the player sees them, once drawn the same twice in
    # a row (the focus frame may come a moment after the caption).
    cajas = {boton.name: pantalla.caja(boton), "Terminar": pantalla.caja(terminar)}
    antes = pantalla.quieta(cajas.values())
    assert antes, f'the buttons never settled after the click on "{nombre}"'

    pausa_y_sigue_con_el_reloj(pantalla, tablero)
    assert enfocado(boton), f'"{boton.name}" does not have the focus back after the resume'
    assert not estado(terminar, pyatspi.STATE_FOCUSED), '"Terminar" took the focus in the resume'
    for (rotulado, caja), vista in zip(cajas.items(), antes):
        assert esperar(lambda: pantalla.foto().region(caja) == vista, 15), \
            f'after the resume "{rotulado}" does not look as before the pause (focus frame included)'
    tecla_que_cambia(juego, tecla, pulsacion(juego, boton), f'press "{boton.name}" again')
    juego.terminar()


def test_tras_resolver_return_pulsa_nuevo(lanzar_juego, servidor):
    """"Resolver" disables itself and hands the focus to "Nuevo", not to
    the next control that takes it ("Terminar")."""
    juego, pantalla, tablero = abrir(lanzar_juego, servidor)
    resolver, nuevo = juego.boton("Resolver"), juego.boton("Nuevo")
    pantalla.pulsar(resolver)
    assert esperar_bombeando(lambda: all(juego.textos().values()), 15), "a click on Resolver did not fill the board"
    assert esperar_bombeando(lambda: not estado(resolver, pyatspi.STATE_ENABLED), 15), \
        '"Resolver" is still enabled with the solution shown'
    assert enfocado(nuevo), '"Nuevo" has no focus after "Resolver"'
    tecla_que_cambia(juego, "Return", lambda: not all(juego.textos().values()), 'press "Nuevo": a new board')
    juego.terminar()


def primera(juego, abierta):
    """The first open (or given) cell, leaving out the first, which has the
    focus at the start, and the last."""
    return next(c for rc, c in sorted(juego.casillas.items())
                if rc not in ((1, 1), (9, 9)) and estado(c, pyatspi.STATE_EDITABLE) == abierta)


@pytest.mark.parametrize("tecla", ["p", "Pause"])
@pytest.mark.parametrize("abierta", [True, False], ids=["abierta", "fija"])
def test_la_tecla_de_pausa_oculta_y_devuelve_el_foco(lanzar_juego, servidor, tecla, abierta):
    juego, pantalla, tablero = abrir(lanzar_juego, servidor)
    casilla = primera(juego, abierta)
    escrito = texto(casilla)
    pantalla.pulsar(casilla)
    assert enfocado(casilla), f"{casilla.name} took no focus from a click"
    juego.xdotool("key", tecla)
    tablero.esperar(False, f"{tecla} in {casilla.name}")
    juego.xdotool("key", tecla)
    tablero.esperar(True, f"{tecla} again")
    assert enfocado(casilla), f"the focus is not back in {casilla.name} after the resume"
    assert texto(casilla) == escrito, f"{tecla} was written into {casilla.name}"
    if abierta:
        juego.xdotool("key", "5")
        assert esperar_bombeando(lambda: texto(casilla) == "5", 15), \
            f"a digit typed after the resume did not go into {casilla.name}"
    juego.terminar()


@pytest.mark.parametrize("teclas", [["Tab", "Return"], ["shift+Tab", "space"], ["Tab", "Tab", "KP_Enter"]],
                         ids=["tab-return", "shift-tab-space", "tab-tab-enter"])
def test_en_la_pausa_tab_y_return_no_terminan(lanzar_juego, servidor, teclas):
    """Paused with P, Tab (or Shift+Tab) stays on the pause picture instead
    of reaching "Terminar", the one control left that takes the focus; the
    key that confirms then resumes, with the focus back in the cell, and the
    game goes on."""
    juego, pantalla, tablero = abrir(lanzar_juego, servidor)
    casilla = primera(juego, True)
    pantalla.pulsar(casilla)
    assert enfocado(casilla), f"{casilla.name} took no focus from a click"
    juego.xdotool("key", "p")
    tablero.esperar(False, "P")
    terminar = juego.boton("Terminar")
    for tecla in teclas[:-1]:
        juego.xdotool("key", tecla)
        assert sigue(lambda: juego.vivo() and not estado(terminar, pyatspi.STATE_FOCUSED), 0.5), \
            f'{tecla} in the pause took the focus to "Terminar"' if juego.vivo() else f"{tecla} ended the game"
    assert not tablero.a_la_vista(), f"{' then '.join(teclas[:-1])} ended the pause"
    tecla_que_cambia(juego, teclas[-1], tablero.a_la_vista, "resume the game")
    assert enfocado(casilla), f"the focus is not back in {casilla.name} after {teclas[-1]}"
    juego.terminar()


class Muestras:
    """Whether a cell shows, read over and over from its pixels on a
    connection of its own while the player clicks: what the board did
    between two looks of the test is seen too."""

    def __init__(self, escritorio, caja, relleno):
        self.servidor, self.caja, self.relleno = Servidor(escritorio), caja, relleno
        self.vistas, self.seguir = [], True
        self.hilo = threading.Thread(target=self._mirar)
        self.hilo.start()

    def _mirar(self):
        while self.seguir:
            muestra = Captura.de_pantalla(self.servidor, self.caja).mayoritario(self.caja) == self.relleno
            if not self.vistas or self.vistas[-1] != muestra:
                self.vistas.append(muestra)
            time.sleep(0.002)

    def cambios(self):
        """The shown, hidden... sequence seen, from the first look."""
        return list(self.vistas)

    def cerrar(self):
        self.seguir = False
        self.hilo.join()
        self.servidor.cerrar()


def test_un_doble_clic_en_el_reloj_es_una_pulsacion(lanzar_juego, servidor, escritorio):
    """Double clicks on the clock picture at 80, 150 and 250 ms, each after
    the double-click interval has passed, pause, resume and pause: the
    board, watched through each double click, hides or shows once, without
    a flash; a single click after the interval resumes."""
    juego, pantalla, tablero = abrir(lanzar_juego, servidor)
    fija = primera(juego, False)
    pausa = juego.boton("Pausa")
    reloj = [o for o in juego.objetos if o.name == "Pausa" and o.getRole() == pyatspi.ROLE_IMAGE]
    x, y, ancho, alto = pantalla.caja(esperar(lambda: next(o for o in reloj if estado(o, pyatspi.STATE_SHOWING))))
    centro = [str(x + ancho // 2), str(y + alto * 3 // 4)]
    # Read while it shows: a hidden cell has no place on the tree.
    caja, mostrado = pantalla.caja(fija), True
    for demora in (80, 150, 250, None):
        muestras = Muestras(escritorio, caja, PLATA)
        try:
            assert esperar(lambda: muestras.cambios() == [mostrado], 15), \
                f"the given cell's pixels read {muestras.cambios()} before the click"
            clic = ["click", "1"] if demora is None else ["click", "--repeat", "2", "--delay", str(demora), "1"]
            juego.xdotool("mousemove", *centro, *clic)
            tablero.esperar(not mostrado, "a click" if demora is None else f"a double click {demora} ms apart")
            assert esperar_bombeando(lambda: ("en pausa" in pausa.description) == mostrado, 15)
            # Longer than any double-click interval: a flash would be over.
            time.sleep(1.5)
        finally:
            muestras.cerrar()
        como = "a click" if demora is None else f"a double click {demora} ms apart"
        assert muestras.cambios() == [mostrado, not mostrado], \
            f"{como} showed the board as {muestras.cambios()} (True: shown), not once " \
            f"{'hidden' if mostrado else 'shown'}"
        assert tablero.a_la_vista() if not mostrado else tablero.oculto(), f"{como} left the board changed again"
        mostrado = not mostrado
    pantalla.apartar()
    juego.terminar()


# ------------------------------------------------------ the dark theme

def fallos_de_contraste(pantalla, casillas, relleno):
    """The cells that are not drawn on `relleno`, or whose digit (the
    pixel of the cell's middle that stands out most from the fill) has a
    contrast under MINIMO with it."""
    foto = pantalla.foto()
    mal = []
    for casilla in casillas:
        caja = pantalla.caja(casilla)
        fondo = foto.mayoritario(caja)
        medida = max(contraste(fondo, p) for p in foto.region(dentro(caja)))
        if fondo != relleno or medida < MINIMO:
            mal.append(f"{casilla.name} on {fondo} at {medida:.2f}:1")
    return mal


def comprobar_contrastes(pantalla, casillas, relleno, nombre):
    assert esperar(lambda: not fallos_de_contraste(pantalla, casillas, relleno), 15), \
        f"{nombre} cells not on {relleno} or with a digit under {MINIMO}:1: " \
        f"{fallos_de_contraste(pantalla, casillas, relleno)[:8]}"


@pytest.mark.skipif(not glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"),
                    reason="Qt's GTK theme plugin libqgtk3.so is not installed (qt6-gtk-platformtheme)")
def test_las_cifras_se_leen_con_el_tema_oscuro(lanzar_juego, servidor):
    juego, pantalla, _ = abrir(lanzar_juego, servidor, QT_QPA_PLATFORMTHEME="gtk3", GTK_THEME="Adwaita:dark")
    abiertas = juego.abiertas()
    fijas = [c for c in juego.casillas.values() if c not in abiertas]
    assert len(fijas) >= 17, f"only {len(fijas)} given cells"
    # Once the givens are drawn, so is the rest of the window.
    comprobar_contrastes(pantalla, fijas, PLATA, "given")
    fondo = pantalla.fondo_de_la_ventana(pantalla.foto())
    assert sum(fondo) < 3 * 96, f"the dark theme did not take: the window's background is {fondo}"

    pantalla.pulsar(juego.boton("Resolver"))
    assert esperar_bombeando(lambda: all(juego.textos().values()), 15), "a click on Resolver did not fill the board"
    comprobar_contrastes(pantalla, abiertas, ROJO, "solved (red)")
    comprobar_contrastes(pantalla, fijas, PLATA, "given (solved)")
    juego.terminar()
