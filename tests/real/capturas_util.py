"""Pictures for the README's screenshots: a screenshot's pixels read through
ImageMagick, and the file written the way the README keeps it."""

import re
import shutil
import subprocess
import tempfile
from collections import Counter
from pathlib import Path


class Imagen:
    """The pixels of a picture file, as (red, green, blue) from 0 to 255."""

    def __init__(self, archivo):
        ppm = subprocess.run(["convert", str(archivo), "-alpha", "off", "-depth", "8", "ppm:-"],
                             capture_output=True, timeout=60, check=True).stdout
        # "P6", the width, the height and the largest value, each followed by
        # one blank, then the pixels.
        cabecera = re.match(rb"P6\s(\d+)\s(\d+)\s255\s", ppm)
        assert cabecera, f"{archivo} is not an 8-bit picture"
        self.ancho, self.alto = int(cabecera[1]), int(cabecera[2])
        self.pixeles = ppm[cabecera.end():]
        assert len(self.pixeles) == 3 * self.ancho * self.alto, f"{archivo} is cut short"

    def pixel(self, x, y):
        i = 3 * (y * self.ancho + x)
        return tuple(self.pixeles[i:i + 3])

    def region(self, x, y, ancho, alto):
        """Every pixel of a rectangle, row by row; the part of it outside the
        picture is left out."""
        return [self.pixel(i, j) for j in range(max(y, 0), min(y + alto, self.alto))
                for i in range(max(x, 0), min(x + ancho, self.ancho))]

    def colores(self, x, y, ancho, alto):
        return set(self.region(x, y, ancho, alto))

    def dominante(self, x, y, ancho, alto):
        """The colour most of a rectangle has."""
        return Counter(self.region(x, y, ancho, alto)).most_common(1)[0][0]


def guardar(origen, destino):
    """Writes picture `origen` to `destino` as PNG without metadata, the
    smallest of the lossless encodings with each of the row filters: the same
    pixels always give the same file."""
    with tempfile.TemporaryDirectory() as carpeta:
        candidatas = []
        for filtro in range(6):
            candidata = Path(carpeta) / f"filtro{filtro}.png"
            subprocess.run(["convert", str(origen), "-strip", "-define", "png:compression-level=9",
                            "-define", f"png:compression-filter={filtro}", "-define", "png:exclude-chunks=all",
                            f"png:{candidata}"], capture_output=True, timeout=60, check=True)
            candidatas.append(candidata)
        shutil.copyfile(min(candidatas, key=lambda c: c.stat().st_size), destino)
