#!/usr/bin/python3
"""What a game left running costs while nobody plays: the processor time of
the game and of the X server while a game sits on the screen with its clock
ticking, the focus in an open cell and no input, against GNOME Sudoku in
the same state and against the floor with the game's own controls
(bench/suelo.cpp, beside the game's build in bench/ when it was built with
-DSODOKU_BANCOS=ON), whose focused line edit blinks as Qt's do.

    /usr/bin/python3 bench/reposo.py [seconds, default 60] [path/to/sodoku, default build/src/sodoku] [rounds, default 5]

The programs run in turn on the real-window tests' private desktop
(tests/real/escritorio.py: Xvfb, openbox, a session bus and the
accessibility bus, no screen reader), in the same minimal environment (a
private HOME, GSettings in memory). Sodoku starts a game as it opens: its
clock label changes and the cat clock's two pictures swap on every 500 ms
tick, and the cell with the focus blinks its cursor. GNOME Sudoku opens on
its level chooser; Return picks "Easy" and its puzzle starts with the
elapsed time shown, ticking every second, in the header bar. With the
pointer in a corner of the screen, away from every window, each program is
left alone for a few seconds and then measured for the given seconds: the
run time of all its threads and of Xvfb's, read in nanoseconds from
/proc/PID/task/*/schedstat once a second (so a thread that ends during the
measurement is counted up to its last second), and how many times their
threads were put on a processor (runs: a wake-up is one, a thread that is
preempted runs again). Before and after the measurement the program's
window is captured, and for the two games the pictures must differ: the
clock went on (the floor has no clock). Each round starts one program later
than the last. Prints each round, then the medians per minute and the
ratios of Sodoku to each of the others. With SODOKU_BANCOS_CRUDO=<dir> the
samples and the last round's pictures are also kept in <dir>.

Installs GNOME Sudoku and the desktop's programs through
scripts/dependencias.sh (sections principal and banco). Does not build the
game: build it first (cmake --build build --target sodoku)."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

from banco import GNOME_SUDOKU, RAIZ, Fallo, abrir_escritorio, carga, por_turnos, proporcion, ultimas_lineas

from captura import Captura
from escritorio import acabar
from espera import esperar
from jugador import ventanas_tituladas
from servidor_x import Servidor
from titulos import TITULO
from wine_util import DISENO

USO = "usage: bench/reposo.py [seconds] [path/to/sodoku] [rounds]"
# Seconds each program is left alone once its game is on the screen, before
# the measurement starts: start-up work and the first frames are over by then.
REPOSO_PREVIO = 5
# The givens' fill.
PLATA = (192, 192, 192)


class Programa:
    """A program on the desktop, its process and its window, in the common
    environment; its log is NOMBRE.log in the run's folder."""

    def __init__(self, banco, nombre, orden, titulo):
        self.banco = banco
        self.nombre = nombre
        self.proceso = banco.escritorio.lanzar(nombre, orden, base=banco.entorno)
        self.ventana = self.esperar_ventana(titulo)
        self.xdotool("windowfocus", "--sync", self.ventana)

    def vivo(self):
        return self.proceso.poll() is None

    def xdotool(self, *argumentos):
        # windowfocus --sync waits for ever when the focus does not come.
        return self.banco.escritorio.salida(["timeout", "5", "xdotool", *map(str, argumentos)])

    def esperar_ventana(self, titulo):
        """The program's window titled exactly `titulo`, within 30 s."""
        esperar(lambda: ventanas_tituladas(self.banco.escritorio, titulo) or not self.vivo(), 30)
        ventanas = ventanas_tituladas(self.banco.escritorio, titulo)
        if not ventanas:
            raise Fallo(f'{self.nombre} showed no window "{titulo}" within 30 s '
                        f"({ultimas_lineas(self.proceso.registro)})")
        return ventanas[0]

    def foto(self):
        try:
            return Captura.de_ventana(self.banco.escritorio, self.ventana)
        except (AssertionError, subprocess.TimeoutExpired):
            raise Fallo(f"no picture of {self.nombre}'s window") from None

    def acabar(self):
        acabar(self.proceso)


def abrir_sodoku(banco):
    """Sodoku starts a game, and its clock, as its window opens. The focus
    is then put in an open cell as a player does, with a click: the first
    cell, row by row, whose fill on the window's picture is not the givens'
    silver, looked at five design units in from its corner."""
    juego = Programa(banco, "sodoku", [banco.sodoku], TITULO)
    foto = juego.foto()
    escala = foto.ancho / DISENO["ventana"][2]
    for fila in range(1, 10):
        for columna in range(1, 10):
            x, y, _, _ = DISENO[f"Fila {fila}, columna {columna}"]
            punto = int((x + 5) * escala), int((y + 5) * escala)
            if foto.pixel(*punto) != PLATA:
                juego.xdotool("mousemove", "--window", juego.ventana, *punto, "click", "1")
                return juego
    raise Fallo("no open cell found on the game's window")


