"""The game under Wayland: weston nested in the test's Xvfb as one X window,
the game on Qt's wayland platform, and its windows found on screenshots of
weston's window by the title bars the game draws itself.

No window of the game is an X window: xdotool drives weston's window, which
passes the pointer and the keys on, and the screenshots show the windows
where weston placed them. The accessibility tree still reaches the game
through the session bus, but under Wayland a window does not know where it
is: the extents of its controls count from the top left corner of its
client area. The client area is found on the screenshot and the two added."""

import collections
import os
import re
import time

import pyatspi

from accesible import Juego, extension, esperar_bombeando
from captura import Captura
from escritorio import acabar
import espera
from espera import esperar
from jugador import con_teclas
from titulos import TITULO

# How long a window may take to appear, go or move on a busy machine.
PLAZO = 30
# How long weston may take to start and draw its desktop on a busy machine.
PLAZO_DE_ARRANQUE = 180

# weston's background: one flat colour that no window of the game has, so
# that whatever is not of that colour is a window.
FONDO = (20, 64, 96)

# Two colours differ when a channel differs by more than this: the
# antialiased edge of a glyph is not a glyph.
DIFERENCIA = 40


def esperar_quieto(leer, vale=lambda valor: True, parar=lambda: False):
    """What `leer` reads once it has settled (espera.esperar_quieto): a
    window that weston has placed (or moved) and left there, within PLAZO."""
    return espera.esperar_quieto(leer, vale, PLAZO, 0.3, parar=parar)


def distintos(a, b):
    return any(abs(x - y) > DIFERENCIA for x, y in zip(a, b))


class CapturaDeWeston(Captura):
    """A screenshot of weston's window, with what tells the windows on it
    apart from weston's background."""

    def contorno(self):
        """Whatever is drawn besides weston's background, as one rectangle
        (left, top, width, height), or None on a bare desktop. Rows and
        columns with fewer than 40 such pixels are left out: weston's pointer
        is smaller than that."""
        fondo = bytes(FONDO)
        filas, columnas = [], collections.Counter()
        for y in range(self.alto):
            fila = self.datos[3 * y * self.ancho:3 * (y + 1) * self.ancho]
            if fila == fondo * self.ancho:
                continue
            ocupadas = [x for x in range(self.ancho) if fila[3 * x:3 * x + 3] != fondo]
            if len(ocupadas) >= 40:
                filas.append(y)
            columnas.update(ocupadas)
        xs = sorted(x for x, n in columnas.items() if n >= 40)
        if not filas or not xs:
            return None
        return xs[0], filas[0], xs[-1] - xs[0] + 1, filas[-1] - filas[0] + 1

    def rectangulos(self, color, ancho, alto):
        """The places (left, top) of the rectangles `ancho` x `alto` whose
        outline is drawn whole in `color`: windows whose frame nothing hides."""
        linea = bytes(color) * ancho
        hallados = []
        for y in range(self.alto - alto + 1):
            fila = self.datos[3 * y * self.ancho:3 * (y + 1) * self.ancho]
            i = fila.find(linea)
            while i >= 0:
                if i % 3 == 0:
                    x = i // 3
                    abajo = self.datos[3 * ((y + alto - 1) * self.ancho + x):][:3 * ancho]
                    if abajo == linea and all(self.pixel(x, y + j) == color and self.pixel(x + ancho - 1, y + j) == color
                                              for j in range(alto)):
                        hallados.append((x, y))
                i = fila.find(linea, i + 1)
        return hallados

    def glifos(self, x0, y0, x1, y1, fondo, mirar=lambda x, y: True):
        """What is drawn on `fondo` in the rectangle x0,y0 to x1,y1 (of its
        pixels those `mirar` accepts): one (left, top, width, height) for each
        run of columns holding pixels clearly unlike `fondo`, a single clear
        column inside a run joining its two sides, from left to right."""
        columnas = []
        for x in range(x0, x1):
            ys = [y for y in range(y0, y1) if mirar(x, y) and distintos(self.pixel(x, y), fondo)]
            columnas.append((x, ys[0], ys[-1]) if ys else None)
        hallados, x = [], 0
        while x < len(columnas):
            if columnas[x] is None:
                x += 1
                continue
            izquierda, arriba, abajo = x, columnas[x][1], columnas[x][2]
            derecha = x
            while x < len(columnas) and (columnas[x] is not None
                                         or (x + 1 < len(columnas) and columnas[x + 1] is not None)):
                if columnas[x] is not None:
                    arriba, abajo, derecha = min(arriba, columnas[x][1]), max(abajo, columnas[x][2]), x
                x += 1
            hallados.append((x0 + izquierda, arriba, derecha - izquierda + 1, abajo - arriba + 1))
        return hallados


