"""The Windows build of the game in a real window under Wine, on Qt's
windows platform, on the tests' desktop (Xvfb and openbox): its size at
Wine's density, the board, the completion message, the pause and the
dedication, played with the keyboard and the mouse.

    /usr/bin/python3 -m pytest -m wine tests/real/test_ventana_wine.py --sodoku sodoku.exe \
        --wine bash tests/bajo_wine.sh PREFIX DLL_FOLDERS

With VENTANA_WINE_CAPTURA=file.png, a screenshot of the window during a game
(some cells typed) is written there (docs/capturas/windows.png)."""

import os
import time

import pytest

from espera import esperar
from titulos import TITULO_DEDICATORIA, TITULO_MENSAJE
from wine_util import PLAZO

# The Windows build's tests: run with -m wine, left out of the Linux run.
pytestmark = pytest.mark.wine


def guardar_captura(juego, archivo):
    """A game in progress: a few digits in the first cells, then the
    window's picture."""
    juego.escribir("Fila 1, columna 1", "5")
    juego.tecla("Tab")
    juego.xdotool("type", "--delay", "80", "3")
    juego.tecla("Tab", "Tab")
    juego.xdotool("type", "--delay", "80", "7")
    juego.tecla("Tab")
    time.sleep(1)  # for the picture only: the last digit drawn, the cursor settled
    juego.escritorio.salida(["import", "-window", str(juego.ventana), archivo])
    print(f"screenshot: {archivo}")


def test_la_ventana_mide_su_diseno_a_96_ppp_y_terminar_acaba_bien(juego_wine):
    """600x364 design units at Wine's 96 dpi, with the board (the fixture
    waits for the 81 cells painted, none hidden); Terminar ends the program
    with code 0."""
    assert juego_wine.tamano() == (480, 291)
    assert juego_wine.tablero_visible()
    if os.environ.get("VENTANA_WINE_CAPTURA"):
        guardar_captura(juego_wine, os.environ["VENTANA_WINE_CAPTURA"])
    juego_wine.terminar()


def test_resolver_y_tab_abren_el_mensaje_y_return_lo_cierra(juego_wine):
    juego_wine.abrir_mensaje_final()
    assert esperar(lambda: juego_wine.ventanas(TITULO_MENSAJE), PLAZO), \
        f'no "{TITULO_MENSAJE}" message box after Resolver and Tab'
    assert juego_wine.cerrar(TITULO_MENSAJE, "Return"), "Return did not close the message box"
    assert juego_wine.vivo()


def test_p_oculta_las_81_casillas_y_p_otra_vez_las_muestra(juego_wine):
    juego_wine.tecla("p")
    assert esperar(lambda: juego_wine.ocultas() == 81), f"after P, {juego_wine.ocultas()} cells are hidden, not 81"
    juego_wine.tecla("p")
    assert esperar(juego_wine.tablero_visible), \
        f"after P again, {juego_wine.ocultas()} cells are still hidden (or some are not painted)"


def test_la_dedicatoria_muestra_su_foto_y_escape_la_cierra(juego_wine):
    """Shift+Ctrl+Alt with a right click on the centre cell opens "So doku",
    which shows its photograph (thousands of colours, decoded as the dialog
    opens); Escape closes it, and Terminar still ends the program well."""
    juego_wine.pedir_dedicatoria()
    dialogo = esperar(lambda: juego_wine.ventanas(TITULO_DEDICATORIA), PLAZO)
    assert dialogo, f'Shift+Ctrl+Alt and a right click on cell 5,5 did not open "{TITULO_DEDICATORIA}"'
    colores = esperar(lambda: (n := juego_wine.colores(dialogo[0])) > 1000 and n) \
        or juego_wine.colores(dialogo[0])
    assert colores > 1000, f'"{TITULO_DEDICATORIA}" shows {colores} colours, not a photograph'
    assert juego_wine.cerrar(TITULO_DEDICATORIA, "Escape"), f'Escape did not close "{TITULO_DEDICATORIA}"'
    juego_wine.terminar()
