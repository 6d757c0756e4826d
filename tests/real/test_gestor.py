"""What only a window manager and a real pointer decide: the pause panel's
hint over the swinging clock picture, the dedication centred on the screen
the game is on and the completion message centred over the game, frame
over frame, on one monitor and on the second of two, and the dedication
opened again where the pointer rests once it has closed.

The clock's two frames are told apart by their pixels, compared with the
game's own pictures stretched to the picture's extents; the windows and
their frames are read from the X server (_NET_FRAME_EXTENTS, which openbox
sets). Every wait has a generous deadline and ends as soon as what it waits
for is seen."""

import glob
import random
import subprocess
import time

import pyatspi
import pytest

from accesible import bombear, esperar_bombeando, estado, sigue
from captura import Captura
from espera import esperar
from reloj import Reloj
from servidor_x import Vigia
from titulos import TITULO_DEDICATORIA, TITULO_MENSAJE

PISTA = "Hacer una pausa..."
INTENTOS = 10
# Each monitor of the screen split in two, x, y, width, height.
MONITORES = {"IZQUIERDO": (0, 0, 640, 1024), "DERECHO": (640, 0, 640, 1024)}


@pytest.fixture
def vigia(escritorio):
    v = Vigia(escritorio)
    yield v
    v.cerrar()


@pytest.fixture
def dos_monitores(escritorio):
    """The X screen split into two RandR monitors side by side, which Qt
    takes for two screens, as on a desktop with two outputs. Asked for
    before the game, they are taken away after it has ended (and after the
    screenshot of a failed test)."""
    ordenes = []
    for (nombre, (x, y, ancho, alto)), salida in zip(MONITORES.items(), ("screen", "none")):
        # The size in millimetres as 120 dpi gives it.
        ordenes.append(["xrandr", "--setmonitor", nombre,
                        f"{ancho}/{round(ancho * 25.4 / 120)}x{alto}/{round(alto * 25.4 / 120)}+{x}+{y}", salida])
    for orden in ordenes:
        r = subprocess.run(orden, env=escritorio.entorno, capture_output=True, text=True, timeout=30)
        assert r.returncode == 0, f"xrandr could not split the screen into two monitors: {r.stderr.strip()}"
    listado = escritorio.salida(["xrandr", "--listmonitors"])
    assert all(nombre in listado for nombre in MONITORES), f"the monitors are not there: {listado}"
    yield MONITORES
    for nombre in MONITORES:
        escritorio.salida(["xrandr", "--delmonitor", nombre])


# ------------------------------------------------------------ helpers

def centro(caja):
    x, y, ancho, alto = caja
    return x + ancho / 2, y + alto / 2


def desvio(caja, sobre):
    """How far the centre of `caja` is from the centre of `sobre`: dx, dy."""
    (cx, cy), (sx, sy) = centro(caja), centro(sobre)
    return cx - sx, cy - sy


def centrada(caja, sobre, margen=2):
    return all(abs(d) <= margen for d in desvio(caja, sobre))


def esperar_pista_accesible(juego, texto, limite=10):
    """The game's tooltip with `texto` as the accessibility tree shows it."""
    def hallada():
        bombear()
        for i in range(juego.app.childCount):
            objeto = juego.app.getChildAtIndex(i)
            if objeto is not None and objeto.getRole() == pyatspi.ROLE_TOOL_TIP and objeto.name == texto \
                    and estado(objeto, pyatspi.STATE_SHOWING):
                return True
        return False
    return esperar(hallada, limite)



def centrado_sobre(servidor, titulo, sobre):
    """The dialog titled `titulo` opens, openbox frames it, and its frame is
    centred over the box `sobre()` gives (the screen, a monitor, the game's
    frame) and stays there. Returns the dialog's window."""
    ventanas = esperar(lambda: servidor.por_titulo(titulo), 15)
    assert ventanas, f'"{titulo}" did not open'
    dialogo = ventanas[0]
    extensiones = esperar(lambda: servidor.extensiones(dialogo), 10)
    assert extensiones, f'openbox gave "{titulo}" no frame (_NET_FRAME_EXTENTS)'
    esperar(lambda: centrada(servidor.marco(dialogo), sobre()), 10)
    marco = servidor.marco(dialogo)
    assert centrada(marco, sobre()), \
        f'the frame of "{titulo}" ({marco}, borders {extensiones}) is off the centre of {sobre()} ' \
        f'by {desvio(marco, sobre())} px (x y)'
    assert sigue(lambda: centrada(servidor.marco(dialogo), sobre()), 0.5), \
        f'within half a second "{titulo}" went off the centre by {desvio(servidor.marco(dialogo), sobre())} px'
    return dialogo


def cerrar_con(juego, servidor, dialogo, titulo, tecla):
    """Closes the dialog with a key, given the focus first if it did not
    take it itself, as a window manager would."""
    if not esperar(lambda: juego.xdotool("getwindowfocus") == str(dialogo), 3):
        juego.xdotool("windowfocus", "--sync", str(dialogo))
    juego.xdotool("key", tecla)
    assert esperar(lambda: not servidor.por_titulo(titulo), 10), f'{tecla} did not close "{titulo}"'


