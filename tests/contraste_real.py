"""Pixel client for tests/contraste_real.sh.

Usage: /usr/bin/python3 tests/contraste_real.py PART claro|oscuro GAME_PID WINDOW_WIDTH SCREENSHOT.png

Measures, on screenshots of the whole screen of $DISPLAY, what a player must
make out in the running game: the line between two neighbouring open cells
and the ring of each level's radio button must each have a contrast of at
least 3:1 (WCAG 2, non-text contrast) with what they stand on. The places of
the cells and the radio buttons come from the accessibility tree (AT-SPI
extents, in the game's logical pixels), scaled to screen pixels by the
window's width on the screen (WINDOW_WIDTH) over its width in the tree.
PART names the palette in the lines printed; claro or oscuro says whether
its open cells are light or dark, which shows that the palette took. The
screenshot measured is kept as SCREENSHOT.png. Prints "ok - ..." and
"not ok - ..." lines through accesible_real.py and exits with 1 when a check
failed.
"""

import math
import re
import subprocess
import sys
from collections import Counter

import accesible_real as a11y
from accesible_real import Fallo, comprobar, estado, exigir, nota, texto

import pyatspi

MINIMO = 3.0
# The designed fill of a given, whatever the palette.
PLATA = (192, 192, 192)
NIVELES = ("Fácil", "Medio", "Difícil")
# A pixel belongs to a control's drawing when a channel differs from the
# background by more than this.
TOLERANCIA = 6


# ------------------------------------------------------------- colours

def lineal(v):
    v /= 255
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def luz(color):
    r, g, b = color
    return 0.2126 * lineal(r) + 0.7152 * lineal(g) + 0.0722 * lineal(b)


def contraste(uno, otro):
    a, b = luz(uno), luz(otro)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def distinto(uno, otro):
    return any(abs(x - y) > TOLERANCIA for x, y in zip(uno, otro))


# ----------------------------------------------------------- screenshots

class Foto:
    """A screenshot of the whole screen, kept as file `ruta`."""

    def __init__(self, ruta):
        # Deadlines that a machine busy building leaves room for.
        subprocess.run(["import", "-silent", "-window", "root", ruta], check=True, timeout=30)
        datos = subprocess.run(["convert", ruta, "-depth", "8", "ppm:-"], check=True, timeout=30,
                               capture_output=True).stdout
        cabecera = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", datos)
        if not cabecera:
            raise Fallo(f"could not read screenshot {ruta}")
        self.ancho, self.alto = int(cabecera.group(1)), int(cabecera.group(2))
        self.datos = datos[cabecera.end():]

    def pixel(self, x, y):
        i = 3 * (y * self.ancho + x)
        return tuple(self.datos[i:i + 3])

    def mayoritario(self, caja):
        """The most common colour of rectangle (x, y, width, height)."""
        x, y, ancho, alto = caja
        return Counter(self.pixel(i, j) for j in range(y, y + alto) for i in range(x, x + ancho)).most_common(1)[0][0]

    def region(self, caja):
        x, y, ancho, alto = caja
        return [self.pixel(i, j) for j in range(y, y + alto) for i in range(x, x + ancho)]


# ------------------------------------------------------------- the game

class Pantalla:
    """The game's controls as the accessibility tree places them, in screen
    pixels: the boxes of the cells by (row, column) and of the radio buttons
    by name, read once (the window does not move)."""

    def __init__(self, juego, ancho_ventana):
        self.juego = juego
        extension = juego.ventana.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.escala = ancho_ventana / extension.width
        radios = {n: juego.uno(n, pyatspi.ROLE_RADIO_BUTTON) for n in NIVELES}
        exigir(all(radios.values()), "the three level radio buttons are in the tree",
               "a level radio button is missing from the tree")
        self.radios = {n: self.caja(o) for n, o in radios.items()}
        self.casillas = {k: self.caja(o) for k, o in juego.casillas.items()}
        self.fijas = [k for k, o in juego.casillas.items() if o.description == "Fija"]

    def caja(self, objeto):
        e = objeto.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = round(e.x * self.escala), round(e.y * self.escala)
        return x, y, round((e.x + e.width) * self.escala) - x, round((e.y + e.height) * self.escala) - y

    def abiertas(self):
        """The boxes of the open cells without the focus, empty, by (row,
        column)."""
        return {k: self.casillas[k] for k, o in self.juego.casillas.items()
                if o.description == "Por rellenar" and texto(o) == "" and not estado(o, pyatspi.STATE_FOCUSED)}


