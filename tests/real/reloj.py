"""The clock picture of the pause panel and its two frames, told apart on
the screen by their references drawn from the game's own pictures."""

import math
import subprocess

import pyatspi

from accesible import estado, extension
from captura import Captura
from espera import esperar


def rmse(uno, otro):
    """The root mean square difference of two pictures of the same size,
    bytes of 8-bit channels, from 0 (the same) to 1."""
    assert len(uno) == len(otro), f"pictures of {len(uno)} and {len(otro)} bytes"
    return math.sqrt(sum((a - b) ** 2 for a, b in zip(uno, otro)) / len(uno)) / 255


class Reloj:
    """The clock picture of the pause panel and its two frames: which one the
    screen shows is told from the top third of the picture (the cat's eyes,
    which move between them; the hint comes up lower down)."""

    def __init__(self, juego, servidor, fuentes):
        self.servidor = servidor
        imagenes = [o for o in juego.objetos if o.name == "Pausa" and o.getRole() == pyatspi.ROLE_IMAGE]
        assert len(imagenes) == 2, f"{len(imagenes)} pictures named Pausa on the accessibility tree"
        visible = esperar(lambda: next((o for o in imagenes if estado(o, pyatspi.STATE_SHOWING)), None))
        assert visible, "no clock picture shows"
        self.caja = extension(visible)
        x, y, ancho, alto = self.caja
        self.ojos = x, y, ancho, round(alto / 3)
        # The two frames as the game draws them: stretched to the picture.
        self.referencias = {n: subprocess.run(
            ["convert", f"{fuentes}/resources/reloj{n}.bmp", "-resize", f"{ancho}x{alto}!",
             "-crop", f"{ancho}x{self.ojos[3]}+0+0", "+repage", "-depth", "8", "rgb:-"],
            capture_output=True, check=True, timeout=30).stdout for n in (1, 2)}

    def cuadro(self):
        """The frame that shows: 1 or 2, the one the screen is nearer to, or
        0 when it is like neither (covered, not drawn yet)."""
        vista = Captura.de_pantalla(self.servidor, self.ojos).datos
        distancias = {n: rmse(vista, r) for n, r in self.referencias.items()}
        cerca = min(distancias, key=distancias.get)
        return cerca if distancias[cerca] < 0.1 else 0

    def punto_bajo(self):
        """A point low on the picture, below the eyes, where the pointer
        rests: the hint comes up below it, clear of them."""
        x, y, ancho, alto = self.caja
        return x + ancho // 2, y + alto * 3 // 4
