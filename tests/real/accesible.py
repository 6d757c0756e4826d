"""The running game as a screen reader sees it: found on the AT-SPI bus by
its process, its controls by role and accessible name, their places from
their extents; and the keyboard and mouse of the X server, through xdotool.
Imported once the test's buses exist: pyatspi connects when imported."""

import collections
import re
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

from espera import esperar  # noqa: E402
from jugador import Jugador, con_teclas  # noqa: E402
from titulos import TITULO, TITULO_MENSAJE  # noqa: E402

CASILLA = re.compile(r"Fila ([1-9]), columna ([1-9])")

Caja = collections.namedtuple("Caja", "x y ancho alto")


def extension(objeto):
    """Where the tree places the object: its extents, in the screen's pixels
    under X, from the corner of its window's client area under Wayland."""
    e = objeto.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Caja(e.x, e.y, e.width, e.height)


def bombear():
    """Runs the pending GLib callbacks: the accessibility events."""
    contexto = GLib.MainContext.default()
    while contexto.pending():
        contexto.iteration(False)


def esperar_bombeando(condicion, limite=20.0):
    def con_eventos():
        bombear()
        return condicion()
    return esperar(con_eventos, limite)


def sigue(condicion, segundos):
    """True if condicion holds at every look for `segundos` seconds, the
    accessibility events taken in between: what must not happen is watched
    for a while."""
    fin = time.monotonic() + segundos
    while time.monotonic() < fin:
        bombear()
        if not condicion():
            return False
        time.sleep(0.05)
    bombear()
    return bool(condicion())


def estado(objeto, *estados):
    conjunto = objeto.getState()
    return all(conjunto.contains(e) for e in estados)


def texto(objeto):
    return objeto.queryText().getText(0, -1)


def todos(objeto):
    """The object and all its descendants, depth first."""
    lista = [objeto]
    for i in range(objeto.childCount):
        hijo = objeto.getChildAtIndex(i)
        if hijo is not None:
            lista.extend(todos(hijo))
    return lista


class Eventos:
    """Counts the accessibility events of some types, by the name of the
    object they come from, while it is open."""

    def __init__(self, *tipos):
        self.tipos = tipos
        self.cuenta = {}

    def _llega(self, evento):
        nombre = evento.source.name if evento.source is not None else ""
        self.cuenta.setdefault(nombre, []).append((evento.type, evento.detail1))

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self._llega, *self.tipos)
        return self

    def valores(self, nombre):
        """The new values (detail1) the events of one object brought."""
        return [valor for _, valor in self.cuenta.get(nombre, [])]

    def cambios(self, nombre, inicial):
        """How many times the events of one object changed its value,
        starting from `inicial`: an event repeating the value is no change."""
        cuenta, antes = 0, inicial
        for valor in self.valores(nombre):
            cuenta += valor != antes
            antes = valor
        return cuenta

    def __exit__(self, *_):
        bombear()
        pyatspi.Registry.deregisterEventListener(self._llega, *self.tipos)


