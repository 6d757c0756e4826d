"""A short game played by ear, with the keyboard alone, under the Orca
screen reader: what Orca says is read from its speech (orca_util), as a
blind player hears it. The game is told at the pause and the resume (and
nothing of the hidden board is read meanwhile), after "Corregir" with how
many entries it marked and after "Volver", after a refused key and an arrow
at the board's edge, and after "Nuevo"; Orca says no "seleccionado" as the
focus goes from cell to cell, and the level's group once; its status bar
command reads the clock and the pause key. An Orca started after the game
finds the focus where it is."""

import re

import pyatspi
import pytest

from accesible import esperar_bombeando, estado, texto
from espera import esperar
from orca_util import Orca

FLECHAS = {(-1, 0): "Up", (1, 0): "Down", (0, -1): "Left", (0, 1): "Right"}


@pytest.fixture
def carpeta(escritorio, request):
    """Orca's folder, among the desktop's logs, which a failed run keeps:
    what it said, its own log of the events, speech-dispatcher's."""
    lugar = escritorio.carpeta / f"orca-{request.node.name}"
    lugar.mkdir()
    return lugar


@pytest.fixture
def orca(escritorio, carpeta):
    lector = Orca(escritorio, carpeta)
    yield lector
    lector.cerrar()


class Oyente:
    """The player: presses keys on the game and listens to Orca."""

    def __init__(self, juego, orca):
        self.juego, self.orca = juego, orca
        self.donde = next(rc for rc, c in juego.casillas.items() if estado(c, pyatspi.STATE_FOCUSED))

    def tecla(self, tecla, espera=None):
        """Presses a key; returns what Orca said after it, once `espera`
        (a text) is in it, or once Orca is quiet."""
        marca = self.orca.marca()
        self.juego.xdotool("key", tecla)
        if espera is not None:
            assert esperar(lambda: espera in seguido(self.orca.dicho(marca)), 30), \
                f'after {tecla} Orca did not say "{espera}" but {self.orca.dicho(marca)!r}'
        self.orca.esperar_calma(1.0)
        return self.orca.dicho(marca)

    def ir(self, fila, columna):
        """Walks to a cell with the arrows, one cell at a time."""
        while self.donde != (fila, columna):
            r, c = self.donde
            paso = ((fila > r) - (fila < r), 0) if fila != r else (0, (columna > c) - (columna < c))
            self.juego.xdotool("key", FLECHAS[paso])
            self.donde = (r + paso[0], c + paso[1])
            casilla = self.juego.casilla(*self.donde)
            assert esperar_bombeando(lambda: estado(casilla, pyatspi.STATE_FOCUSED)), \
                f"the arrow did not take the focus to cell {self.donde}"
        self.orca.esperar_calma(1.0)

    def ir_a_boton(self, nombre):
        """From cell 1,1, back with Shift+Tab to a button."""
        self.ir(1, 1)
        boton = self.juego.boton(nombre)
        for _ in range(6):
            if estado(boton, pyatspi.STATE_FOCUSED):
                break
            self.tecla("shift+Tab")
        assert estado(boton, pyatspi.STATE_FOCUSED), f'Shift+Tab did not reach "{nombre}"'


def dos_abiertas_y_una_fija(juego):
    """A row with a given and two open cells: the given's digit written in
    both open cells is wrong in both (a row holds each digit once)."""
    for fila in range(1, 10):
        fijas = [c for c in range(1, 10) if juego.casilla(fila, c).description == "Fija"]
        abiertas = [c for c in range(1, 10) if juego.casilla(fila, c).description == "Por rellenar"]
        if fijas and len(abiertas) >= 2:
            return fila, fijas[0], abiertas[:2], texto(juego.casilla(fila, fijas[0]))
    pytest.fail("no row with a given and two open cells")


def seguido(dicho):
    """What was said as one line: speech comes sentence by sentence."""
    return " ".join(dicho.split())


def sin_nombres(dicho):
    """What was said without the cells' names, which hold digits of their own."""
    return re.sub(r"Fila [1-9], columna [1-9]", "", dicho)


