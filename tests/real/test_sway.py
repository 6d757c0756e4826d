"""The game under sway, nested in the test's X server: its dialogs stay with
it. A click on the part of the main window that an open dialog leaves bare
gives sway's keyboard to the main window and raises it; the dialog takes
the keyboard back, on top, so that its key closes it, and the keyboard then
returns to the game."""

import pyatspi
import pytest

from accesible import esperar_bombeando, estado, sigue
from espera import esperar
from jugador import Jugador
from sway_util import PLAZO, JuegoSway, Sway, instalada
from titulos import TITULO


@pytest.fixture(scope="module")
def sway(escritorio):
    if not instalada():
        pytest.skip("sway is not installed (Debian package sway, in scripts/dependencias.sh)")
    escritorio.parar_gestor()
    compositor = Sway(escritorio)
    yield compositor
    compositor.cerrar()
    escritorio.arrancar_gestor()


@pytest.fixture
def juego(lanzar_juego, sway):
    proceso = lanzar_juego(entorno=sway.entorno(), buscar=False)
    return JuegoSway(proceso, sway.escritorio, sway)


def fuera_del_dialogo(juego, titulo):
    """The centre of a cell that the dialog `titulo` leaves bare."""
    x, y, ancho, alto = juego.ventana_de(titulo)["marco"]
    for celda in sorted(juego.casillas):
        px, py = juego.punto(juego.casilla(*celda))
        if not (x - 5 <= px < x + ancho + 5 and y - 5 <= py < y + alto + 5):
            return px, py
    raise AssertionError(f'"{titulo}" covers every cell of the board')


# The completion message and the dedication: a title, how to open it and a
# key that closes it.
DIALOGOS = [("Sodoku", Jugador.abrir_mensaje_final, "Return"), ("So doku", Jugador.pedir_dedicatoria, "Escape")]


@pytest.mark.parametrize("titulo, abrir, tecla", DIALOGOS)
def test_un_clic_en_la_ventana_no_deja_el_dialogo_detras(juego, titulo, abrir, tecla):
    abrir(juego)
    assert esperar(lambda: juego.encima_y_con_teclado(titulo), PLAZO, 0.2), \
        f'"{titulo}" is not on top with the keyboard within {PLAZO} s: {juego.en_sway()}'
    juego.sway.clic(*fuera_del_dialogo(juego, titulo))
    # sway gives the main window the keyboard and raises it at the click;
    # the dialog is to be back on top with the keyboard, and stay there.
    assert esperar(lambda: juego.ventana_de(TITULO)["foco"] or juego.encima_y_con_teclado(titulo), PLAZO, 0.1)
    assert esperar(lambda: juego.encima_y_con_teclado(titulo), PLAZO, 0.2), \
        f'after a click on the main window "{titulo}" is not back on top with the keyboard ' \
        f'within {PLAZO} s: {juego.en_sway()}'
    assert sigue(lambda: juego.encima_y_con_teclado(titulo), 1), \
        f'"{titulo}" lost the keyboard again: {juego.en_sway()}'
    juego.xdotool("key", tecla)
    assert esperar(lambda: not juego.vivo() or juego.ventana_de(titulo) is None, PLAZO, 0.2), \
        f'{tecla} did not close "{titulo}" within {PLAZO} s: {juego.en_sway()}'
    assert juego.vivo(), f'{tecla} on "{titulo}" ended the game'
    assert esperar(lambda: juego.encima_y_con_teclado(TITULO), PLAZO, 0.2), \
        f'once "{titulo}" closed the main window did not get the keyboard back: {juego.en_sway()}'
    assert esperar_bombeando(lambda: estado(juego.ventana, pyatspi.STATE_ACTIVE), PLAZO), \
        "the main window does not take itself for active"


@pytest.mark.parametrize("titulo, abrir, tecla", DIALOGOS)
def test_los_dialogos_llevan_el_titulo_del_juego(juego, titulo, abrir, tecla):
    """A compositor asked for a title bar draws its own, with its buttons
    (KWin's has a minimise button); the dialogs ask for none and draw the
    game's, with its close box alone. The main window keeps sway's. Shown
    again, after the main window took the keyboard, a dialog asks for none
    either."""
    abrir(juego)
    assert esperar(lambda: juego.encima_y_con_teclado(titulo), PLAZO, 0.2), \
        f'"{titulo}" is not on top with the keyboard within {PLAZO} s: {juego.en_sway()}'
    assert juego.ventana_de(titulo)["borde"] == "csd", f'sway draws the title bar of "{titulo}": {juego.en_sway()}'
    assert juego.ventana_de(TITULO)["borde"] != "csd", f"sway leaves the main window bare: {juego.en_sway()}"
    juego.sway.clic(*fuera_del_dialogo(juego, titulo))
    assert esperar(lambda: juego.encima_y_con_teclado(titulo), PLAZO, 0.2), juego.en_sway()
    assert juego.ventana_de(titulo)["borde"] == "csd", f'shown again, "{titulo}" has sway\'s title bar: {juego.en_sway()}'
    juego.xdotool("key", tecla)
    assert esperar(lambda: juego.ventana_de(titulo) is None, PLAZO, 0.2), juego.en_sway()
