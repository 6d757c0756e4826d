"""What the window manager tests read from the X server itself: windows'
frames (_NET_FRAME_EXTENTS), the pixels of a box of the screen, the hint
windows of the game, a watch on the screen's top-level windows that writes
down every one shown, hidden or destroyed however seldom the test looks, and
the two frames of the clock picture as references to tell them apart."""

import math
import subprocess

import pyatspi
from Xlib import X, XK, display, error
from Xlib.ext import xtest

from accesible import bombear, estado, extension
from captura import Captura
from espera import esperar
from jugador import ventanas_tituladas
from titulos import TITULO


def centro(caja):
    x, y, ancho, alto = caja
    return x + ancho / 2, y + alto / 2


def desvio(caja, sobre):
    """How far the centre of `caja` is from the centre of `sobre`: dx, dy."""
    (cx, cy), (sx, sy) = centro(caja), centro(sobre)
    return cx - sx, cy - sy


def centrada(caja, sobre, margen=2):
    return all(abs(d) <= margen for d in desvio(caja, sobre))


def rmse(uno, otro):
    """The root mean square difference of two pictures of the same size,
    bytes of 8-bit channels, from 0 (the same) to 1."""
    assert len(uno) == len(otro), f"pictures of {len(uno)} and {len(otro)} bytes"
    return math.sqrt(sum((a - b) ** 2 for a, b in zip(uno, otro)) / len(uno)) / 255


class Servidor:
    """A connection of the test's own to the X server of the desktop."""

    def __init__(self, escritorio):
        self.escritorio = escritorio
        self.d = display.Display(escritorio.entorno["DISPLAY"])
        self.raiz = self.d.screen().root
        pantalla = self.d.screen()
        visual = next(v for d in pantalla.allowed_depths for v in d.visuals if v.visual_id == pantalla.root_visual)
        formato = [f for f in self.d.display.info.pixmap_formats if f.depth == self.d.screen().root_depth]
        # The desktop's server: 24 bits in 32, blue first in memory.
        assert (visual.red_mask, visual.green_mask, visual.blue_mask) == (0xFF0000, 0xFF00, 0xFF) \
            and formato and formato[0].bits_per_pixel == 32 and self.d.display.info.image_byte_order == X.LSBFirst, \
            "the screen's pixels are not 32-bit BGRX"

    def cerrar(self):
        self.d.close()

    def tocar(self, tecla, milisegundos=20):
        """A press of key `tecla` (an X keysym name) and its release within
        `milisegundos`, as on-screen keyboards and macro tools give them:
        both handed to the server at once through its test extension, which
        lets the key up after that delay."""
        codigo = self.d.keysym_to_keycode(XK.string_to_keysym(tecla))
        xtest.fake_input(self.d, X.KeyPress, codigo)
        xtest.fake_input(self.d, X.KeyRelease, codigo, time=milisegundos)
        self.d.sync()

    def atomo(self, nombre):
        return self.d.intern_atom(nombre)

    def propiedad(self, ventana, nombre):
        """The values of a property of window `ventana` (its id), [] when it
        has none, None when the window is gone."""
        try:
            valor = self.d.create_resource_object("window", ventana).get_full_property(
                self.atomo(nombre), X.AnyPropertyType)
        except error.BadWindow:
            return None
        return list(valor.value) if valor is not None else []

    def pantalla(self):
        g = self.raiz.get_geometry()
        return 0, 0, g.width, g.height

    def ventana(self, ventana):
        """Window `ventana`'s own area on the screen: x, y, width, height."""
        objeto = self.d.create_resource_object("window", ventana)
        g = objeto.get_geometry()
        origen = self.raiz.translate_coords(objeto, 0, 0)
        return origen.x, origen.y, g.width, g.height

    def extensiones(self, ventana):
        """The widths of the frame the window manager gave the window (left,
        right, top, bottom), or None while it has said none."""
        valor = self.propiedad(ventana, "_NET_FRAME_EXTENTS")
        return tuple(valor) if valor and len(valor) == 4 else None

    def marco(self, ventana):
        """The window with its frame, as the player sees it on the screen."""
        x, y, ancho, alto = self.ventana(ventana)
        izquierda, derecha, arriba, abajo = self.extensiones(ventana) or (0, 0, 0, 0)
        return x - izquierda, y - arriba, ancho + izquierda + derecha, alto + arriba + abajo

    def por_titulo(self, titulo):
        """The visible windows titled exactly `titulo`, by id."""
        return ventanas_tituladas(self.escritorio, titulo)

    def es_pista(self, ventana, pid):
        """Window `ventana` is a tooltip of process `pid`."""
        tipo = self.propiedad(ventana, "_NET_WM_WINDOW_TYPE")
        return bool(tipo) and self.atomo("_NET_WM_WINDOW_TYPE_TOOLTIP") in tipo \
            and self.propiedad(ventana, "_NET_WM_PID") == [pid]

    def pistas_visibles(self, pid):
        """The tooltips of process `pid` on the screen now: top-level
        windows that no window manager frames."""
        visibles = []
        for hija in self.raiz.query_tree().children:
            try:
                if hija.get_attributes().map_state != X.IsViewable:
                    continue
            except error.BadWindow:
                continue
            if self.es_pista(hija.id, pid):
                visibles.append(hija.id)
        return visibles

    def pixeles(self, caja, ventana=None):
        """The pixels of a box of the screen (or of a window, from its own
        corner) as RGB bytes."""
        x, y, ancho, alto = caja
        dibujo = self.d.create_resource_object("window", ventana) if ventana else self.raiz
        datos = dibujo.get_image(x, y, ancho, alto, X.ZPixmap, 0xFFFFFFFF).data
        rgb = bytearray(3 * ancho * alto)
        rgb[0::3], rgb[1::3], rgb[2::3] = datos[2::4], datos[1::4], datos[0::4]
        return bytes(rgb)


