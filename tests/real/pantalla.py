"""The game on a desktop at 120 dots per inch, where Qt scales the window by
1.25. `Pantalla` places the controls on the screen by their extents on the
accessibility tree, which are in the screen's pixels, clicks where a player
would and reads the screen's colours."""

import time
from collections import Counter

import pyatspi

from accesible import bombear, estado, extension
from captura import Captura
from espera import esperar, esperar_quieto
from jugador import ENTRE_CLICS

PPP = 120
# The fills the game gives its cells in the light palette: an open cell on
# the palette's base (white), a given on silver, a wrong or solved entry on
# red.
PLATA = (192, 192, 192)
ROJO = (255, 0, 0)


def de_casilla(color):
    """A fill the game gives a cell: white (near enough), silver or red."""
    return all(c >= 240 for c in color) or color in (PLATA, ROJO)


def dentro(caja, quinto=5):
    """The middle of a box, its outer 1/quinto on each side left out (the
    frame and the focus a cell draws there)."""
    x, y, ancho, alto = caja
    mx, my = ancho // quinto, alto // quinto
    return x + mx, y + my, ancho - 2 * mx, alto - 2 * my


# ------------------------------------------------------------- the game

class Pantalla:
    """The game as the accessibility tree shows it, placed in screen
    pixels."""

    def __init__(self, juego, servidor):
        self.juego = juego
        self.servidor = servidor
        # Read once: the window stays where it is, and the pointer goes
        # away after the click that ends the game too.
        self.ventana = self.caja(juego.ventana)
        self.ultimo_clic_en_el_reloj = 0.0

    def caja(self, objeto):
        """The control's box in screen pixels."""
        return extension(objeto)

    def foto(self):
        return Captura.de_pantalla(self.servidor)

    def quieta(self, cajas, limite=30):
        """What the boxes show once two screenshots in a row show the same
        in them (a list, box by box); None if they never do."""
        return esperar_quieto(lambda: [self.foto().region(caja) for caja in cajas], limite=limite)[0]

    # ------------------------------------------------------- the player

    def apartar(self):
        """The pointer off the window, so that no control is drawn hovered
        and no hint comes up."""
        x, y, _, _ = self.ventana
        self.juego.xdotool("mousemove", str(max(0, x - 40)), str(max(0, y - 40)))

    def pulsar(self, objeto):
        """A click in the middle of the control, the pointer then away."""
        self.pulsar_en(self.caja(objeto))

    def pulsar_en(self, caja):
        x, y, ancho, alto = caja
        self.juego.xdotool("mousemove", str(x + ancho // 2), str(y + alto // 2), "click", "1")
        self.apartar()

    def pulsar_reloj(self):
        """A click on the clock picture, of which two frames lie one over
        the other and take turns: on the box of the one that shows; once
        the double-click interval of the click before has passed."""
        imagenes = [o for o in self.juego.objetos if o.name == "Pausa" and o.getRole() == pyatspi.ROLE_IMAGE]
        caja = esperar(lambda: next(self.caja(o) for o in imagenes if estado(o, pyatspi.STATE_SHOWING)))
        assert caja, "no clock picture shows"
        time.sleep(max(0.0, self.ultimo_clic_en_el_reloj + ENTRE_CLICS - time.monotonic()))
        self.pulsar_en(caja)
        self.ultimo_clic_en_el_reloj = time.monotonic()

    # ---------------------------------------------------------- the board

    def cajas(self):
        """The boxes of the 81 cells, by (row, column), read while shown."""
        return {rc: self.caja(c) for rc, c in self.juego.casillas.items()}

    def fondo_del_tablero(self, foto, cajas):
        """The colour of the board's panel, around the cells."""
        x, y, ancho, alto = self.caja(self.juego.control("Tablero", pyatspi.ROLE_FRAME))
        ocupado = {(i, j) for cx, cy, cw, ch in cajas.values()
                   for j in range(cy - 1, cy + ch + 1) for i in range(cx - 1, cx + cw + 1)}
        libres = [foto.pixel(i, j) for j in range(y + 2, y + alto - 2) for i in range(x + 2, x + ancho - 2)
                  if (i, j) not in ocupado]
        return Counter(libres).most_common(1)[0][0]

    def fondo_de_la_ventana(self, foto):
        """The colour of the bare window: the most common one outside every
        control's box."""
        x, y, ancho, alto = self.ventana
        controles = [self.caja(o) for o in self.juego.objetos[1:] if estado(o, pyatspi.STATE_SHOWING)]
        libres = [foto.pixel(i, j) for j in range(y, y + alto, 2) for i in range(x, x + ancho, 2)
                  if not any(cx <= i < cx + cw and cy <= j < cy + ch for cx, cy, cw, ch in controles)]
        return Counter(libres).most_common(1)[0][0]


class Tablero:
    """The 81 cells as a player sees them: hidden while paused, shown
    otherwise, on the accessibility tree and on the screen. Their boxes and
    the panel's colour are read once, when the board first shows."""

    def __init__(self, pantalla):
        self.pantalla = pantalla
        self.cajas = pantalla.cajas()
        self.panel = None
        self.esperar(True, "the start")
        self.panel = pantalla.fondo_del_tablero(pantalla.foto(), self.cajas)

    def _en_el_arbol(self, mostradas):
        bombear()
        return all(estado(c, pyatspi.STATE_SHOWING) == mostradas for c in self.pantalla.juego.casillas.values())

    def ocultas_en_pantalla(self, foto):
        """The cells whose place does not show the bare panel alone."""
        return [rc for rc, caja in self.cajas.items() if set(foto.region(caja)) != {self.panel}]

    def a_la_vista_en_pantalla(self, foto):
        """The cells not drawn on one of the game's cell fills."""
        return [rc for rc, caja in self.cajas.items()
                if not de_casilla(foto.mayoritario(caja))]

    def oculto(self):
        return self._en_el_arbol(False) and not self.ocultas_en_pantalla(self.pantalla.foto())

    def a_la_vista(self):
        return self._en_el_arbol(True) and not self.a_la_vista_en_pantalla(self.pantalla.foto())

    def esperar(self, mostrado, como, limite=15):
        """Waits for the board hidden (mostrado False) or shown, and says
        what is wrong when it does not come to that."""
        if esperar(self.a_la_vista if mostrado else self.oculto, limite):
            return
        arbol = sum(estado(c, pyatspi.STATE_SHOWING) for c in self.pantalla.juego.casillas.values())
        foto = self.pantalla.foto()
        if mostrado:
            mal = self.a_la_vista_en_pantalla(foto)
            raise AssertionError(f"{como} did not show the board: {arbol} of 81 cells showing on the tree, "
                                 f"{len(mal)} not drawn on a cell's fill (first {mal[:3]})")
        mal = self.ocultas_en_pantalla(foto)
        raise AssertionError(f"{como} did not hide the board: {arbol} of 81 cells still showing on the tree, "
                             f"{len(mal)} still drawn over the panel {self.panel} (first {mal[:3]})")
