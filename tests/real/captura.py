"""A picture of the screen, of a window or of a file, its pixels by the
coordinates they have on the screen: the one way the tests read colours."""

import re
import subprocess
from collections import Counter


def _de_ppm(ppm, nombre):
    """The pixels, width and height of a binary 8-bit PPM picture."""
    # "P6", the width, the height and the largest value, each followed by
    # one blank, then the pixels.
    cabecera = re.match(rb"P6\s(\d+)\s(\d+)\s255\s", ppm)
    assert cabecera, f"{nombre} is not an 8-bit picture"
    return ppm[cabecera.end():], int(cabecera[1]), int(cabecera[2])


class Captura:
    """`ancho` x `alto` pixels as RGB bytes, row by row, taken from corner
    `origen` of the screen (0, 0 for a file or a window's own picture)."""

    def __init__(self, datos, ancho, alto, origen=(0, 0)):
        assert len(datos) == 3 * ancho * alto, f"{len(datos)} bytes for {ancho}x{alto} pixels: cut short"
        self.datos, self.ancho, self.alto = datos, ancho, alto
        self.x0, self.y0 = origen

    @classmethod
    def de_pantalla(cls, servidor, caja=None, ventana=None):
        """The screen's pixels in box (x, y, width, height), the whole
        screen unless given, read from the X server (`servidor_x.Servidor`);
        or with `ventana` (an X window's id) that window's own, the box
        counted from its corner."""
        caja = caja or servidor.pantalla()
        return cls(servidor.pixeles(caja, ventana), caja[2], caja[3], caja[:2])

    @classmethod
    def de_ventana(cls, escritorio, ventana):
        """An X window's own pixels, from its corner, through ImageMagick."""
        ppm = subprocess.run(["import", "-window", str(ventana), "-depth", "8", "ppm:-"],
                             env=escritorio.entorno, capture_output=True, timeout=30).stdout
        return cls(*_de_ppm(ppm, f"a screenshot of window {ventana}"))

    @classmethod
    def de_archivo(cls, archivo):
        """The pixels of a picture file, through ImageMagick."""
        ppm = subprocess.run(["convert", str(archivo), "-alpha", "off", "-depth", "8", "ppm:-"],
                             capture_output=True, timeout=60, check=True).stdout
        return cls(*_de_ppm(ppm, archivo))

    def guardar(self, ruta):
        """Writes the picture to a file, in the format its name ends in."""
        ppm = b"P6 %d %d 255\n" % (self.ancho, self.alto) + bytes(self.datos)
        subprocess.run(["convert", "ppm:-", str(ruta)], input=ppm, capture_output=True, timeout=60, check=True)

    def dentro(self, x, y):
        return self.x0 <= x < self.x0 + self.ancho and self.y0 <= y < self.y0 + self.alto

    def pixel(self, x, y):
        i = 3 * ((y - self.y0) * self.ancho + x - self.x0)
        return tuple(self.datos[i:i + 3])

    def region(self, caja):
        """Every pixel of box (x, y, width, height), row by row; the part of
        it outside the picture is left out."""
        x, y, ancho, alto = caja
        return [self.pixel(i, j) for j in range(max(y, self.y0), min(y + alto, self.y0 + self.alto))
                for i in range(max(x, self.x0), min(x + ancho, self.x0 + self.ancho))]

    def colores(self, caja):
        return set(self.region(caja))

    def mayoritario(self, caja):
        """The most common colour of a box."""
        return Counter(self.region(caja)).most_common(1)[0][0]
