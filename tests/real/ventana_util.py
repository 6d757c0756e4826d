"""What the window tests share: the keyboard focus wherever it is, buttons
pressed through their action, and an AT-SPI call that does not wait for
its reply."""

from gi.repository import Gio, GLib
import pyatspi

from accesible import bombear, esperar_bombeando, estado, todos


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
