"""The screenshots shown in the README, taken from the real game on the
private desktop of the tests of the running program (tests/real, loaded as a
pytest plugin); scripts/capturas.sh builds the game and runs this:

    PYTHONPATH=tests/real /usr/bin/python3 -m pytest -p no:cacheprovider -p conftest \\
        --rootdir scripts scripts/capturas.py --sodoku build/src/sodoku --fuentes .

    docs/capturas/tablero.png       a board in progress: some digits typed, a
                                    few of them wrong, the focus on an empty cell
    docs/capturas/correccion.png    the same board after "Corregir": the wrong
                                    entries show the right digit on red
    docs/capturas/pausa.png         the paused game: the cells are hidden
    docs/capturas/dedicatoria.png   the "So doku" dialog

The game draws its board from the time of day, to the millisecond. Under
libfaketime it reads one fixed instant, and the clock stands still there
until moved on, a second at a time: every run draws the same board, and since
the game's timers run on that clock too, the game's clock, the swinging cat and
the text cursor of the focused cell look the same on every run, and so do the
files, byte for byte. The solution is learned
from a first game ("Resolver", then the cells' texts); a second one, the same
board, is played. The pictures are written (to SODOKU_CAPTURAS, or to
docs/capturas of the source tree) once every one of them was taken.

The game runs without Qt's own scaling, at a font density of 120 dots per
inch whatever the desktop's: one design unit is one pixel and the window is
600x364.
"""

import glob
import os
import random
import re
import shutil
import subprocess
import tempfile
import time
from datetime import datetime, timedelta
from pathlib import Path

import pyatspi
import pytest

from accesible import esperar_bombeando, estado, extension, texto, todos
from captura import Captura
from espera import esperar, esperar_quieto
from jugador import ENTRE_CLICS
from titulos import TITULO_DEDICATORIA

INSTANTE = "2027-01-01 12:00:00"
# The game's clock in the pictures: a board some way into the game.
SEGUNDOS = 34
TAMANO = (600, 364)
CIFRAS = set("123456789")
RELOJ = re.compile(r"\d\d h : \d\d m : \d\d s")


def libfaketime():
    hallada = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    if not hallada:
        pytest.fail("libfaketime not found (package libfaketime)")
    return hallada[0]


def entorno(**reloj):
    """The game's environment: libfaketime with the variables `reloj` that
    tell it the instant, and one design unit a pixel."""
    return {"LD_PRELOAD": libfaketime(), "QT_ENABLE_HIGHDPI_SCALING": "0", "QT_FONT_DPI": "120", **reloj}


class Hora:
    """The instant a game reads, from a file that libfaketime reads again on
    every call: it stands still until the test moves it on."""

    def __init__(self, carpeta, instante=INSTANTE):
        self.archivo = carpeta / "hora"
        self.instante = datetime.fromisoformat(instante)
        self._escribir()

    def entorno(self):
        return entorno(FAKETIME_TIMESTAMP_FILE=str(self.archivo), FAKETIME_NO_CACHE="1")

    def avanzar(self, segundos):
        self.instante += timedelta(seconds=segundos)
        self._escribir()

    def _escribir(self):
        self.archivo.write_text(self.instante.isoformat(" ") + "\n")


def dadas(juego):
    """The digits the board gives, by (row, column): the cells not editable."""
    return {rc: texto(c) for rc, c in juego.casillas.items() if not estado(c, pyatspi.STATE_EDITABLE)}


def caja(fila, columna):
    return (fila - 1) // 3 * 3 + (columna - 1) // 3


def vecinas(fila, columna):
    """The other cells of its row, its column and its box."""
    return {(r, c) for r in range(1, 10) for c in range(1, 10)
            if (r, c) != (fila, columna) and (r == fila or c == columna or caja(r, c) == caja(fila, columna))}


