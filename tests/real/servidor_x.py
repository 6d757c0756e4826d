"""What the tests read from the X server itself, on a connection of their
own: windows' places and frames (_NET_FRAME_EXTENTS), the pixels of a box
of the screen or of a window, the hint windows of the game, keys tapped
through the test extension, and a watch on the screen's top-level windows
that writes down every one shown, hidden or destroyed however seldom the
test looks."""

from Xlib import X, XK, display, error
from Xlib.ext import xtest

from jugador import ventanas_tituladas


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


def ppp_de_la_ventana(servidor, ventana):
    """The density the game's window is drawn at, from its width on the X
    server: designed 600 units wide at 120 dots per inch."""
    return servidor.ventana(ventana)[2] * 120 / 600
