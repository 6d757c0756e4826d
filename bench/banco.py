"""What the benchmarks that run programs on a desktop share: the desktop of
the real-window tests (tests/real/escritorio.py) on a folder of the run's
own, the programs' turns, the load average, the statistics, and the failure
that ends a benchmark."""

import contextlib
import shutil
import statistics
import sys
import tempfile
from pathlib import Path

RAIZ = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(RAIZ / "tests" / "real"))

from escritorio import Escritorio  # noqa: E402

# The peer both benchmarks measure the game against (scripts/dependencias.sh banco).
GNOME_SUDOKU = "/usr/games/gnome-sudoku"


class Fallo(Exception):
    """What stops a benchmark: said in one line, the run's folder kept."""


def carga():
    """The load average over 1, 5 and 15 minutes."""
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def ultimas_lineas(archivo, n=3):
    """The last `n` lines of a log, on one line."""
    try:
        with open(archivo, errors="replace") as f:
            return " ".join(f.read().splitlines()[-n:])
    except OSError:
        return ""


def por_turnos(programas, rondas):
    """(round, program), every program once a round, each round starting
    one program later than the last: the machine's noise hits all alike."""
    for i in range(rondas):
        for k in range(len(programas)):
            yield i + 1, programas[(i + k) % len(programas)]


def cuartiles(valores):
    """The 25th, 50th and 75th percentiles, interpolated linearly between
    the values in order (the median of one value is that value)."""
    if len(valores) < 2:
        return [valores[0]] * 3
    return statistics.quantiles(valores, n=4, method="inclusive")


def proporcion(a, b):
    return a / b if b > 0 else 0.0


@contextlib.contextmanager
def abrir_escritorio(nombre, contenido="logs"):
    """The desktop of a benchmark (96 dpi, as the tests' own), its servers'
    logs and the programs' in a folder named after it. At the end the
    desktop closes and the folder goes; after a failure (a Fallo or a
    failed check of the desktop, said on stderr, or an interruption) the
    folder is kept and named, and the benchmark ends with code 1."""
    carpeta = Path(tempfile.mkdtemp(prefix=f"sodoku-{nombre}-"))
    abierto = None
    conservar = True
    try:
        abierto = Escritorio(carpeta, 96)
        yield abierto
        conservar = False
    except (Fallo, AssertionError) as fallo:
        print(f"error: {fallo}", file=sys.stderr, flush=True)
        raise SystemExit(1) from None
    finally:
        if abierto is not None:
            abierto.cerrar()
        if conservar:
            print(f"# {contenido} kept in {carpeta}")
        else:
            shutil.rmtree(carpeta, ignore_errors=True)