# ------------------------------------------------------------ the hint

class Intento:
    """One try: the pointer comes onto the clock picture while frame `cuadro`
    shows; the hint must come up and the same hint stay up while the frames
    are seen to swap twice. `fallo` says what went wrong, and `cortar` is
    set when it went wrong by a deadline, which every later try would wait
    out as well."""

    def __init__(self, juego, servidor, vigia, reloj, apartado, i, cuadro):
        self.juego, self.servidor, self.vigia, self.reloj = juego, servidor, vigia, reloj
        self.apartado, self.nombre, self.cuadro = apartado, f"try {i}, imgReloj{cuadro}", cuadro
        self.fallo, self.cortar, self.foto = None, False, None
        self.ir()

    def mal(self, motivo, cortar=False):
        self.fallo, self.cortar = f"{self.nombre}: {motivo}", cortar

    def ir(self):
        juego, servidor, vigia, reloj = self.juego, self.servidor, self.vigia, self.reloj
        pid = juego.proceso.pid
        juego.xdotool("mousemove", "--sync", *map(str, self.apartado))
        if not esperar(lambda: not servidor.pistas_visibles(pid), 10):
            return self.mal("the hint of the try before stayed up with the pointer away", True)
        # For 2 s after a hint goes, Qt shows the next one at once; past
        # that it waits its usual delay, longer than a frame stays, as for a
        # player who comes to the clock afresh. The pointer comes in right
        # after a look that saw the frame of this try, once the 2 s are over.
        despierta = time.monotonic() + 2.2
        if not esperar(lambda: reloj.cuadro() == self.cuadro and time.monotonic() >= despierta, 12.2):
            return self.mal("the frame never showed in 10 s (the clock does not run?)", True)
        marca = vigia.al_dia()
        juego.xdotool("mousemove", *map(str, reloj.punto_bajo()))
        inicio = time.monotonic()
        # The hint is the first unframed window shown after that, however
        # short its life.
        sueltas = esperar(lambda: vigia.sueltas_desde(marca), 15)
        if not sueltas:
            return self.mal("pointer in: no hint within 15 s", True)
        visto = time.monotonic() - inicio
        pista = sueltas[0]
        if servidor.propiedad(pista, "_NET_WM_PID") is None:
            return self.mal(f"a window came up after {visto * 1000:.0f} ms and went before it could be looked at")
        if not servidor.es_pista(pista, pid):
            return self.mal(f"the window that came up is no tooltip of the game "
                            f"(type {servidor.propiedad(pista, '_NET_WM_WINDOW_TYPE')}, "
                            f"pid {servidor.propiedad(pista, '_NET_WM_PID')})")
        if not esperar_pista_accesible(juego, PISTA):
            return self.mal(f'the accessibility tree shows no tooltip "{PISTA}"')
        # Looks at the frames until they have been seen to swap twice, while
        # the hint is there, at most 20 s: the game on a busy machine may
        # stall for seconds, its swaps and Qt's 10 s for a hint with it. The
        # pause between looks varies, so that they cannot keep step with
        # the swaps and miss them all.
        ultimo, cambios, miradas = reloj.cuadro(), 0, 0
        fin = time.monotonic() + 20
        while cambios < 2 and time.monotonic() < fin and vigia.intacta(pista, marca):
            time.sleep(random.uniform(0, 0.15))
            ahora, miradas = reloj.cuadro(), miradas + 1
            if ahora and ahora != ultimo:
                # The first look may have told neither frame.
                cambios += ultimo != 0
                ultimo = ahora
        if vigia.intacta(pista, marca):
            try:
                g = servidor.ventana(pista)
                self.foto = Captura.de_pantalla(servidor, (0, 0, g[2], g[3]), pista).datos
            except Exception:
                self.foto = None
        # The same tooltip, neither hidden nor destroyed from when it was
        # shown until the watch has caught up with the present, and on the
        # screen then: it was up through every swap seen.
        arriba = time.monotonic() - inicio - visto
        if not vigia.intacta(pista, marca) or servidor.pistas_visibles(pid) != [pista]:
            return self.mal(f"the hint came up after {visto * 1000:.0f} ms and went (or was shown anew) "
                            f"at most {arriba * 1000:.0f} ms later, after {cambios} swaps seen in {miradas} looks")
        if cambios < 2:
            return self.mal(f"the hint stayed up, but in {miradas} looks over {arriba * 1000:.0f} ms the frames "
                            f"were seen to swap only {cambios} times (the clock does not run?)", True)
        if self.foto is None:
            return self.mal("no screenshot of the hint")
        print(f"ok - {self.nombre}: the hint came up after {visto * 1000:.0f} ms and stayed while the frames "
              f"swapped {cambios} times ({miradas} looks)")