def abrir_suelo(banco):
    return Programa(banco, "suelo", [banco.suelo], "Suelo")


def abrir_gnome_sudoku(banco):
    """GNOME Sudoku opens on "Select Difficulty" with "Easy" chosen (or on
    the game it saved last time: its saved games are removed first); Return
    starts that puzzle, and the window takes the title "Sudoku"."""
    shutil.rmtree(Path(banco.entorno["HOME"]) / ".local/share/gnome-sudoku", ignore_errors=True)
    juego = Programa(banco, "gnome-sudoku", [GNOME_SUDOKU], "Select Difficulty")
    juego.xdotool("key", "--window", juego.ventana, "Return")
    if not esperar(lambda: ventanas_tituladas(banco.escritorio, "Sudoku"), 30):
        raise Fallo("GNOME Sudoku started no puzzle within 30 s")
    juego.ventana = ventanas_tituladas(banco.escritorio, "Sudoku")[0]
    return juego


ABRIR = {"sodoku": abrir_sodoku, "gnome-sudoku": abrir_gnome_sudoku, "suelo": abrir_suelo}


# ---------------------------------------------------------------- samples

def muestrear(pid, muestra, muestras):
    """Adds (SAMPLE, TID, NS, RUNS) for each thread of process `pid`: NS its
    run time in nanoseconds, RUNS the times it was put on a processor."""
    carpeta = f"/proc/{pid}/task"
    try:
        tareas = os.listdir(carpeta)
    except FileNotFoundError:
        return  # the process has ended: said once the measurement is over
    for tarea in tareas:
        try:
            with open(f"{carpeta}/{tarea}/schedstat") as f:
                ns, _, veces = f.read().split()
        except (OSError, ValueError):
            continue  # a thread that ended meanwhile
        muestras.append((muestra, int(tarea), int(ns), int(veces)))


def consumo(muestras):
    """(NS, RUNS) used by a process between its first and its last sample. A
    thread seen in the first sample counts from its value there, a thread
    born later from zero; each thread until the last sample it was seen in."""
    base, ultimo = {}, {}
    for muestra, tarea, ns, veces in muestras:
        base.setdefault(tarea, (ns, veces) if muestra == 0 else (0, 0))
        ultimo[tarea] = ns, veces
    return tuple(sum(ultimo[t][i] - base[t][i] for t in ultimo) for i in (0, 1))


def guardar_muestras(muestras, archivo):
    with open(archivo, "w") as f:
        f.writelines(f"{m} {t} {ns} {veces}\n" for m, t, ns, veces in muestras)