class Vigia:
    """Watches the screen's top-level windows on a connection of its own:
    the server writes down for it every one shown, hidden or destroyed,
    however short its life and however seldom the test looks."""

    def __init__(self, escritorio):
        self.d = display.Display(escritorio.entorno["DISPLAY"])
        self.d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.eventos = []

    def al_dia(self):
        """Reads what the server has told so far: after a round trip, every
        event before it is in (the server answers in order). Returns how
        many events there are, a mark for the looks after it."""
        self.d.sync()
        while self.d.pending_events():
            e = self.d.next_event()
            if e.type == X.MapNotify:
                self.eventos.append(("mostrada", e.window.id, bool(e.override)))
            elif e.type in (X.UnmapNotify, X.DestroyNotify):
                self.eventos.append(("ida", e.window.id, False))
        return len(self.eventos)

    def sueltas_desde(self, marca):
        """The windows no window manager frames (tooltips, menus) shown
        since mark `marca`, in order."""
        self.al_dia()
        return [v for que, v, suelta in self.eventos[marca:] if que == "mostrada" and suelta]

    def intacta(self, ventana, marca):
        """Window `ventana` was neither hidden nor destroyed since mark
        `marca`."""
        self.al_dia()
        return not any(que == "ida" and v == ventana for que, v, _ in self.eventos[marca:])

    def cerrar(self):
        self.d.close()


class Reloj:
    """The clock picture of the pause panel and its two frames: which one the
    screen shows is told from the top third of the picture (the cat's eyes,
    which move between them; the hint comes up lower down)."""

    def __init__(self, juego, servidor, fuentes, lugares):
        self.servidor = servidor
        imagenes = [o for o in juego.objetos if o.name == "Pausa" and o.getRole() == pyatspi.ROLE_IMAGE]
        assert len(imagenes) == 2, f"{len(imagenes)} pictures named Pausa on the accessibility tree"
        visible = esperar(lambda: next((o for o in imagenes if estado(o, pyatspi.STATE_SHOWING)), None))
        assert visible, "no clock picture shows"
        self.caja = lugares.caja(visible)
        x, y, ancho, alto = self.caja
        self.ojos = x, y, ancho, round(alto / 3)
        # The two frames as the game draws them: stretched to the picture.
        self.referencias = {n: subprocess.run(
            ["convert", f"{fuentes}/resources/reloj{n}.bmp", "-resize", f"{ancho}x{alto}!",
             "-crop", f"{ancho}x{self.ojos[3]}+0+0", "+repage", "-depth", "8", "rgb:-"],
            capture_output=True, check=True, timeout=30).stdout for n in (1, 2)}

    def cuadro(self):
        """The frame that shows: 1 or 2, the one the screen is nearer to, or
        0 when it is like neither (covered, not drawn yet)."""
        vista = Captura.de_pantalla(self.servidor, self.ojos).datos
        distancias = {n: rmse(vista, r) for n, r in self.referencias.items()}
        cerca = min(distancias, key=distancias.get)
        return cerca if distancias[cerca] < 0.1 else 0

    def punto_bajo(self):
        """A point low on the picture, below the eyes, where the pointer
        rests: the hint comes up below it, clear of them."""
        x, y, ancho, alto = self.caja
        return x + ancho // 2, y + alto * 3 // 4


def ppp_de_la_ventana(servidor, ventana):
    """The density the game's window is drawn at, from its width on the X
    server: designed 600 units wide at 120 dots per inch."""
    return servidor.ventana(ventana)[2] * 120 / 600


class Lugares:
    """The game's places on the screen, as the accessibility tree gives
    them: in the screen's pixels at every density."""

    def __init__(self, juego, servidor):
        self.juego, self.servidor = juego, servidor
        ventanas = esperar(lambda: servidor.por_titulo(TITULO))
        assert ventanas, "the game's window is not on the X server"
        self.ventana = ventanas[0]

    def caja(self, objeto):
        return extension(objeto)

    def punto(self, objeto):
        x, y, ancho, alto = self.caja(objeto)
        return x + ancho // 2, y + alto // 2

    def apartado(self):
        """The spot of the bare window farthest from every control that
        shows: where the pointer rests, clear of every hint, while the
        player looks on."""
        x, y, ancho, alto = self.caja(self.juego.ventana)
        cajas = [self.caja(o) for o in self.juego.objetos[1:] if estado(o, pyatspi.STATE_SHOWING)]

        def holgura(p):
            px, py = p
            return min(max(cx - px, 0, px - (cx + cw)) ** 2 + max(cy - py, 0, py - (cy + ch)) ** 2
                       for cx, cy, cw, ch in cajas)
        return max(((i, j) for i in range(x + 4, x + ancho - 4, 4) for j in range(y + 4, y + alto - 4, 4)),
                   key=holgura)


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
