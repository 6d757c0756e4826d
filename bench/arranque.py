#!/usr/bin/python3
"""Start-up cost of the game against two floors and a peer: the floor with
the game's own controls and no game code (bench/suelo.cpp), a bare Qt
Widgets window with the same number of controls (bench/desnudo.cpp), and
GNOME Sudoku where it is installed (scripts/dependencias.sh banco): time to
first paint and peak resident memory, measured from outside by
bench/primer_dibujo.cpp on the real-window tests' private desktop
(tests/real/escritorio.py: Xvfb, a private session bus, the accessibility
bus, no screen reader) with its window manager stopped, as the watcher
needs, every program in the same minimal environment (a private HOME,
GSettings in memory).

    /usr/bin/python3 bench/arranque.py [runs, default 30]

Builds the benchmarks (Release) in $SODOKU_BANCOS_DIR (default build-bancos/
at the top of the work tree, ignored by git), makes one warm-up run of each
program that is not counted, then runs the programs in turn, each round
starting one program later, so that machine noise hits all alike. Prints
the medians and quartiles, the load average once the runs are over, and the
ratios of the game's medians to each of the others'. With
SODOKU_BANCOS_CRUDO=<dir> the single runs ("ms kB" per line) are also kept
in <dir>/<program>.txt; with SODOKU_BANCOS_JUEGO=<executable> another build
of the game (an older one, say) is measured in place of this one."""

import os
import re
import subprocess
import sys
from pathlib import Path

from banco import GNOME_SUDOKU, RAIZ, Fallo, abrir_escritorio, carga, cuartiles, por_turnos, proporcion, ultimas_lineas

SALIDA = re.compile(r"first_paint_ms=([0-9.]+) peak_rss_kb=([0-9]+)")


def construir(obra):
    subprocess.run(["cmake", "-S", str(RAIZ), "-B", str(obra), "-DCMAKE_BUILD_TYPE=Release", "-DSODOKU_BANCOS=ON",
                    "-DBUILD_TESTING=OFF"], stdout=subprocess.DEVNULL, check=True)
    subprocess.run(["cmake", "--build", str(obra), "--target", "sodoku", "suelo", "desnudo", "primer_dibujo",
                    "-j6"], stdout=subprocess.DEVNULL, check=True)


def medir(escritorio, entorno, vigia, nombre, programa):
    """One run of the watcher on a program: (the line's ms, kB), as written."""
    proceso = escritorio.lanzar(nombre, [str(vigia), programa], base=entorno, stdout=subprocess.PIPE)
    try:
        linea = proceso.communicate(timeout=60)[0].decode().strip()
    except subprocess.TimeoutExpired:
        linea = None
    if proceso.returncode != 0:
        ultimas = ultimas_lineas(proceso.registro, 5)
        if escritorio.xvfb.poll() is not None:
            ultimas += f"; Xvfb has ended: {ultimas_lineas(escritorio.carpeta / 'xvfb.log', 5)}"
        raise Fallo(f"run of {nombre} failed: {ultimas}")
    hallado = SALIDA.search(linea)
    if not hallado:
        raise Fallo(f"unexpected output: {linea}")
    return hallado[1], hallado[2]


def informe(nombres, runs, rondas, pantalla):
    print(f"runs: {rondas} of each, after one warm-up run (display {pantalla}, load average {carga()})")
    print(f"{'':<13} {'first paint (ms)':>28} {'peak RSS (kB)':>30}")
    print(f"{'':<13} {'median':>10} {'p25 - p75':>17} {'median':>12} {'p25 - p75':>17}")
    medianas = {}
    for nombre in nombres:
        ms1, ms, ms3 = cuartiles([float(ms) for ms, _ in runs[nombre]])
        kb1, kb, kb3 = cuartiles([float(kb) for _, kb in runs[nombre]])
        print(f"{nombre:<13} {ms:10.1f} {ms1:8.1f} - {ms3:6.1f} {kb:12.0f} {kb1:8.0f} - {kb3:6.0f}")
        medianas[nombre] = ms, kb
    (ms, kb) = medianas[nombres[0]]
    for nombre in nombres[1:]:
        print(f"{'sodoku/' + nombre:<13} {proporcion(ms, medianas[nombre][0]):10.3f} {'':>17} "
              f"{proporcion(kb, medianas[nombre][1]):12.3f}")


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and not re.fullmatch(r"[1-9][0-9]*", sys.argv[1])):
        print("usage: bench/arranque.py [runs]", file=sys.stderr)
        sys.exit(1)
    rondas = int(sys.argv[1]) if len(sys.argv) == 2 else 30
    obra = Path(os.environ.get("SODOKU_BANCOS_DIR") or RAIZ / "build-bancos")
    construir(obra)
    vigia = obra / "bench/primer_dibujo"
    # The game first, the others in the order of the table.
    programas = {"sodoku": os.environ.get("SODOKU_BANCOS_JUEGO") or str(obra / "src/sodoku"),
                 "suelo": str(obra / "bench/suelo"), "desnudo": str(obra / "bench/desnudo")}
    if os.access(GNOME_SUDOKU, os.X_OK):
        programas["gnome-sudoku"] = GNOME_SUDOKU
    nombres = list(programas)

    with abrir_escritorio("arranque") as escritorio:
        # The watcher finds a program's window as a child of the root window:
        # no window manager.
        escritorio.parar_gestor()
        entorno = escritorio.aparte()
        # Warm-up: the page cache, the font cache; not counted.
        for nombre in nombres:
            medir(escritorio, entorno, vigia, nombre, programas[nombre])
        runs = {nombre: [] for nombre in nombres}
        for _, nombre in por_turnos(nombres, rondas):
            runs[nombre].append(medir(escritorio, entorno, vigia, nombre, programas[nombre]))
        informe(nombres, runs, rondas, escritorio.entorno["DISPLAY"])

    crudo = os.environ.get("SODOKU_BANCOS_CRUDO")
    if crudo:
        os.makedirs(crudo, exist_ok=True)
        for nombre in nombres:
            with open(f"{crudo}/{nombre}.txt", "w") as f:
                f.writelines(f"{ms} {kb}\n" for ms, kb in runs[nombre])


if __name__ == "__main__":
    main()