class Juego(Jugador):
    """The game as a screen reader finds it: its main window and its 81
    cells on the accessibility tree, clicked where their extents say."""

    # The game's main window on the X server, once it has the focus.
    id_x = None

    def __init__(self, proceso, escritorio):
        super().__init__(proceso, escritorio)
        hallada = esperar(self._buscar, 30, 0.2)
        assert hallada, f'the game showed no window "{TITULO}" on the accessibility bus'
        self.app, self.ventana = hallada
        self.objetos = todos(self.ventana)
        self.casillas = {}
        for objeto in self.objetos:
            m = CASILLA.fullmatch(objeto.name or "")
            if m:
                self.casillas[int(m.group(1)), int(m.group(2))] = objeto
        assert len(self.casillas) == 81, f"{len(self.casillas)} cells on the accessibility tree"
        self.activar()

    def _buscar(self):
        escritorio = pyatspi.Registry.getDesktop(0)
        for i in range(escritorio.childCount):
            app = escritorio.getChildAtIndex(i)
            if app is None or app.get_process_id() != self.proceso.pid:
                continue
            for j in range(app.childCount):
                ventana = app.getChildAtIndex(j)
                if ventana is not None and ventana.name == TITULO and estado(ventana, pyatspi.STATE_SHOWING):
                    return app, ventana
        return None

    # ------------------------------------------------------------ reading

    def control(self, nombre, rol):
        hallados = [o for o in self.objetos if o.name == nombre and o.getRole() == rol]
        assert len(hallados) == 1, f'{len(hallados)} controls "{nombre}" with role {rol}'
        return hallados[0]

    def boton(self, nombre):
        return self.control(nombre, pyatspi.ROLE_PUSH_BUTTON)

    def casilla(self, fila, columna):
        return self.casillas[fila, columna]

    def abiertas(self):
        """The cells the player may write in, row by row."""
        return [c for _, c in sorted(self.casillas.items()) if estado(c, pyatspi.STATE_EDITABLE)]

    def textos(self):
        return {rc: texto(c) for rc, c in self.casillas.items()}

    def enfocada(self, objeto):
        """The control has the focus in the game, and the game's window the
        X server's keyboard (under X)."""
        return estado(objeto, pyatspi.STATE_FOCUSED) and (
            self.id_x is None or self.xdotool("getwindowfocus") == str(self.id_x))

    def mensaje_final(self):
        """The completion message box as the accessibility tree shows it, a
        top-level object of the game, or None while it is not showing."""
        for i in range(self.app.childCount):
            objeto = self.app.getChildAtIndex(i)
            if (objeto is not None and objeto.name == TITULO_MENSAJE
                    and objeto.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                    and estado(objeto, pyatspi.STATE_SHOWING)):
                return objeto
        return None

    def esperar(self, condicion, limite=None):
        return esperar_bombeando(condicion, self.PLAZO if limite is None else limite)

    # ------------------------------------------------------- the player

    def cerrar(self, titulo, tecla):
        """Closes the window titled `titulo` with a key, as a keyboard player
        does: the window takes the keyboard focus itself, or it is given to it
        as a window manager would. True once it has gone."""
        hallada = self.esperar(lambda: self.ventanas(titulo))
        assert hallada, f'no window "{titulo}" to close'
        if not self.esperar(lambda: self.xdotool("getwindowfocus") == str(hallada[0]), 3):
            self.xdotool("windowfocus", "--sync", str(hallada[0]))
        self.xdotool("key", tecla)
        return self.esperar(lambda: not self.ventanas(titulo)
                            and (titulo != TITULO_MENSAJE or self.mensaje_final() is None))

    def activar(self):
        """Gives the game's window the keyboard focus, as a click on it would."""
        # On a loaded machine the window may reach the X server a good while
        # after the tree shows it.
        ventana = esperar(lambda: self.ventanas(TITULO), 60)
        assert ventana, "the game's window is not on the X server"
        ventana = str(ventana[0])
        if self.escritorio.gestor is not None:
            self.xdotool("windowactivate", "--sync", ventana)
        else:
            # No window manager to ask: the focus is set as one would set it.
            self.xdotool("windowfocus", "--sync", ventana)
        assert esperar(lambda: self.xdotool("getwindowfocus") == ventana), "the window took no focus"
        self.id_x = int(ventana)

    def punto(self, objeto):
        """The centre of a control on the screen."""
        x, y, ancho, alto = extension(objeto)
        return x + ancho // 2, y + alto // 2

    def apartado(self):
        """The spot of the bare window farthest from every control that
        shows: where the pointer rests, clear of every hint, while the
        player looks on."""
        x, y, ancho, alto = extension(self.ventana)
        cajas = [extension(o) for o in self.objetos[1:] if estado(o, pyatspi.STATE_SHOWING)]

        def holgura(p):
            px, py = p
            return min(max(cx - px, 0, px - (cx + cw)) ** 2 + max(cy - py, 0, py - (cy + ch)) ** 2
                       for cx, cy, cw, ch in cajas)
        return max(((i, j) for i in range(x + 4, x + ancho - 4, 4) for j in range(y + 4, y + alto - 4, 4)),
                   key=holgura)

    def clic(self, objeto, boton=1, teclas=()):
        x, y = self.punto(objeto)
        # mousemove --sync waits for the pointer to move: 15 s when it is
        # already there, and a click where the pointer rests has no need to
        # move it, with keys held or not: a hand clicking again where it
        # rests does not move either. The keys, the move and the click are
        # made in one go.
        donde = dict(linea.split("=") for linea in self.xdotool("getmouselocation", "--shell").splitlines())
        mover = ["mousemove", "--sync", str(x), str(y)]
        if [donde.get("X"), donde.get("Y")] == [str(x), str(y)]:
            mover = []
        self.xdotool(*con_teclas(teclas, [*mover, "click", str(boton)]))

    def enfocar(self, objeto):
        """Moves the focus to a control as a screen reader does."""
        objeto.queryComponent().grabFocus()
        assert esperar(lambda: estado(objeto, pyatspi.STATE_FOCUSED)), f'"{objeto.name}" took no focus'

    def escribir(self, objeto, caracteres):
        self.clic(objeto)
        assert esperar(lambda: estado(objeto, pyatspi.STATE_FOCUSED)), f'"{objeto.name}" took no focus'
        self.xdotool("type", "--delay", "50", caracteres)
        assert esperar(lambda: texto(objeto) == caracteres), f'"{objeto.name}" does not show {caracteres}'

    def mantener(self, tecla, segundos):
        """Holds a key down for a while: the X server repeats it itself, at
        its own rate, as a real keyboard held down does."""
        self.escritorio.salida(["xset", "r", "on"])
        self.escritorio.salida(["xset", "r", "rate", "250", "30"])
        self.xdotool("keydown", tecla)
        fin = time.monotonic() + segundos
        while time.monotonic() < fin:
            bombear()
            time.sleep(0.01)
        self.xdotool("keyup", tecla)