class Banco:
    """The benchmark's desktop, its programs and the figures of each round."""

    def __init__(self, escritorio, sodoku, suelo, segundos):
        self.escritorio = escritorio
        self.entorno = escritorio.aparte()
        self.sodoku, self.suelo, self.segundos = sodoku, suelo, segundos
        self.crudo = os.environ.get("SODOKU_BANCOS_CRUDO")
        if self.crudo:
            os.makedirs(self.crudo, exist_ok=True)
        servidor = Servidor(escritorio)
        _, _, ancho, alto = servidor.pantalla()
        servidor.cerrar()
        self.rincon = ancho - 1, alto - 1
        # Per program, a row a round: game ms, Xvfb ms, game runs, Xvfb
        # runs, each per minute of real time.
        self.rondas = {}

    def ronda(self, nombre, ronda):
        """One round of a program: start, measure, end."""
        juego = ABRIR[nombre](self)
        try:
            self.medir(juego, ronda)
        finally:
            juego.acabar()

    def medir(self, juego, ronda):
        juego.xdotool("mousemove", *self.rincon)
        time.sleep(REPOSO_PREVIO)
        antes = juego.foto()
        time.sleep(1)
        del_juego, del_servidor = [], []
        inicio = time.monotonic()
        for n in range(self.segundos + 1):
            time.sleep(max(0.0, inicio + n - time.monotonic()))
            muestrear(juego.proceso.pid, n, del_juego)
            muestrear(self.escritorio.xvfb.pid, n, del_servidor)
        duracion = time.monotonic() - inicio
        if not juego.vivo():
            raise Fallo(f"{juego.nombre} ended during the measurement ({ultimas_lineas(juego.proceso.registro)})")
        despues = juego.foto()
        self.guardar(juego.nombre, ronda, del_juego, del_servidor, antes, despues)
        if juego.nombre != "suelo" and (antes.ancho, antes.alto, antes.datos) == (despues.ancho, despues.alto,
                                                                                  despues.datos):
            raise Fallo(f"{juego.nombre}'s window did not change in {self.segundos} s: its clock is not running")
        (ns_j, veces_j), (ns_x, veces_x) = consumo(del_juego), consumo(del_servidor)
        m = 60 / duracion
        fila = ns_j / 1e6 * m, ns_x / 1e6 * m, veces_j * m, veces_x * m
        self.rondas.setdefault(juego.nombre, []).append(fila)
        print(f"round {ronda} {juego.nombre:<13} game {fila[0]:7.2f} ms  Xvfb {fila[1]:7.2f} ms  "
              f"runs {fila[2]:6.0f} + {fila[3]:6.0f}  (per minute)", flush=True)

    def guardar(self, nombre, ronda, del_juego, del_servidor, antes, despues):
        """The samples and pictures of the round in the run's folder, and
        with SODOKU_BANCOS_CRUDO there too (the samples of every round, the
        pictures of the last)."""
        carpeta = self.escritorio.carpeta
        guardar_muestras(del_juego, carpeta / f"{nombre}.muestras")
        guardar_muestras(del_servidor, carpeta / f"xvfb.{nombre}.muestras")
        antes.guardar(carpeta / f"{nombre}.antes.png")
        despues.guardar(carpeta / f"{nombre}.despues.png")
        if self.crudo:
            shutil.copy(carpeta / f"{nombre}.muestras", f"{self.crudo}/{nombre}.{ronda}.muestras")
            shutil.copy(carpeta / f"xvfb.{nombre}.muestras", f"{self.crudo}/xvfb.{nombre}.{ronda}.muestras")
            for foto in (f"{nombre}.antes.png", f"{nombre}.despues.png"):
                shutil.copy(carpeta / foto, self.crudo)

    def resumen(self, programas):
        """The medians per minute, Sodoku's first, then its ratios to each
        of the others; "both" is the median of the rounds' sums."""
        medianas = []
        for nombre in programas:
            filas = self.rondas[nombre]
            columnas = [[f[0] for f in filas], [f[1] for f in filas], [f[0] + f[1] for f in filas],
                        [f[2] for f in filas], [f[3] for f in filas]]
            medianas.append([statistics.median(c) for c in columnas])
        print("\nmedians per minute of idle game")
        print(f"{'':<13} {'game (ms)':>12} {'Xvfb (ms)':>12} {'both (ms)':>12} {'game runs':>18} {'Xvfb runs':>14}")
        for nombre, (a, b, c, d, e) in zip(programas, medianas):
            print(f"{nombre:<13} {a:12.2f} {b:12.2f} {c:12.2f} {d:18.0f} {e:14.0f}")
        for nombre, otra in zip(programas[1:], medianas[1:]):
            a, b, c, d, e = (proporcion(x, y) for x, y in zip(medianas[0], otra))
            print(f"{'/' + nombre:<13} {a:12.2f} {b:12.2f} {c:12.2f} {d:18.2f} {e:14.2f}")


def argumentos(argv):
    """(seconds, the game, rounds) from the command line, or the usage and
    code 2."""
    if len(argv) > 3 or any(not re.fullmatch(r"[1-9][0-9]*", argv[i]) for i in (0, 2) if i < len(argv)):
        print(USO, file=sys.stderr)
        sys.exit(2)
    segundos = int(argv[0]) if argv else 60
    sodoku = Path(argv[1] if len(argv) > 1 else RAIZ / "build/src/sodoku")
    rondas = int(argv[2]) if len(argv) > 2 else 5
    if not (sodoku.is_file() and os.access(sodoku, os.X_OK)):
        print(f"error: the game is not an executable file: {sodoku} (build it with "
              "cmake --build build --target sodoku)", file=sys.stderr)
        sys.exit(1)
    return segundos, sodoku.resolve(), rondas


def main():
    segundos, sodoku, rondas = argumentos(sys.argv[1:])
    suelo = sodoku.parent.parent / "bench" / "suelo"
    programas = ["sodoku", "gnome-sudoku"]
    if os.access(suelo, os.X_OK):
        programas.append("suelo")
    else:
        print(f"note: no floor at {suelo} (build with -DSODOKU_BANCOS=ON): not measured", file=sys.stderr)
    subprocess.run(["bash", str(RAIZ / "scripts/dependencias.sh"), "principal", "banco"], check=True)

    with abrir_escritorio("reposo", "samples, pictures and logs") as e:
        banco = Banco(e, sodoku, suelo, segundos)
        print(f"rounds: {rondas} of each program, {segundos} s each, after {REPOSO_PREVIO} s left alone "
              f"(display {e.entorno['DISPLAY']}, load average {carga()})", flush=True)
        for ronda, nombre in por_turnos(programas, rondas):
            banco.ronda(nombre, ronda)
        print(f"load average at the end: {carga()}")
        banco.resumen(programas)


if __name__ == "__main__":
    main()
