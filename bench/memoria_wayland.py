#!/usr/bin/python3
"""Peak resident memory of the game under Wayland against X11.

    /usr/bin/python3 bench/memoria_wayland.py path/to/sodoku [ROUNDS]

On the private desktop of the real-window tests (tests/real: Xvfb, openbox,
a session bus and the accessibility bus, no screen reader), with weston
nested in it as those tests run it, each round starts the game once on X11
and once on weston, in alternating order, with the environment a player's
desktop gives it (no test variables). Once its window is on the screen and
two seconds have passed, the game's peak resident memory (VmHWM) is read
and the game is ended. Prints each run, then the medians and their ratio."""

import re
import statistics
import sys
import time
from pathlib import Path

from banco import abrir_escritorio
from escritorio import acabar
from espera import esperar
from titulos import TITULO
from wayland_util import Weston

ASENTARSE = 2.0


def pico(proceso):
    with open(f"/proc/{proceso.pid}/status") as estado:
        linea = next(l for l in estado if l.startswith("VmHWM:"))
    return int(linea.split()[1])


def medir(escritorio, programa, entorno, a_la_vista, nombre):
    proceso = escritorio.lanzar(nombre, [programa], entorno=entorno)
    try:
        assert esperar(lambda: proceso.poll() is not None or a_la_vista(), 60, 0.05), f"{nombre}: no window"
        assert proceso.poll() is None, f"{nombre} ended with code {proceso.returncode}"
        time.sleep(ASENTARSE)
        return pico(proceso)
    finally:
        acabar(proceso, 30)


def main():
    programa = str(Path(sys.argv[1]).resolve())
    rondas = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with abrir_escritorio("memoria") as escritorio:
        weston = Weston(escritorio)
        en_x11 = lambda: escritorio.salida(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(TITULO)}$"]).strip()
        en_wayland = lambda: weston.captura().contorno() is not None
        # Wayland's environment leaves DISPLAY empty, as the tests do: the game
        # cannot fall back to X11 unnoticed.
        modos = {"x11": ({"QT_QPA_PLATFORM": "xcb"}, en_x11),
                 "wayland": (weston.entorno(), en_wayland)}
        picos = {modo: [] for modo in modos}
        for ronda in range(rondas):
            orden = list(modos) if ronda % 2 == 0 else list(reversed(modos))
            for modo in orden:
                entorno, a_la_vista = modos[modo]
                kb = medir(escritorio, programa, entorno, a_la_vista, f"{modo}-{ronda}")
                picos[modo].append(kb)
                print(f"round {ronda + 1} {modo}: {kb} kB", flush=True)
        x11, wayland = (statistics.median(picos[m]) for m in ("x11", "wayland"))
        print(f"median peak RSS, X11: {x11:.0f} kB; Wayland: {wayland:.0f} kB; Wayland/X11: {wayland / x11:.3f}")


if __name__ == "__main__":
    main()