def centro(caja):
    x, y, ancho, alto = caja
    return x + ancho // 4, y + alto // 4, ancho // 2, alto // 2


# ---------------------------------------------------------------- cells

def vecinas(abiertas):
    """Pairs of open cells side by side or one above the other."""
    for (r, c) in sorted(abiertas):
        for otra in ((r, c + 1), (r + 1, c)):
            if otra in abiertas:
                yield (r, c), otra


def contraste_entre(foto, caja_a, caja_b, fondo):
    """The least, over the lines that cross from cell a into cell b in the
    middle half of their shared side, of the greatest contrast with the fill
    found on that line between a's inner quarter and b's."""
    ax, ay, aw, ah = caja_a
    bx, by, bw, bh = caja_b
    horizontal = bx > ax + aw // 2
    if horizontal:
        desde, hasta = ax + 3 * aw // 4, bx + bw // 4
        lineas = range(max(ay, by) + ah // 4, min(ay + ah, by + bh) - ah // 4)
    else:
        desde, hasta = ay + 3 * ah // 4, by + bh // 4
        lineas = range(max(ax, bx) + aw // 4, min(ax + aw, bx + bw) - aw // 4)

    def pixel(linea, paso):
        return foto.pixel(paso, linea) if horizontal else foto.pixel(linea, paso)

    return min(max(contraste(pixel(k, i), fondo) for i in range(desde, hasta)) for k in lineas)


def medir_casillas(foto, pantalla, clase):
    """The open cells share one fill, light or dark as clase says (the
    palette took), and a line stands between every two neighbours."""
    cajas = pantalla.abiertas()
    fondos = {k: foto.mayoritario(centro(c)) for k, c in cajas.items()}
    fondo = Counter(fondos.values()).most_common(1)[0][0]
    exigir(all(f == fondo for f in fondos.values()),
           f"the {len(cajas)} open cells without the focus share one fill, {fondo}",
           f"the open cells have fills {sorted(set(fondos.values()))}")
    exigir((luz(fondo) > 0.5) == (clase == "claro"), f"the open cells are {clase}: the palette took",
           f"the palette did not take: the open cells are not {clase}")
    medidas = {(a, b): contraste_entre(foto, cajas[a], cajas[b], fondo) for a, b in vecinas(cajas)}
    exigir(len(medidas) >= 10, f"{len(medidas)} pairs of neighbouring open cells to measure",
           f"only {len(medidas)} pairs of neighbouring open cells")
    malas = [f"{a[0]},{a[1]}-{b[0]},{b[1]} ({v:.2f}:1)" for (a, b), v in medidas.items() if v < MINIMO]
    peor = min(medidas.values())
    comprobar(not malas,
              f"between every two neighbouring open cells a line contrasts at least {MINIMO:g}:1 with their "
              f"fill (lowest {peor:.2f}:1 over {len(medidas)} pairs)",
              f"neighbouring open cells without a line of {MINIMO:g}:1 between them: " + ", ".join(malas[:8])
              + (f" and {len(malas) - 8} more" if len(malas) > 8 else ""))


# ---------------------------------------------------------------- rings

def indicador(foto, caja, fondo):
    """Centre and radius of the round indicator at the left of a radio
    button: the box of the drawing that holds the first pixel, from a little
    left of the button along its middle row, that is not the background."""
    x, y, ancho, alto = caja
    fila = y + alto // 2
    inicio = next(((i, fila) for i in range(x - 4, x + ancho) if distinto(foto.pixel(i, fila), fondo)), None)
    if inicio is None:
        return None
    # The pixels that touch it, and those that touch them, and so on.
    vistos, pendientes = {inicio}, [inicio]
    while pendientes:
        i, j = pendientes.pop()
        for vecino in ((i + di, j + dj) for di in (-1, 0, 1) for dj in (-1, 0, 1)):
            if (vecino not in vistos and abs(vecino[1] - fila) <= alto
                    and distinto(foto.pixel(*vecino), fondo)):
                vistos.add(vecino)
                pendientes.append(vecino)
    izquierda, derecha = min(i for i, _ in vistos), max(i for i, _ in vistos)
    arriba, abajo = min(j for _, j in vistos), max(j for _, j in vistos)
    return (izquierda + derecha + 1) / 2, (arriba + abajo + 1) / 2, (derecha - izquierda + 1) / 2


def contraste_de_aro(foto, cx, cy, radio, fondo):
    """The least, over 16 rays from the indicator's centre, of the greatest
    contrast with the background between 0.6 and 1.3 radii out: the ring,
    not the dot of a checked button."""
    peor = math.inf
    for n in range(16):
        angulo = 2 * math.pi * n / 16
        puntos = {(int(cx + d / 10 * radio * math.cos(angulo)), int(cy + d / 10 * radio * math.sin(angulo)))
                  for d in range(6, 14)}
        peor = min(peor, max(contraste(foto.pixel(i, j), fondo) for i, j in puntos))
    return peor


def medir_aros(foto, pantalla):
    for nombre, caja in pantalla.radios.items():
        fondo = foto.mayoritario(caja)
        hallado = indicador(foto, caja, fondo)
        if hallado is None:
            a11y.no_ok(f'no indicator found at the left of "{nombre}" ({caja})')
            continue
        valor = contraste_de_aro(foto, *hallado, fondo)
        donde = "centre {:.1f},{:.1f} radius {:.1f}".format(*hallado)
        comprobar(valor >= MINIMO,
                  f'the ring of "{nombre}" contrasts {valor:.2f}:1 with the background {fondo} all round ({donde})',
                  f'the ring of "{nombre}" contrasts only {valor:.2f}:1 with the background {fondo} somewhere '
                  f'({donde})')


# ------------------------------------------------------------ settling

def huella(foto, pantalla):
    """What must stay the same between two screenshots of a settled window:
    the fill of every cell and the radio buttons' pixels (no cursor blinks
    there)."""
    casillas = tuple(foto.mayoritario(centro(c)) for _, c in sorted(pantalla.casillas.items()))
    radios = tuple(tuple(foto.region(c)) for c in pantalla.radios.values())
    return casillas, radios


def pintada(foto, pantalla):
    """The board has been drawn: every given shows its silver fill."""
    return all(foto.mayoritario(centro(pantalla.casillas[k])) == PLATA for k in pantalla.fijas)


def foto_quieta(pantalla, ruta):
    """A screenshot of the window once it is drawn and has settled: the same
    huella in two screenshots in a row, within 30 s."""
    previa = None
    ultima = []

    def quieta():
        nonlocal previa
        foto = Foto(ruta)
        ahora = huella(foto, pantalla)
        ultima[:] = [foto]
        igual = ahora == previa and pintada(foto, pantalla)
        previa = ahora
        return igual

    if not a11y.esperar(quieta, 30, 0.2):
        nota("the window did not settle in 30 s; measuring the last screenshot")
    return ultima[0]


# ------------------------------------------------------------------ main

def main():
    if (len(sys.argv) != 6 or sys.argv[2] not in ("claro", "oscuro") or not sys.argv[3].isdigit()
            or not sys.argv[4].isdigit()):
        print(f"usage: {sys.argv[0]} PART claro|oscuro GAME_PID WINDOW_WIDTH SCREENSHOT.png", file=sys.stderr)
        return 2
    a11y.parte = sys.argv[1]
    try:
        juego = a11y.Juego(int(sys.argv[3]))
        exigir(len(juego.casillas) == 81, "the 81 cells are in the tree", f"{len(juego.casillas)} cells in the tree")
        pantalla = Pantalla(juego, int(sys.argv[4]))
        foto = foto_quieta(pantalla, sys.argv[5])
        nota(f"window scale {pantalla.escala:g} screen pixels to the logical pixel")
        medir_casillas(foto, pantalla, sys.argv[2])
        medir_aros(foto, pantalla)
    except Fallo:
        pass
    except (a11y.GLib.Error, subprocess.SubprocessError) as error:
        a11y.no_ok(f"accessibility or screenshot error: {error}")
    return 1 if a11y.fallos else 0


if __name__ == "__main__":
    sys.exit(main())
