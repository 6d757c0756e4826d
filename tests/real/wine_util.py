"""The Windows build of the game under Wine on the tests' desktop: a Wine
prefix of the run's own, the game started through the runner the build
gives (--wine: tests/bajo_wine.sh in the cross build, or plain wine), its
windows found on the X server by their titles, and the keyboard and mouse
through xdotool.

No accessibility bridge reaches a Windows program under Wine, so these
tests cannot ask the game where a control is: they place it from the
window's design, the one table below, in design units (pixels at 120 dpi)
scaled to the density of Wine's screen as the game scales them itself."""

import math
import os
import shutil
import signal
import subprocess
import tempfile
from pathlib import Path


from espera import esperar
from jugador import Jugador, con_teclas
from titulos import TITULO, TITULO_MENSAJE
from captura import Captura
from servidor_x import Servidor

# Wine is slow to start a program on a busy machine: generous deadlines.
PLAZO = 90

# A fresh prefix's screen: 96 dpi (its LogPixels), one device pixel to a
# logical pixel. The design is drawn for 120.
PPP = 96
PPP_DE_DISENO = 120

# The board's rows and columns: where each begins, 24 apart and 4 more
# between the boxes; a cell is 25 square.
_BORDES = (32, 56, 80, 108, 132, 156, 184, 208, 232)

# The window's design, in design units: left, top, width and height of the
# window's client area and of the controls the tests use, by the names a
# screen reader gives them on Linux.
DISENO = {
    "ventana": (0, 0, 600, 364),
    "Nuevo": (448, 24, 129, 33),
    "Resolver": (448, 72, 129, 33),
    "Terminar": (448, 216, 129, 33),
    **{f"Fila {f}, columna {c}": (_BORDES[c - 1], _BORDES[f - 1], 25, 25)
       for f in range(1, 10) for c in range(1, 10)},
}
CASILLAS = [nombre for nombre in DISENO if nombre.startswith("Fila ")]

# What a cell shows five design units in from its top left corner, where no
# digit, cursor or focus frame is drawn: the board's grey panel while it is
# hidden, and nothing unpainted (black) once the window is drawn.
GRIS = (128, 128, 128)
NEGRO = (0, 0, 0)


def pixeles(unidades):
    """Design units as the game turns them into pixels (rounded half up)."""
    return math.floor(unidades * PPP / PPP_DE_DISENO + 0.5)


def con_prefijo(orden, prefijo):
    """The runner with Wine prefix `prefijo`, and the variables that keep a
    fresh prefix quiet (no offer to install Mono or Gecko, no menu entries).
    tests/bajo_wine.sh takes its prefix as its first argument (it keeps real
    windows in a folder beside it); plain wine reads WINEPREFIX."""
    orden = list(orden)
    nombres = [Path(palabra).name for palabra in orden]
    if "bajo_wine.sh" in nombres:
        orden[nombres.index("bajo_wine.sh") + 1] = str(prefijo)
    return orden, {"WINEPREFIX": str(prefijo), "WINEDEBUG": "-all",
                   "WINEDLLOVERRIDES": "mscoree,mshtml,winemenubuilder.exe="}


