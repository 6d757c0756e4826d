"""A window placed by its frame is placed again when the window manager
changes that frame after the window is up: the completion message stays
centred over the game, frame over frame.

The window manager's late word is played by the test: it states a new,
taller frame for the message (the property in which openbox states it),
as a window manager that frames a window after showing it does."""

import re

from accesible import esperar_bombeando
from espera import esperar
from titulos import TITULO_MENSAJE


def abrir_mensaje(juego):
    """"Resolver", then the focus out of a cell: "Partida terminada"."""
    juego.abrir_mensaje_final()
    ventana = esperar(lambda: juego.ventanas(TITULO_MENSAJE), 30)
    assert ventana, "the completion message did not open"
    return str(ventana[0])


def arriba(juego, ventana):
    """The top of the window's own area on the screen."""
    salida = juego.escritorio.salida(["xwininfo", "-id", ventana])
    return int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", salida).group(1))


def extensiones(juego, ventana):
    salida = juego.escritorio.salida(["xprop", "-id", ventana, "_NET_FRAME_EXTENTS"])
    m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", salida)
    return tuple(int(n) for n in m.groups()) if m else None


def test_un_marco_nuevo_vuelve_a_centrar_el_mensaje(juego):
    ventana = abrir_mensaje(juego)
    antes = esperar(lambda: extensiones(juego, ventana))
    assert antes, "openbox gave the message no frame"
    izquierda, derecha, techo, suelo = antes
    # Let the message settle where the frame it has puts it.
    assert esperar_bombeando(lambda: arriba(juego, ventana) == arriba(juego, ventana), 10)
    y = arriba(juego, ventana)

    crece = 40
    juego.escritorio.salida(["xprop", "-id", ventana, "-f", "_NET_FRAME_EXTENTS", "32c", "-set",
                             "_NET_FRAME_EXTENTS", f"{izquierda}, {derecha}, {techo + crece}, {suelo}"])
    # The frame grew at the top by `crece`: centred again, the frame's top
    # goes up by half of that, and the window's own area down by the rest.
    esperado = y + crece // 2
    assert esperar(lambda: abs(arriba(juego, ventana) - esperado) <= 1, 15), \
        f"the message's top stayed at {arriba(juego, ventana)} after its frame grew (centred: {esperado})"