class Ventana:
    """A top-level window of the game: its AT-SPI object and its X window,
    of which it takes screenshots; the places of its controls in them come
    from their extents."""

    def __init__(self, juego, objeto, carpeta):
        self.juego, self.objeto, self.carpeta = juego, objeto, carpeta
        ids = esperar(lambda: juego.xdotool("search", "--all", "--onlyvisible", "--pid", str(juego.proceso.pid),
                                            "--name", f"^{re.escape(objeto.name)}$"))
        assert ids, f'the window "{objeto.name}" is not on the X server'
        self.xid = ids.split()[0]
        self.origen = extension(objeto)[:2]

    def recorte(self, control):
        """The rectangle of a control in the window's screenshots."""
        x, y, ancho, alto = extension(control)
        return x - self.origen[0], y - self.origen[1], ancho, alto

    def captura(self, nombre, condicion=lambda imagen: True):
        """A screenshot taken once two in a row are the same and `condicion`
        holds on it: the game has drawn what it was told."""
        archivo = self.carpeta / f"{nombre}.png"

        def foto():
            subprocess.run(["import", "-silent", "-window", self.xid, f"png:{archivo}"],
                           env=self.juego.escritorio.entorno, capture_output=True, timeout=60, check=True)
            return Captura.de_archivo(archivo)

        def hecha(imagen):
            # The window's pixels are its extents' units: what the extents
            # place in the window is there in the screenshot.
            return (imagen.ancho, imagen.alto) == extension(self.objeto)[2:] and condicion(imagen)

        imagen, previa = esperar_quieto(foto, hecha, 60, 0.2, clave=lambda imagen: imagen.datos)
        ultima = f"{previa.ancho}x{previa.alto}" if previa else "none"
        assert imagen, (f"the screenshot {nombre} never settled as expected (the last one {ultima}, "
                        f"the window {extension(self.objeto)[2:]})")
        return archivo, imagen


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


def esperar_que(condicion, mensaje):
    assert esperar_bombeando(condicion, 30), mensaje


def apartar_puntero(juego, ventana):
    """The pointer to a corner of the screen clear of the window, so that no
    control is drawn as hovered."""
    x, y, ancho, alto = extension(ventana.objeto)
    esquina = (0, 0) if x > 0 and y > 0 else (x + ancho + 1, y + alto + 1)
    juego.xdotool("mousemove", "--sync", *map(str, esquina))


def test_la_hora_fija_el_tablero(lanzar_juego):
    """The fixed instant reaches the game's seed: the same instant twice
    gives the same board, a second later another."""
    primero = dadas(lanzar_juego(entorno=entorno(FAKETIME=INSTANTE)))
    assert len(primero) > 17 and all(set(d) <= CIFRAS and len(d) == 1 for d in primero.values())
    assert dadas(lanzar_juego(entorno=entorno(FAKETIME=INSTANTE))) == primero
    assert dadas(lanzar_juego(entorno=entorno(FAKETIME="2027-01-01 12:00:01"))) != primero


def solucion(lanzar_juego):
    """The solution of the board the fixed instant draws, shown by "Resolver"."""
    juego = lanzar_juego(entorno=entorno(FAKETIME=INSTANTE))
    dado = dadas(juego)
    juego.clic(juego.boton("Resolver"))
    esperar_que(lambda: all(t in CIFRAS for t in juego.textos().values()), '"Resolver" did not fill every cell')
    resuelta = juego.textos()
    for (r, c), cifra in resuelta.items():
        repetidas = [v for v in vecinas(r, c) if resuelta[v] == cifra]
        assert not repetidas, f"the solution has {cifra} at {r},{c} and at {repetidas}"
    assert all(resuelta[rc] == d for rc, d in dado.items()), "the solution changed a given digit"
    juego.proceso.terminate()
    juego.proceso.wait(30)
    return dado, resuelta