class JuegoWine(Jugador):
    """The game under Wine: its process, its main window on the X server
    (found by its title) with the board painted and the keyboard focus. Its
    controls are named as a screen reader names them on Linux, and placed
    by the window's design."""

    PLAZO = PLAZO

    def __init__(self, proceso, escritorio, servidor):
        super().__init__(proceso, escritorio)
        self.servidor = servidor
        hallada = esperar(lambda: self.servidor.por_titulo(TITULO) or not self.vivo(), PLAZO, 0.2)
        assert self.vivo(), f"the game ended with code {proceso.returncode} before showing its window"
        assert hallada, f'window "{TITULO}" did not appear within {PLAZO} s'
        self.ventana = hallada[0]
        assert esperar(self.tablero_visible, PLAZO), "the board was not painted"
        self.activar(self.ventana)

    # ------------------------------------------------------------ windows

    def tamano(self):
        return self.servidor.ventana(self.ventana)[2:]

    def activar(self, ventana):
        """Gives a window the keyboard focus, through the window manager."""
        self.xdotool("windowactivate", "--sync", str(ventana))
        assert esperar(lambda: self.xdotool("getwindowfocus") == str(ventana)), "the window took no focus"

    def cerrar(self, titulo, tecla):
        """Closes the window titled `titulo` with a key, the focus given to
        it first; true once it has gone."""
        hallada = esperar(lambda: self.ventanas(titulo))
        assert hallada, f'no window "{titulo}" to close'
        self.activar(hallada[0])
        self.xdotool("key", tecla)
        return esperar(lambda: not self.ventanas(titulo))

    def mensaje_final(self):
        abiertas = self.ventanas(TITULO_MENSAJE)
        return abiertas[0] if abiertas else None

    def enfocada(self, nombre):
        """No accessibility bridge says which control has the focus: the
        game's window has the keyboard, and the control has had the click."""
        return self.xdotool("getwindowfocus") == str(self.ventana)

    # ------------------------------------------------- places and pixels

    def punto(self, izquierda, arriba):
        """A point of the design on the screen."""
        x, y, _, _ = self.servidor.ventana(self.ventana)
        return x + pixeles(izquierda), y + pixeles(arriba)

    def centro(self, nombre):
        izquierda, arriba, ancho, alto = DISENO[nombre]
        x, y = self.punto(izquierda, arriba)
        return x + pixeles(ancho) // 2, y + pixeles(alto) // 2

    def fondos(self):
        """The colour of each cell's background on the screen now."""
        foto = Captura.de_pantalla(self.servidor)
        return {nombre: foto.pixel(*self.punto(DISENO[nombre][0] + 5, DISENO[nombre][1] + 5))
                for nombre in CASILLAS}

    def ocultas(self):
        return sum(color == GRIS for color in self.fondos().values())

    def tablero_visible(self):
        """Every cell painted, none hidden."""
        return all(color not in (GRIS, NEGRO) for color in self.fondos().values())

    def colores(self, ventana):
        """How many colours a window shows: a few for a plain one,
        thousands for a photograph."""
        return len(Captura.de_pantalla(self.servidor).colores(self.servidor.ventana(ventana)))

    # --------------------------------------------------------- the player

    def boton(self, nombre):
        return nombre

    def casilla(self, fila, columna):
        return f"Fila {fila}, columna {columna}"

    def clic(self, nombre, boton=1, teclas=()):
        self.xdotool(*con_teclas(teclas, ["mousemove", *map(str, self.centro(nombre)), "click", str(boton)]))

    def tecla(self, *teclas):
        self.xdotool("key", *teclas)

    def escribir(self, nombre, caracteres):
        self.clic(nombre)
        self.xdotool("type", "--delay", "80", caracteres)


class Wine:
    """A Wine prefix of the tests' own, made at once so that no game's
    deadline pays for it, and the runner that starts Windows programs in it,
    their output kept among the desktop's logs. Every program still running
    in it ends with it, and the prefix is removed."""

    def __init__(self, escritorio, orden=("wine",)):
        self.escritorio = escritorio
        self.carpeta = Path(tempfile.mkdtemp(prefix="sodoku-wine-"))
        self.orden, self.entorno = con_prefijo(orden, self.carpeta / "prefijo")
        self.procesos = []
        self.servidor = Servidor(escritorio)
        self.prefijo = self.carpeta / "prefijo"
        try:
            primero = self.lanzar("cmd", "/c", "exit")
            assert primero.wait(300) == 0, f"Wine did not make its prefix (see {primero.registro})"
            # Where the runner made it (tests/bajo_wine.sh puts real windows beside the prefix it is given).
            hecho = next(self.carpeta.glob("*/drive_c"), None)
            assert hecho, f"Wine made no prefix in {self.carpeta} (see {primero.registro})"
            self.prefijo = hecho.parent
        except BaseException:
            self.cerrar()
            raise

    def lanzar(self, programa, *argumentos, entorno=None, registro=None):
        nombre = registro or f"wine-{Path(programa).stem}-{len(self.procesos) + 1}"
        proceso = self.escritorio.lanzar(nombre, [*self.orden, str(programa), *argumentos],
                                         entorno={**self.entorno, **(entorno or {})})
        self.procesos.append(proceso)
        return proceso

    def correr(self, programa, *argumentos, limite=PLAZO, **extra):
        """Runs a program to its end; its exit code."""
        return self.lanzar(programa, *argumentos, **extra).wait(limite)

    def jugar(self, programa, registro=None):
        """The game `programa` started, its window shown with its board."""
        return JuegoWine(self.lanzar(programa, registro=registro), self.escritorio, self.servidor)

    def esperar_servidor(self):
        """Waits until every program of the prefix has ended and its Wine
        server with them."""
        self.wineserver("-w")

    def wineserver(self, opcion):
        subprocess.run(["wineserver", opcion], env=dict(self.escritorio.entorno, WINEPREFIX=str(self.prefijo)),
                       capture_output=True, timeout=PLAZO)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.cerrar()

    def cerrar(self):
        for proceso in self.procesos:
            if proceso.poll() is None:
                os.killpg(proceso.pid, signal.SIGTERM)
        self.wineserver("-k")
        self.wineserver("-w")
        self.servidor.cerrar()
        shutil.rmtree(self.carpeta, ignore_errors=True)