# ------------------------------------------------------------------ focus

def enfocado(juego):
    """The object with the keyboard focus: in the main window, else in
    another top-level object of the game (a message box)."""
    for objeto in juego.objetos:
        if estado(objeto, pyatspi.STATE_FOCUSED, pyatspi.STATE_FOCUSABLE):
            return objeto
    for i in range(juego.app.childCount):
        arriba = juego.app.getChildAtIndex(i)
        if arriba is None or arriba == juego.ventana:
            continue
        for objeto in todos(arriba):
            if estado(objeto, pyatspi.STATE_FOCUSED, pyatspi.STATE_FOCUSABLE):
                return objeto
    return None


def nombre_enfocado(juego):
    objeto = enfocado(juego)
    return objeto.name if objeto is not None else None


def esperar_foco(juego, nombre, limite=20.0):
    """True once the focus is on the object named `nombre`."""
    return bool(esperar_bombeando(lambda: nombre_enfocado(juego) == nombre, limite))


def nombre_casilla(fila, columna):
    return f"Fila {fila}, columna {columna}"


# --------------------------------------------------------------- actions

def accion(objeto, nombre="press"):
    """The index of an action of the object, or None."""
    acciones = objeto.queryAction()
    for i in range(acciones.nActions):
        if acciones.getName(i).lower() == nombre:
            return i
    return None


def pulsar(objeto):
    """Presses a button through its action, as a screen reader does."""
    i = accion(objeto)
    assert i is not None, f'"{objeto.name}" has no press action'
    objeto.queryAction().doAction(i)


class Llamada:
    """An AT-SPI method call that does not wait for its reply: the game may
    open a modal message box while handling it, and answer once it closes."""

    _bus = None

    def __init__(self, objeto, interfaz, metodo):
        self.respuesta = None
        self.bus().call(objeto.app.bus_name, objeto.path, f"org.a11y.atspi.{interfaz}", metodo, None, None,
                        Gio.DBusCallFlags.NO_AUTO_START, 120000, None, self._fin, None)

    @classmethod
    def bus(cls):
        """A connection of our own to the accessibility bus, found as
        libatspi finds it: through org.a11y.Bus on the session bus."""
        if cls._bus is None:
            sesion = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            direccion = sesion.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                         GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 30000,
                                         None).unpack()[0]
            cls._bus = Gio.DBusConnection.new_for_address_sync(
                direccion,
                Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
                None, None)
        return cls._bus

    def _fin(self, bus, resultado, _datos):
        try:
            self.respuesta = bus.call_finish(resultado)
        except GLib.Error as error:
            self.respuesta = error

    def contestada(self):
        bombear()
        return self.respuesta is not None