def test_la_pista_sigue_mientras_el_reloj_oscila(ppp, servidor, vigia, fuentes, lanzar_juego):
    """At 120 dpi, while the clock runs, the pointer rests on the clock
    picture ten times, coming in five times while each frame shows: the
    panel's hint comes up each time and stays while the frames swap, and
    every hint looks like the first."""
    ppp(120)
    juego = lanzar_juego()
    reloj = Reloj(juego, servidor, fuentes)
    apartado = juego.apartado()
    fallos, primera = [], None
    for i in range(1, INTENTOS + 1):
        intento = Intento(juego, servidor, vigia, reloj, apartado, i, 2 - i % 2)
        if intento.foto is not None:
            if primera is None:
                primera = intento.foto
            elif intento.foto != primera:
                fallos.append(f"{intento.nombre}: this hint looks different from the first one")
        if intento.fallo:
            fallos.append(intento.fallo)
            if intento.cortar:
                fallos.append(f"tries {i + 1} to {INTENTOS} left out: each would wait as long")
                break
    juego.xdotool("mousemove", "--sync", *map(str, apartado))
    juego.terminar()
    assert not fallos, "\n".join(fallos)


# ------------------------------------------------------ the dialogs

@pytest.mark.parametrize("densidad", [96, 120])
def test_la_dedicatoria_abre_centrada_en_la_pantalla(ppp, servidor, lanzar_juego, densidad):
    """Centred by its own area alone, without its frame, the dedication
    would sit 10.5 px low at 96 dpi and 12.5 px low at 120 dpi."""
    ppp(densidad)
    juego = lanzar_juego()
    juego.pedir_dedicatoria()
    dialogo = centrado_sobre(servidor, TITULO_DEDICATORIA, servidor.pantalla)
    cerrar_con(juego, servidor, dialogo, TITULO_DEDICATORIA, "Escape")
    juego.terminar()


# A desktop set for slow hands: two presses of one button at one spot are a
# double click up to this many milliseconds apart (GTK's setting, which Qt's
# GTK theme reads). However busy the machine, a gesture made again as soon
# as the dedication has closed falls within it.
DOBLE_CLIC_LENTO = 5000


@pytest.mark.skipif(not glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"),
                    reason="Qt's GTK theme plugin libqgtk3.so is not installed (qt6-gtk-platformtheme)")
@pytest.mark.parametrize("cierre", ["Escape", "Return", "alt+F4"])
def test_la_dedicatoria_abre_otra_vez_sin_mover_el_puntero(lanzar_juego, tmp_path, cierre):
    """The dedication closed by its key, by its button's key or by the
    window manager's close (what its close box does), the gesture made again
    at once where the pointer rests opens it again: the press that opened it
    and this one, of one button at one spot, reach the game as a double
    click."""
    (tmp_path / "gtk-3.0").mkdir()
    (tmp_path / "gtk-3.0" / "settings.ini").write_text(f"[Settings]\ngtk-double-click-time={DOBLE_CLIC_LENTO}\n")
    juego = lanzar_juego(entorno={"QT_QPA_PLATFORMTHEME": "gtk3", "XDG_CONFIG_HOME": str(tmp_path)})
    puntero = []
    for vez in (1, 2):
        juego.pedir_dedicatoria()
        puntero.append(juego.xdotool("getmouselocation"))
        otra_vez = f" again once {cierre} had closed it" if vez > 1 else ""
        assert esperar_bombeando(lambda: juego.ventanas(TITULO_DEDICATORIA)), \
            f'the gesture did not open "{TITULO_DEDICATORIA}"{otra_vez}'
        assert juego.cerrar(TITULO_DEDICATORIA, cierre), f'{cierre} did not close "{TITULO_DEDICATORIA}"'
    assert puntero[0] == puntero[1], f"the pointer moved between the gestures: {puntero}"
    juego.terminar()


def test_en_el_segundo_monitor(ppp, servidor, dos_monitores, lanzar_juego):
    """At 120 dpi on two monitors, the game dragged onto the second: the
    dedication opens centred on that monitor, and the completion message
    centred over the game, not at that monitor's corner nor on the first.
    (The message opens again at every focus out of a cell of the solved
    board: this game is stopped, not ended with Terminar.)"""
    ppp(120)
    juego = lanzar_juego()
    segundo = dos_monitores["DERECHO"]
    juego.xdotool("windowmove", str(juego.id_x), str(segundo[0] + 20), "300")

    def dentro():
        x, y, ancho, alto = servidor.marco(juego.id_x)
        return x >= segundo[0] and x + ancho <= segundo[0] + segundo[2]
    assert esperar(dentro, 10), f"the game did not move onto the second monitor: {servidor.marco(juego.id_x)}"

    juego.pedir_dedicatoria()
    dialogo = centrado_sobre(servidor, TITULO_DEDICATORIA, lambda: segundo)
    cerrar_con(juego, servidor, dialogo, TITULO_DEDICATORIA, "Escape")

    # The Tab goes where the keyboard focus is: to the cell, once the game
    # and the window manager have taken in the click.
    juego.abrir_mensaje_final()
    assert esperar_bombeando(lambda: not estado(juego.boton("Resolver"), pyatspi.STATE_ENABLED), 10), \
        "the solution is not shown"
    dialogo = centrado_sobre(servidor, TITULO_MENSAJE, lambda: servidor.marco(juego.id_x))
    cerrar_con(juego, servidor, dialogo, TITULO_MENSAJE, "Return")