class Weston:
    """weston in one X window at the top left corner of the Xvfb, with the
    desktop shell on a flat background and nothing else: no panel, no
    animations, no screen lock, no XWayland (the game cannot fall back to X
    through it), no on-screen keyboard; its socket in a runtime folder of
    its own."""

    SOCKET = "sodoku-wayland"

    def __init__(self, escritorio, ancho=1000, alto=740):
        self.escritorio = escritorio
        self.ancho, self.alto = ancho, alto
        self.runtime = escritorio.carpeta / "runtime"
        self.runtime.mkdir(mode=0o700, exist_ok=True)
        ini = escritorio.carpeta / "weston.ini"
        ini.write_text("[core]\nidle-time=0\n\n[shell]\n"
                       "background-color=0xff%02x%02x%02x\n" % FONDO
                       + "panel-position=none\nlocking=false\nanimation=none\nclose-animation=none\n"
                         "startup-animation=none\nfocus-animation=none\n\n[input-method]\npath=\n")
        # weston draws the pointer where X has it, and the background is looked
        # for at the middle of its window: the pointer waits in the far corner
        # of the Xvfb, outside it.
        self.xdotool("mousemove", "1279", "1023")
        self.proceso = escritorio.lanzar(
            # Drawn by pixman, like the game's windows: no GL, and no shaders
            # for llvmpipe to compile while the machine is busy.
            "weston", ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={self.SOCKET}",
                       f"--width={ancho}", f"--height={alto}", "--idle-time=0", "-c", str(ini),
                       f"--log={escritorio.carpeta / 'weston-registro.log'}"],
            entorno={"XDG_RUNTIME_DIR": str(self.runtime)})
        socket = self.runtime / self.SOCKET
        # weston's X window, by its class: it sets no WM_NAME to find.
        registro = f"see {escritorio.carpeta}/weston-registro.log"
        # A weston that ended is a failure at once; a slow one is waited for.
        self.ventana = esperar(lambda: self.proceso.poll() is not None or socket.is_socket() and self.xdotool(
            "search", "--onlyvisible", "--class", "^Weston Compositor$").split()[0], PLAZO_DE_ARRANQUE)
        assert self.proceso.poll() is None, f"weston ended with code {self.proceso.returncode} ({registro})"
        assert self.ventana, f"weston showed no window within {PLAZO_DE_ARRANQUE} s ({registro})"
        centro = (ancho // 2, alto // 2)
        assert esperar(lambda: self.proceso.poll() is not None or self.captura().pixel(*centro) == FONDO,
                       PLAZO_DE_ARRANQUE, 0.5) and self.proceso.poll() is None, \
            f"weston's desktop shell drew no background within {PLAZO_DE_ARRANQUE} s ({registro})"

    def entorno(self):
        """What the game's environment needs to reach weston and only it."""
        return {"XDG_RUNTIME_DIR": str(self.runtime), "WAYLAND_DISPLAY": self.SOCKET, "QT_QPA_PLATFORM": "wayland",
                "DISPLAY": "", "XDG_CURRENT_DESKTOP": "", "DESKTOP_SESSION": ""}

    def xdotool(self, *argumentos):
        return self.escritorio.salida(["xdotool", *argumentos]).strip()

    def captura(self, guardar=None):
        captura = CapturaDeWeston.de_ventana(self.escritorio, self.ventana)
        assert (captura.ancho, captura.alto) == (self.ancho, self.alto), "a screenshot of weston's window failed"
        if guardar:
            captura.guardar(self.escritorio.carpeta / f"{guardar}.png")
        return captura

    def mover(self, x, y):
        self.xdotool("mousemove", "--window", self.ventana, str(x), str(y))

    def clic(self, x, y, boton=1, veces=1, teclas=()):
        self.xdotool(*con_teclas(teclas, ["mousemove", "--window", self.ventana, str(x), str(y),
                                          "click", "--repeat", str(veces), "--delay", "120", str(boton)]))

    def arrastrar(self, x, y, dx, dy):
        """Drags with the left button from x,y by dx,dy in steps, with pauses
        between the press, the moves and the release: weston moves a window
        only once the game has asked it to, after the press."""
        self.mover(x, y)
        self.xdotool("mousedown", "1")
        time.sleep(0.5)
        for i in range(1, 5):
            self.mover(x + dx * i // 4, y + dy * i // 4)
            time.sleep(0.25)
        self.xdotool("mouseup", "1")

    def cerrar(self):
        acabar(self.proceso)


Lugar = collections.namedtuple("Lugar", "x y ancho alto")


def _marcado(captura, x, y, fondo):
    """Whether the 2x2 pixels from x,y hold something drawn on `fondo`."""
    return any(distintos(captura.pixel(x + i, y + j), fondo) for i in (0, 1) for j in (0, 1))


def forma(captura, glifo, fondo):
    """What a glyph of a title bar looks like: "cruz" (a close X: its
    corners and its centre drawn, the middle of its sides bare), "cuadro" (a
    maximise square: corners and sides drawn, the centre bare), "raya" (a
    minimise line: wide and at most 3 px high), "puntos" (a dot, of the three
    a title cut short ends in) or "letra" (anything else: the title, the
    icon)."""
    x, y, ancho, alto = glifo
    if alto <= 3:
        return "raya" if ancho >= 8 else "puntos"
    if not (8 <= ancho <= 16 and 8 <= alto <= 16 and abs(ancho - alto) <= 2):
        return "letra"
    derecha, abajo, cx, cy = x + ancho - 2, y + alto - 2, x + ancho // 2 - 1, y + alto // 2 - 1
    esquinas = all(_marcado(captura, a, b, fondo) for a in (x, derecha) for b in (y, abajo))
    lados = [distintos(captura.pixel(cx, y), fondo), distintos(captura.pixel(x, cy), fondo),
             distintos(captura.pixel(cx + 1, y + alto - 1), fondo), distintos(captura.pixel(x + ancho - 1, cy + 1), fondo)]
    centro = _marcado(captura, cx, cy, fondo)
    if esquinas and centro and not any(lados):
        return "cruz"
    if esquinas and all(lados) and not centro:
        return "cuadro"
    return "letra"


class Barra:
    """The title bar of the window at `lugar` on a screenshot, its border
    `borde` px wide and the bar `alto` px high with the top border: its fill
    (the commonest colour inside its border), and the glyphs drawn on it from
    left to right, each with its shape. The pixels inside `tapada` (a Lugar)
    are left out: a dialog in front of the bar may hide them."""

    def __init__(self, captura, lugar, borde, alto, tapada=None):
        self.captura, self.lugar, self.borde = captura, lugar, borde
        arriba, abajo = lugar.y + borde, lugar.y + alto
        izquierda, derecha = lugar.x + borde, lugar.x + lugar.ancho - borde

        def mirar(x, y):
            return tapada is None or not (tapada.x <= x < tapada.x + tapada.ancho
                                          and tapada.y <= y < tapada.y + tapada.alto)

        pixeles = [(x, y) for y in range(arriba, abajo) for x in range(izquierda, derecha) if mirar(x, y)]
        self.relleno = collections.Counter(captura.pixel(x, y) for x, y in pixeles).most_common(1)[0][0]
        self.glifos = captura.glifos(izquierda, arriba, derecha, abajo, self.relleno, mirar)
        self.formas = [forma(captura, g, self.relleno) for g in self.glifos]
        # Pixels of another colour than the fill outside the glyphs (and the
        # faint edges of their antialiasing): a bar drawn in two looks, or
        # part of another window.
        dentro = {(x, y) for gx, gy, ga, gl in self.glifos
                  for x in range(gx - 2, gx + ga + 2) for y in range(gy - 2, gy + gl + 2)}
        self.mezcla = sum(1 for p in pixeles if p not in dentro and captura.pixel(*p) != self.relleno)

    def aspecto(self, fondo_ventana):
        """"activa" when the bar is filled in one colour darker than the
        window's own background, "inactiva" when in that background itself,
        "mezcla" otherwise."""
        if self.mezcla:
            return "mezcla"
        if self.relleno == fondo_ventana:
            return "inactiva"
        return "activa" if sum(self.relleno) < sum(fondo_ventana) else "mezcla"

    def describir(self):
        return "; ".join(f"{f} {g[2]}x{g[3]} at {g[0] - self.lugar.x},{g[1] - self.lugar.y}"
                         for g, f in zip(self.glifos, self.formas))

    @staticmethod
    def centro(glifo):
        return glifo[0] + glifo[2] // 2, glifo[1] + glifo[3] // 2


class JuegoWayland(Juego):
    """The game on weston, as the accessibility tree shows it, with its
    windows found on weston's screenshots: `lugar` is the main window's
    surface there (title bar and border included), found when it first
    appears alone on the desktop."""

    PLAZO = PLAZO

    def __init__(self, proceso, escritorio, weston):
        self.weston = weston
        # WAYLAND_DEBUG writes every request the game makes to the compositor
        # to its error output: the titles of its windows, any request to
        # maximise one, the pointer events it gets.
        self.registro = os.readlink(f"/proc/{proceso.pid}/fd/2")
        super().__init__(proceso, escritorio)

    def leer_registro(self):
        with open(self.registro, errors="replace") as f:
            return f.read()

    def titulos(self, titulo):
        """How many times the game named a window `titulo`."""
        return self.leer_registro().count(f'set_title("{titulo}")')

    def maximizaciones(self):
        return len(re.findall(r"xdg_toplevel@\d+\.set_maximized\(", self.leer_registro()))

    def botones(self):
        """How many presses and releases of a pointer button the game got."""
        return len(re.findall(r"wl_pointer@\d+\.button\(", self.leer_registro()))

    def con_el_teclado(self):
        """The title of the game's window that has weston's keyboard, as
        weston told the game; None while none has it. Wayland numbers its
        objects afresh as they go, so the log is read in order."""
        superficies, de_ventana, titulos, foco = {}, {}, {}, None
        for linea in self.leer_registro().splitlines():
            if m := re.search(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", linea):
                superficies[m[1]] = m[2]
            elif m := re.search(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", linea):
                de_ventana[m[2]] = superficies.get(m[1])
            elif m := re.search(r'xdg_toplevel@(\d+)\.set_title\("(.*)"\)', linea):
                titulos[de_ventana.get(m[1])] = m[2]
            elif m := re.search(r"wl_keyboard@\d+\.enter\(\d+, wl_surface@(\d+)", linea):
                foco = m[1]
            elif re.search(r"wl_keyboard@\d+\.leave\(", linea):
                foco = None
        return titulos.get(foco)

    def eventos_de_puntero(self):
        return len(re.findall(r"wl_pointer@\d+\.(?:enter|motion)\(", self.leer_registro()))

    # ------------------------------------------------------------ windows

    def sola(self, captura):
        """The one window drawn on the desktop, or None."""
        contorno = captura.contorno()
        return Lugar(*contorno) if contorno else None

    def activar(self):
        """Waits until weston shows the main window alone and steady, and
        measures its frame: the accessibility tree gives the size of its
        client area, the screenshot its surface; then brings the pointer into
        the game. weston gives a new window the focus itself."""
        self.lugar, _ = esperar_quieto(lambda: self.sola(self.weston.captura()) if self.titulos(TITULO) else None,
                                       parar=lambda: not self.vivo())
        assert self.vivo(), f"the game ended before showing its window: {self.como_termino()}"
        assert self.lugar, f"no window of the game on weston within {PLAZO} s"
        _, _, ancho, alto = extension(self.ventana)
        self.cliente = (ancho, alto)
        self.borde = (self.lugar.ancho - ancho) // 2
        self.alto_barra = self.lugar.alto - alto - self.borde
        captura = self.weston.captura()
        self.color_borde = captura.pixel(self.lugar.x, self.lugar.y + self.lugar.alto // 2)
        self.fondo = self.fondo_de_ventana(captura)
        self.puntero_dentro()

    def origen(self):
        """Where the main window's client area starts on the desktop."""
        return self.lugar.x + self.borde, self.lugar.y + self.alto_barra

    def fondo_de_ventana(self, captura):
        x, y = self.origen()
        return captura.mayoritario((x, y, *self.cliente))

    def puntero_dentro(self):
        """Brings the pointer over the main window's client area and waits
        until the game has seen it there. The pointer first leaves weston's
        window and comes back, so that weston takes its place afresh; tried
        again every 5 s: now and then weston starts with its pointer in a
        corner and does not follow the first moves."""
        x, y = self.origen()
        fin = time.monotonic() + PLAZO
        while time.monotonic() < fin:
            antes = self.eventos_de_puntero()
            self.weston.mover(self.weston.ancho + 10, self.weston.alto + 10)
            self.weston.mover(x + self.cliente[0] // 2, y + self.cliente[1] - 10)
            if esperar(lambda: self.eventos_de_puntero() > antes, 5):
                return
        raise AssertionError(f"the game saw no pointer within {PLAZO} s")

    def apartar(self):
        """Leaves the pointer in the corner of the desktop farthest from the
        main window, where weston's cursor hides no title bar."""
        cx, cy = self.lugar.x + self.lugar.ancho // 2, self.lugar.y + self.lugar.alto // 2
        self.weston.mover(5 if cx > self.weston.ancho // 2 else self.weston.ancho - 5,
                          5 if cy > self.weston.alto // 2 else self.weston.alto - 5)

    def barra(self, captura, lugar=None, tapada=None):
        return Barra(captura, lugar or self.lugar, self.borde, self.alto_barra, tapada)

    def principal_sola(self, captura):
        """Whether the screenshot shows the main window alone where it was,
        at its size."""
        return self.sola(captura) == self.lugar \
            and self.lugar[:2] in captura.rectangulos(self.color_borde, self.lugar.ancho, self.lugar.alto)

    def dialogo(self, titulo):
        """The dialog `titulo` once the accessibility tree shows it."""
        def buscar():
            for i in range(self.app.childCount):
                ventana = self.app.getChildAtIndex(i)
                if ventana is not None and ventana.name == titulo and estado_mostrado(ventana):
                    return ventana
            return None
        return esperar_bombeando(buscar, PLAZO)

    def lugar_de(self, captura, dialogo):
        """The surface of a dialog on the screenshot: the rectangle of its
        size, client area and frame, outlined in the border's colour, that
        is not the main window; None unless there is exactly one."""
        _, _, ancho, alto = extension(dialogo)
        ancho, alto = ancho + 2 * self.borde, alto + self.alto_barra + self.borde
        hallados = [Lugar(x, y, ancho, alto) for x, y in captura.rectangulos(self.color_borde, ancho, alto)
                    if (x, y, ancho, alto) != tuple(self.lugar)]
        return hallados[0] if len(hallados) == 1 else None

    # ------------------------------------------------------- the player

    def punto(self, objeto, lugar=None):
        """The centre of a control on the desktop: its extents count from the
        client area of its window, at `lugar` (the main window unless given)."""
        lugar = lugar or self.lugar
        x, y, ancho, alto = extension(objeto)
        return lugar.x + self.borde + x + ancho // 2, lugar.y + self.alto_barra + y + alto // 2

    def clic(self, objeto, boton=1, teclas=()):
        self.weston.clic(*self.punto(objeto), boton=boton, teclas=teclas)

    def cerrar(self, titulo, tecla):
        """Closes the dialog `titulo` with a key: true once the tree no
        longer shows it and the main window stands alone where it was."""
        dialogo = self.dialogo(titulo)
        assert dialogo, f'no window "{titulo}" to close'
        self.xdotool("key", tecla)
        return esperar(lambda: not estado_mostrado(dialogo), PLAZO) \
            and esperar(lambda: self.principal_sola(self.weston.captura()), PLAZO, 0.3)

    def como_termino(self, codigo=None):
        """How the game ended, for a message: its exit code, the error the
        compositor sent it if any, and its last words."""
        codigo = self.proceso.wait(10) if codigo is None else codigo
        lineas = [l for l in self.leer_registro().splitlines()
                  if "wl_display@1.error(" in l or not l.startswith("[")]
        return f"exit code {codigo}: {' '.join(lineas[-3:])}"


def estado_mostrado(objeto):
    return objeto.getState().contains(pyatspi.STATE_SHOWING)
