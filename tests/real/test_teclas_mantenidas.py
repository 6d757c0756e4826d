"""Keys held down on a real X server, with the server's own auto-repeat,
while every core of the machine is busy: one press is one order.

A busy machine is the hard case: Qt marks the X server's repeats only when
it has already read the repeated press as it handles the release."""

import pyatspi
import pytest

from accesible import Eventos, esperar_bombeando, estado, nombre_enfocado, texto
from servidor_x import Servidor
from titulos import TITULO_DEDICATORIA, TITULO_MENSAJE

SEGUNDOS = 3


def test_una_flecha_mantenida_recorre_la_fila(juego, maquina_ocupada):
    """The server does repeat a held key, and the game keeps the repeats of
    the keys that are not orders: a held arrow runs along the board."""
    juego.clic(juego.casilla(5, 1))
    assert esperar_bombeando(lambda: estado(juego.casilla(5, 1), pyatspi.STATE_FOCUSED))
    juego.mantener("Right", 2)
    assert esperar_bombeando(lambda: estado(juego.casilla(5, 9), pyatspi.STATE_FOCUSED)), \
        "a held Right arrow did not reach the end of the row: the X server's auto-repeat is off"


@pytest.mark.parametrize("tecla", ["p", "Pause"])
def test_la_pausa_mantenida_cambia_el_tablero_una_vez(juego, maquina_ocupada, tecla):
    casilla = juego.abiertas()[0]
    juego.clic(casilla)
    with Eventos("object:state-changed:showing") as eventos:
        juego.mantener(tecla, SEGUNDOS)
        assert esperar_bombeando(lambda: not estado(casilla, pyatspi.STATE_SHOWING)), "the board is not hidden"
    cambios = eventos.cambios(casilla.name, 1)
    assert cambios == 1, f"{tecla} held {SEGUNDOS} s hid or showed the board {cambios} times"
    juego.xdotool("key", tecla)
    assert esperar_bombeando(lambda: estado(casilla, pyatspi.STATE_SHOWING)), "a second press did not resume"


def escribir_equivocadas(juego):
    """Writes 1 in the first open cells of two rows: a row holds one 1, so
    at least all but two are wrong. Returns the cells."""
    casillas = [c for c in juego.abiertas() if c.name.startswith(("Fila 1,", "Fila 2,"))]
    for casilla in casillas:
        juego.escribir(casilla, "1")
    return casillas


@pytest.mark.parametrize("tecla", ["Return", "space"])
def test_corregir_mantenido_cambia_cada_casilla_una_vez(juego, maquina_ocupada, tecla):
    casillas = escribir_equivocadas(juego)
    corregir = juego.boton("Corregir")
    juego.enfocar(corregir)
    with Eventos("object:text-changed:insert") as eventos:
        juego.mantener(tecla, SEGUNDOS)
        assert esperar_bombeando(lambda: corregir.name == "Volver"), "the correction is not shown"
    rojas = [c for c in casillas if texto(c) != "1"]
    assert len(rojas) >= len(casillas) - 2, "the correction shows too few of the wrong entries"
    for casilla in casillas:
        cambios = len(eventos.cuenta.get(casilla.name, []))
        assert cambios <= 1, f"{tecla} held {SEGUNDOS} s on Corregir changed {casilla.name} {cambios} times"


def test_resolver_mantenido_deja_la_solucion(juego, maquina_ocupada):
    resolver = juego.boton("Resolver")
    juego.enfocar(resolver)
    juego.mantener("Return", SEGUNDOS)
    assert esperar_bombeando(lambda: not estado(resolver, pyatspi.STATE_ENABLED)), "the solution is not shown"
    vacias = [rc for rc, t in juego.textos().items() if not t]
    assert not vacias, f"a held Return on Resolver went on into a new game: {len(vacias)} cells are empty"
    assert juego.vivo()


def tocar(juego, tecla):
    servidor = Servidor(juego.escritorio)
    try:
        servidor.tocar(tecla)
    finally:
        servidor.cerrar()


def abrir_mensaje(juego):
    resolver = juego.boton("Resolver")
    juego.clic(resolver)
    assert esperar_bombeando(lambda: not estado(resolver, pyatspi.STATE_ENABLED)), "the solution is not shown"
    # Leaving a cell of the full board brings the message: a click on
    # "Nuevo" moves the focus there, and the message takes the release.
    juego.clic(juego.casilla(1, 1))
    juego.clic(juego.boton("Nuevo"))
    return TITULO_MENSAJE


def abrir_dedicatoria(juego):
    juego.pedir_dedicatoria()
    return TITULO_DEDICATORIA


@pytest.mark.parametrize("abrir", [abrir_mensaje, abrir_dedicatoria], ids=["mensaje", "dedicatoria"])
def test_un_toque_de_return_cierra_la_ventana_y_el_siguiente_pulsa_el_boton(juego, maquina_ocupada, abrir):
    """Return tapped within 20 ms closes the box on its press; its release
    comes as the box goes. The next tap on a button of the game presses it."""
    for vez in range(3):
        titulo = abrir(juego)
        hallada = esperar_bombeando(lambda: juego.ventanas(titulo))
        assert hallada, f'no window "{titulo}" (round {vez + 1})'
        if not esperar_bombeando(lambda: juego.xdotool("getwindowfocus") == str(hallada[0]), 3):
            juego.xdotool("windowfocus", "--sync", str(hallada[0]))
        tocar(juego, "Return")
        assert esperar_bombeando(lambda: not juego.ventanas(titulo)), \
            f'a tap of Return did not close "{titulo}" (round {vez + 1})'
        nuevo = juego.boton("Nuevo")
        if not estado(nuevo, pyatspi.STATE_FOCUSED):
            juego.enfocar(nuevo)
        resolver = juego.boton("Resolver")
        antes = juego.textos()
        tocar(juego, "Return")
        assert esperar_bombeando(lambda: juego.textos() != antes and estado(resolver, pyatspi.STATE_ENABLED)), \
            f'after "{titulo}" closed, a tap of Return on {nombre_enfocado(juego)} started no new game ' \
            f'(round {vez + 1})'