def partida(resuelta, abiertas):
    """The digits typed into the open cells, by (row, column), and those of
    them that are wrong: the cells in a fixed shuffled order, the first ten
    open ones get their right digit, the next ones (up to four) a wrong digit
    that clashes with nothing on the board, given or typed."""
    orden = sorted(abiertas)
    random.Random(2006).shuffle(orden)
    puestas = {rc: d for rc, d in resuelta.items() if rc not in abiertas}
    tecleadas, malas = {}, set()
    for rc in orden:
        if len(tecleadas) < 10:
            tecleadas[rc] = resuelta[rc]
        elif len(malas) < 4:
            vistas = {puestas[v] for v in vecinas(*rc) if v in puestas}
            libres = sorted(CIFRAS - vistas - {resuelta[rc]})
            if not libres:
                continue
            tecleadas[rc] = libres[0]
            malas.add(rc)
        else:
            break
        puestas[rc] = tecleadas[rc]
    assert malas, "no open cell can take a wrong digit that clashes with nothing"
    return tecleadas, malas


def test_capturas(lanzar_juego, tmp_path, request):
    """The four pictures, each once the game shows what it should: the
    accessibility tree says so, and where the claim is a colour (red for a
    wrong entry, the board hidden), the screenshot does."""
    dado, resuelta = solucion(lanzar_juego)

    hora = Hora(tmp_path)
    juego = lanzar_juego(entorno=hora.entorno())
    assert dadas(juego) == dado, "the same instant drew another board"
    ventana = Ventana(juego, juego.ventana, tmp_path)
    assert extension(juego.ventana)[2:] == TAMANO, f"the window is {extension(juego.ventana)[2:]}, expected {TAMANO}"
    apartar_puntero(juego, ventana)
    abiertas = {rc for rc, c in juego.casillas.items() if estado(c, pyatspi.STATE_EDITABLE)}
    assert len(abiertas) > 12, f"only {len(abiertas)} open cells on the board"

    # Open cells are white, given ones silver: the colour most of a cell has.
    _, base = ventana.captura("base")
    for rc, casilla in juego.casillas.items():
        fondo = base.mayoritario(ventana.recorte(casilla))
        assert fondo == ((255, 255, 255) if rc in abiertas else (192, 192, 192)), f"cell {rc} is {fondo}"

    # ---------------------------------------------- a game in progress
    # The game's timer ticks every half second, the clock counting a second
    # every two ticks. The instant moves on a second at a time: the timer,
    # late by a tick, ticks twice at once.
    reloj = next(o for o in juego.objetos if o.getRole() == pyatspi.ROLE_STATUS_BAR and RELOJ.fullmatch(o.name))
    for segundo in range(1, SEGUNDOS + 1):
        hora.avanzar(1)
        esperar_que(lambda: reloj.name == f"00 h : 00 m : {segundo:02d} s", f"the clock did not show {segundo} s")

    tecleadas, malas = partida(resuelta, abiertas)
    for (r, c), cifra in sorted(tecleadas.items()):
        juego.escribir(juego.casilla(r, c), cifra)
    vacia = next(rc for rc in sorted(abiertas) if rc not in tecleadas)
    juego.clic(juego.casilla(*vacia))
    esperar_que(lambda: estado(juego.casilla(*vacia), pyatspi.STATE_FOCUSED), f"the empty cell {vacia} took no focus")
    apartar_puntero(juego, ventana)

    def con_cifras(imagen):
        """Every typed digit is drawn: dark pixels on its cell."""
        return all(min(sum(p) for p in imagen.colores(ventana.recorte(juego.casilla(*rc)))) < 3 * 80
                   for rc in tecleadas)

    fotos = {"tablero.png": ventana.captura("tablero", con_cifras)[0]}

    # ------------------------------------------------- the correction
    nuevo, corregir = juego.boton("Nuevo"), juego.boton("Corregir")
    juego.clic(corregir)
    esperar_que(lambda: not estado(nuevo, pyatspi.STATE_ENABLED), '"Corregir" did not lock the board')
    esperar_que(lambda: all(texto(juego.casilla(*rc)) == resuelta[rc] for rc in tecleadas),
                "the correction does not show the right digits")
    apartar_puntero(juego, ventana)

    def rojas(imagen):
        """The wrong entries are on red, and no other cell."""
        return all(((255, 0, 0) in imagen.colores(ventana.recorte(casilla))) == (rc in malas)
                   for rc, casilla in juego.casillas.items())

    fotos["correccion.png"] = ventana.captura("correccion", rojas)[0]
    juego.clic(corregir)
    esperar_que(lambda: estado(nuevo, pyatspi.STATE_ENABLED), '"Volver" did not unlock the board')
    esperar_que(lambda: all(texto(juego.casilla(*rc)) == d for rc, d in tecleadas.items()),
                '"Volver" did not bring back the typed digits')

    # ------------------------------------------------------ the pause
    # A player pauses from the board: the focus is in a cell.
    juego.clic(juego.casilla(*vacia))
    esperar_que(lambda: estado(juego.casilla(*vacia), pyatspi.STATE_FOCUSED), f"the empty cell {vacia} took no focus")
    recortes = {rc: ventana.recorte(c) for rc, c in juego.casillas.items()}
    pausa = juego.boton("Pausa")
    juego.clic(pausa)
    esperar_que(lambda: not any(estado(c, pyatspi.STATE_SHOWING) for c in juego.casillas.values()),
                'a click on "Pausa" did not hide the cells')
    apartar_puntero(juego, ventana)

    def ocultas(imagen):
        """Where the cells were, one colour."""
        return len(set().union(*(imagen.colores(r) for r in recortes.values()))) == 1

    fotos["pausa.png"] = ventana.captura("pausa", ocultas)[0]
    # Not within the double-click interval of the click before.
    time.sleep(ENTRE_CLICS)
    juego.clic(pausa)
    esperar_que(lambda: all(estado(c, pyatspi.STATE_SHOWING) for c in juego.casillas.values()),
                'a second click on "Pausa" did not show the cells')

    # -------------------------------------------------- the dedication
    juego.pedir_dedicatoria()

    def dialogo():
        ventanas = (juego.app.getChildAtIndex(i) for i in range(juego.app.childCount))
        return next((v for v in ventanas if v is not None and v.name == TITULO_DEDICATORIA
                     and v.getRole() == pyatspi.ROLE_DIALOG and estado(v, pyatspi.STATE_SHOWING)), None)

    esperar_que(dialogo, 'the dialog "So doku" did not open')
    dedicatoria = Ventana(juego, dialogo(), tmp_path)
    apartar_puntero(juego, dedicatoria)
    foto = next(o for o in todos(dedicatoria.objeto) if o.getRole() == pyatspi.ROLE_IMAGE)

    def con_foto(imagen):
        """The picture is there: its box is not of a few colours."""
        return len(imagen.colores(dedicatoria.recorte(foto))) > 1000

    fotos["dedicatoria.png"] = dedicatoria.captura("dedicatoria", con_foto)[0]
    esperar_que(lambda: estado(dedicatoria.objeto, pyatspi.STATE_ACTIVE), 'the dialog "So doku" is not active')
    juego.xdotool("key", "Escape")
    esperar_que(lambda: dialogo() is None, 'Escape did not close the dialog "So doku"')

    # --------------------------------------------------------- the end
    juego.terminar()

    destino = Path(os.environ.get("SODOKU_CAPTURAS") or Path(request.config.getoption("--fuentes") or ".")
                   / "docs" / "capturas")
    destino.mkdir(parents=True, exist_ok=True)
    for nombre, archivo in fotos.items():
        guardar(archivo, destino / nombre)
        guardada = Captura.de_archivo(destino / nombre)
        print(f"{destino / nombre}: {guardada.ancho}x{guardada.alto}, {(destino / nombre).stat().st_size} bytes")
    print(f"{len(tecleadas) - len(malas)} right and {len(malas)} wrong digits typed into {len(abiertas)} open cells")

