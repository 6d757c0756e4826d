"""Contrast (WCAG 2) between colours, and measured on screenshots of the X
server (non-text contrast): the line between two cells and the ring of a
radio button."""

import math

# ------------------------------------------------------------- colours

def lineal(v):
    v /= 255
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def luz(color):
    r, g, b = color
    return 0.2126 * lineal(r) + 0.7152 * lineal(g) + 0.0722 * lineal(b)


def contraste(uno, otro):
    """The WCAG 2 contrast ratio of two colours, 1 to 21."""
    a, b = luz(uno), luz(otro)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


# A pixel belongs to a control's drawing when a channel differs from the
# background by more than this.
TOLERANCIA = 6


def distinto(uno, otro):
    return any(abs(x - y) > TOLERANCIA for x, y in zip(uno, otro))


# ---------------------------------------------------------------- cells

def vecinas(casillas):
    """Pairs of cells, by (row, column), side by side or one above the other."""
    for (r, c) in sorted(casillas):
        for otra in ((r, c + 1), (r + 1, c)):
            if otra in casillas:
                yield (r, c), otra


def contraste_entre(foto, caja_a, caja_b, fondo):
    """The least, over the lines that cross from box a into box b in the
    middle half of their shared side, of the greatest contrast with the fill
    found on that line between a's inner quarter and b's: the weakest spot of
    whatever line divides them."""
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


# ---------------------------------------------------------------- rings

def indicador(foto, caja, fondo):
    """Centre and radius of the round indicator at the left of a radio
    button's box: the bounds of the drawing that holds the first pixel, from
    a little left of the box along its middle row, that is not the
    background. None when the row holds none."""
    x, y, ancho, alto = caja
    fila = y + alto // 2
    inicio = next(((i, fila) for i in range(max(x - 4, 0), x + ancho) if distinto(foto.pixel(i, fila), fondo)),
                  None)
    if inicio is None:
        return None
    # The pixels that touch it, and those that touch them, and so on.
    vistos, pendientes = {inicio}, [inicio]
    while pendientes:
        i, j = pendientes.pop()
        for vecino in ((i + di, j + dj) for di in (-1, 0, 1) for dj in (-1, 0, 1)):
            if (vecino not in vistos and abs(vecino[1] - fila) <= alto and foto.dentro(*vecino)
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