def test_una_partida_de_oido(juego, orca):
    juego.activar()
    orca.esperar_calma()
    oyente = Oyente(juego, orca)
    fila, fija, (una, otra), cifra = dos_abiertas_y_una_fija(juego)
    desde = orca.marca()

    oyente.ir(1, oyente.donde[1])
    oyente.tecla("Up", "Borde del tablero.")
    oyente.ir(fila, fija)
    oyente.tecla(cifra, "Casilla fija: no cambia.")
    oyente.ir(fila, una)
    oyente.tecla("a", "Solo se escriben las cifras del 1 al 9.")
    oyente.tecla("0", "Solo se escriben las cifras del 1 al 9.")
    for columna in (una, otra):
        oyente.ir(fila, columna)
        oyente.tecla(cifra)
        assert esperar(lambda: texto(juego.casilla(fila, columna)) == cifra), f"cell {fila},{columna} took no {cifra}"
    paseo = orca.dicho(desde)
    assert "seleccionado" not in paseo, f'Orca spoke of a selection going from cell to cell: {paseo!r}'

    oyente.tecla("p", "Juego en pausa: el tablero está oculto.")
    donde_estoy = oyente.tecla("KP_Enter")
    # The focus waits on the pause picture, which says how to go on; nothing
    # of the hidden board is read.
    assert "Juego en pausa" in donde_estoy and cifra not in sin_nombres(donde_estoy), \
        f"where am I read {donde_estoy!r} while paused, over a hidden cell holding {cifra}"
    oyente.tecla("p", "Juego reanudado.")

    oyente.ir_a_boton("Corregir")
    oyente.tecla("space", "2 números mal colocados, marcados en rojo con la cifra buena. "
                          "El botón Volver devuelve tus números.")
    oyente.tecla("space", "Se muestran de nuevo tus números.")
    assert juego.boton("Corregir").description == "Indica los números mal colocados."

    oyente.tecla("shift+Tab", "Resolver")
    oyente.tecla("shift+Tab", "Nuevo")
    oyente.tecla("space", "Nuevo tablero, nivel Fácil: 27 cifras fijas.")
    nivel = oyente.tecla("shift+Tab", "Fácil")
    assert nivel.count("Nivel") == 1, f'entering the level, Orca said {nivel!r}'

    # Orca+Enter on the keypad twice in a row: the status bar.
    marca = orca.marca()
    juego.xdotool("key", "--delay", "60", "KP_Insert+KP_Enter", "KP_Insert+KP_Enter")
    assert esperar(lambda: re.search(r"\d+ h : \d\d m : \d\d s", orca.dicho(marca))
                   and "La tecla P o Pausa hace una pausa." in orca.dicho(marca), 30), \
        f"the status bar command said {orca.dicho(marca)!r}"


def test_orca_arrancado_despues_halla_el_foco(juego, escritorio, carpeta):
    """"Resolver" by the keyboard leaves the focus on "Nuevo"; an Orca
    started then finds it there, and where-am-I reads it."""
    juego.activar()
    juego.enfocar(juego.boton("Resolver"))
    juego.xdotool("key", "space")
    nuevo = juego.boton("Nuevo")
    assert esperar_bombeando(lambda: estado(nuevo, pyatspi.STATE_FOCUSED)), '"Resolver" left the focus elsewhere'
    orca = Orca(escritorio, carpeta)
    try:
        orca.esperar_calma()
        marca = orca.marca()
        juego.xdotool("key", "KP_Enter")
        assert esperar(lambda: "Nuevo" in orca.dicho(marca), 30), f"where am I said {orca.dicho(marca)!r}"
        assert "Fila" not in orca.dicho(marca), f"where am I read a cell: {orca.dicho(marca)!r}"
    finally:
        orca.cerrar()


def test_volver_se_describe_como_lo_que_hace(juego):
    """The button's description follows its caption."""
    juego.enfocar(juego.boton("Corregir"))
    juego.xdotool("key", "space")
    volver = juego.boton("Volver")
    assert esperar_bombeando(lambda: volver.description == "Vuelve a mostrar tus números."), \
        f'"Volver" is described {volver.description!r}'
