"""A player of the game: the verbs the tests of the running program share,
whatever the game runs on. Each kind says how it clicks a control, how it
tells where the keyboard focus is and which of the game's windows are open:
`accesible.Juego` (X11, through the accessibility tree) and its kinds
`wayland_util.JuegoWayland` and `sway_util.JuegoSway`, and
`wine_util.JuegoWine` (the Windows build, placed from the window's design)."""

import re
import subprocess

from espera import esperar
from titulos import TITULO_MENSAJE

# Longer than the double-click interval of Qt and of the desktops (400 ms):
# a click on the clock picture sooner after the one before is the second
# half of a double click, which is one press.
ENTRE_CLICS = 0.6


def ventanas_tituladas(escritorio, titulo):
    """The visible X windows titled exactly `titulo`, by id."""
    return [int(v) for v in escritorio.salida(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(titulo)}$"]).split()]


def con_teclas(teclas, orden):
    """An xdotool command line that holds keys `teclas` down around `orden`."""
    return [*(["keydown", *teclas] if teclas else []), *orden,
            *(["keyup", *reversed(teclas)] if teclas else [])]


class Jugador:
    """The game's process on the desktop, and what a player does with it."""

    # How long a window may take to open or close, and the game to end, on a
    # busy machine.
    PLAZO = 20

    def __init__(self, proceso, escritorio):
        self.proceso = proceso
        self.escritorio = escritorio

    def vivo(self):
        return self.proceso.poll() is None

    def xdotool(self, *argumentos):
        return self.escritorio.salida(["xdotool", *map(str, argumentos)]).strip()

    def ventanas(self, titulo):
        """The game's visible X windows titled exactly `titulo`, by id."""
        return ventanas_tituladas(self.escritorio, titulo)

    def esperar(self, condicion, limite=None):
        return esperar(condicion, self.PLAZO if limite is None else limite)

    # ------------------------------------------------ given by each kind

    def clic(self, control, boton=1, teclas=()):
        """A click with mouse button `boton` in the middle of a control,
        keys `teclas` (xdotool's names) held down."""
        raise NotImplementedError

    def boton(self, nombre):
        raise NotImplementedError

    def casilla(self, fila, columna):
        raise NotImplementedError

    def enfocada(self, control):
        """Whether the control has the keyboard focus."""
        raise NotImplementedError

    def mensaje_final(self):
        """The completion message while it is open, else None."""
        raise NotImplementedError

    def cerrar(self, titulo, tecla):
        """Closes the window titled `titulo` with a key; true once it has
        gone."""
        raise NotImplementedError

    def como_termino(self, codigo):
        """How the game ended, for a message."""
        return f"exit code {codigo}"

    # ----------------------------------------------------------- the verbs

    def pedir_dedicatoria(self):
        """Shift+Ctrl+Alt held with a right click on the centre cell, before
        the board is full; made where the pointer rests when it is on the
        cell already, as a player makes it again."""
        self.clic(self.casilla(5, 5), boton=3, teclas=("shift", "ctrl", "alt"))

    def abrir_mensaje_final(self):
        """"Resolver", then Tab out of a cell: the board is complete."""
        self.clic(self.boton("Resolver"))
        casilla = self.casilla(1, 1)
        self.clic(casilla)
        assert self.esperar(lambda: self.enfocada(casilla)), "a click on cell 1,1 gave it no keyboard focus"
        self.xdotool("key", "Tab")

    def cerrar_mensaje_final(self):
        return self.cerrar(TITULO_MENSAJE, "Return")

    def terminar(self, pulsar=None):
        """Presses "Terminar" (a click, unless `pulsar` presses it another
        way) until the game ends, and checks that it ended with code 0. When
        the press moves the focus out of a cell of a finished board, the
        completion message comes first and uses up the press: it is closed
        and Terminar pressed once more."""
        pulsar = pulsar or (lambda: self.clic(self.boton("Terminar")))
        for _ in range(3):
            pulsar()
            self.esperar(lambda: not self.vivo() or self.mensaje_final() is not None)
            if not self.vivo():
                break
            assert self.mensaje_final() is not None, "the game is still running after Terminar"
            assert self.cerrar_mensaje_final(), "the message box opened by Terminar did not close with Return"
        try:
            codigo = self.proceso.wait(self.PLAZO)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the game still runs {self.PLAZO} s after a click on Terminar") from None
        assert codigo == 0, f"Terminar ended the game with {self.como_termino(codigo)}"
