"""Accessibility client for tests/accesible_real.sh.

Usage: /usr/bin/python3 tests/accesible_real.py lector|teclado|partida GAME_PID

Plays one part against a running game that shows its window on $DISPLAY and
is registered on the AT-SPI bus of the session bus $DBUS_SESSION_BUS_ADDRESS.
Reads the game through pyatspi, the way a screen reader does, and types with
xdotool. Prints "ok - ..." and "not ok - ..." lines and "# ..." notes. A part
that succeeds ends with "Terminar" pressed; the caller checks the exit code.
Exits with 1 when a check failed.
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

TITULO = "Sudoku (por Quelmo)"
TITULO_MENSAJE = "Sodoku"
RELOJ = re.compile(r"^\d\d h : \d\d m : \d\d s$")
DIGITO = re.compile(r"^[1-9]$")

parte = ""
fallos = 0


class Fallo(Exception):
    """A check failed that the rest of the part depends on."""


def ok(mensaje):
    print(f"ok - {parte}: {mensaje}", flush=True)


def no_ok(mensaje):
    global fallos
    fallos += 1
    print(f"not ok - {parte}: {mensaje}", flush=True)


def nota(mensaje):
    print(f"# {parte}: {mensaje}", flush=True)


def comprobar(cumple, si, no):
    """Prints ok with `si` or not ok with `no`; returns the outcome."""
    if cumple:
        ok(si)
    else:
        no_ok(no)
    return bool(cumple)


def exigir(cumple, si, no):
    """Like comprobar, but a failure ends the part."""
    if not comprobar(cumple, si, no):
        raise Fallo(no)


def fallar(mensaje):
    """A failed check that ends the part."""
    no_ok(mensaje)
    raise Fallo(mensaje)


# ------------------------------------------------------------- waiting

def bombear():
    """Runs the pending GLib callbacks (replies of asynchronous D-Bus calls)."""
    contexto = GLib.MainContext.default()
    while contexto.pending():
        contexto.iteration(False)


def esperar(condicion, limite=3.0, paso=0.05):
    """Calls condicion every `paso` seconds until it gives a true value, at
    most `limite` seconds; returns its last value. Objects that vanish while
    being read count as false."""
    fin = time.monotonic() + limite
    while True:
        bombear()
        try:
            valor = condicion()
        except GLib.Error:
            valor = None
        if valor or time.monotonic() >= fin:
            return valor
        time.sleep(paso)


# ------------------------------------------------------------- X input

def xdotool(*argumentos):
    return subprocess.run(["xdotool", *argumentos], check=False, timeout=10,
                          capture_output=True, text=True).stdout.split()


def teclas(*nombres):
    if not nombres:
        return
    subprocess.run(["xdotool", "key", *nombres], check=True, timeout=10)


def ventanas_mensaje():
    return xdotool("search", "--onlyvisible", "--name", f"^{TITULO_MENSAJE}$")


# ----------------------------------------------------------- AT-SPI reads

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


def nombre_casilla(r, c):
    return f"Fila {r}, columna {c}"


def indice_accion(objeto, nombre):
    accion = objeto.queryAction()
    for i in range(accion.nActions):
        if accion.getName(i).lower() == nombre:
            return i
    return None


def pulsar(objeto):
    """Does the "press" action of a button through the Action interface."""
    i = indice_accion(objeto, "press")
    if i is None:
        raise Fallo(f'"{objeto.name}" has no press action')
    objeto.queryAction().doAction(i)


_bus_a11y = None


def bus_a11y():
    """A connection of our own to the accessibility bus, found like libatspi
    finds it: AT_SPI_BUS_ADDRESS if given, else org.a11y.Bus."""
    global _bus_a11y
    if _bus_a11y is None:
        direccion = os.environ.get("AT_SPI_BUS_ADDRESS")
        if not direccion:
            sesion = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            direccion = sesion.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                         None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                         5000, None).unpack()[0]
        _bus_a11y = Gio.DBusConnection.new_for_address_sync(
            direccion,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
    return _bus_a11y


class Llamada:
    """An AT-SPI method call that does not wait for its reply: the game may
    open a modal message box while handling it."""

    def __init__(self, objeto, interfaz, metodo):
        self.respuesta = None
        bus_a11y().call(objeto.app.bus_name, objeto.path, f"org.a11y.atspi.{interfaz}", metodo, None, None,
                        Gio.DBusCallFlags.NO_AUTO_START, 60000, None, self._fin, None)

    def _fin(self, bus, resultado, _datos):
        try:
            self.respuesta = bus.call_finish(resultado)
        except GLib.Error as error:
            self.respuesta = error

    def contestada(self):
        bombear()
        return self.respuesta is not None


# --------------------------------------------------------------- the game

class Juego:
    """The running game as the accessibility tree shows it."""

    def __init__(self, pid):
        self.pid = pid
        encontrada = esperar(self._buscar, 15, 0.1)
        if not encontrada:
            raise Fallo(f'no application with a window "{TITULO}" on the AT-SPI bus')
        self.app, self.ventana = encontrada
        self.objetos = todos(self.ventana)
        self.casillas = {}
        for objeto in self.objetos:
            m = re.fullmatch(r"Fila ([1-9]), columna ([1-9])", objeto.name or "")
            if m:
                self.casillas[int(m.group(1)), int(m.group(2))] = objeto

    def _buscar(self):
        escritorio = pyatspi.Registry.getDesktop(0)
        for i in range(escritorio.childCount):
            app = escritorio.getChildAtIndex(i)
            if app is None:
                continue
            for j in range(app.childCount):
                ventana = app.getChildAtIndex(j)
                if ventana is not None and ventana.name == TITULO:
                    return app, ventana
        return None

    def vivo(self):
        try:
            with open(f"/proc/{self.pid}/stat", encoding="ascii") as f:
                return f.read().rsplit(")", 1)[1].split()[0] != "Z"
        except OSError:
            return False

    def uno(self, nombre, rol=None):
        """The only object of the window with this name (and role)."""
        hallados = [o for o in self.objetos if o.name == nombre and (rol is None or o.getRole() == rol)]
        return hallados[0] if len(hallados) == 1 else None

    def casilla(self, r, c):
        return self.casillas[r, c]

    def caja(self):
        """The "Sodoku" message box as a top-level object, if it shows."""
        for i in range(self.app.childCount):
            objeto = self.app.getChildAtIndex(i)
            if (objeto is not None and objeto.name == TITULO_MENSAJE
                    and objeto.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                    and estado(objeto, pyatspi.STATE_SHOWING)):
                return objeto
        return None

    def enfocado(self):
        """The object with the keyboard focus: in the main window, else in
        another top-level object of the game (a message box)."""
        for objeto in self.objetos:
            if estado(objeto, pyatspi.STATE_FOCUSED, pyatspi.STATE_FOCUSABLE):
                return objeto
        for i in range(self.app.childCount):
            arriba = self.app.getChildAtIndex(i)
            if arriba is None or arriba.name == TITULO:
                continue
            for objeto in todos(arriba):
                if estado(objeto, pyatspi.STATE_FOCUSED, pyatspi.STATE_FOCUSABLE):
                    return objeto
        return None

    def enfocado_con_rol(self, rol):
        """The focused object if it has role `rol`, else None."""
        objeto = self.enfocado()
        return objeto if objeto is not None and objeto.getRole() == rol else None

    def nombre_enfocado(self):
        objeto = self.enfocado()
        return objeto.name if objeto is not None else None

    def esperar_foco(self, nombre, limite=3.0):
        """True when the focus is (or gets) on the object named `nombre`."""
        return esperar(lambda: self.nombre_enfocado() == nombre, limite) or False

    def cerrar_caja(self):
        """Closes the message box with Return, as a keyboard user does; the
        box takes the X keyboard focus itself, else it is given to it as a
        window manager would."""
        ventanas = ventanas_mensaje()
        if ventanas and xdotool("getwindowfocus") != ventanas[:1]:
            xdotool("windowfocus", "--sync", ventanas[0])
        teclas("Return")
        return esperar(lambda: self.caja() is None and not ventanas_mensaje(), 3)

    def terminar(self, pulsar_terminar):
        """Presses Terminar with `pulsar_terminar` until the game ends; if the
        focus left a cell of the solved board on the way, the message box
        comes back first: it is closed and Terminar pressed again."""
        for _ in range(3):
            pulsar_terminar()
            esperar(lambda: not self.vivo() or self.caja() is not None, 5)
            if not self.vivo():
                return True
            if self.caja() is None:
                break
            nota("pressing Terminar opened the message box again; closing it and pressing once more")
            if not self.cerrar_caja():
                break
        no_ok("the game did not end after Terminar")
        return False


def comprobar_caja(j, como):
    """Checks the message box that just opened; returns it."""
    caja = esperar(j.caja, 5)
    rol = caja.getRoleName() if caja else ""
    exigir(caja is not None, f'{como} opens the "{TITULO_MENSAJE}" message box (role {rol})',
           f'no "{TITULO_MENSAJE}" message box in the accessibility tree after {como}')
    lineas = [o.name for o in todos(caja) if o.getRole() == pyatspi.ROLE_LABEL and o.name]
    comprobar(any("Partida terminada" in n for n in lineas),
              'the message box says "Partida terminada" (' + " / ".join(lineas).replace("\n\n", " ") + ")",
              f'the message box does not say "Partida terminada": {lineas!r}')
    cuantas = esperar(lambda: len(ventanas_mensaje()) == 1, 3) and 1 or len(ventanas_mensaje())
    comprobar(cuantas == 1, f'exactly one visible window is titled "{TITULO_MENSAJE}"',
              f'{cuantas} visible windows titled "{TITULO_MENSAJE}"')
    enfocado = esperar(lambda: j.enfocado_con_rol(pyatspi.ROLE_PUSH_BUTTON), 3)
    comprobar(enfocado and enfocado in todos(caja),
              f'the focus is on the message box button "{enfocado.name if enfocado else ""}"',
              f'the focus is not on a button of the message box but on {j.nombre_enfocado()!r}')
    return caja


def todas_con_digito(j):
    return all(DIGITO.match(texto(j.casilla(r, c))) for r in range(1, 10) for c in range(1, 10))


# ------------------------------------------------------------------ parts

def parte_lector(j):
    """What a screen reader finds, and a game played through it."""
    ok(f'application "{j.app.name}" (pid {j.app.get_process_id()}) shows the window "{TITULO}"')
    comprobar(j.app.get_process_id() == j.pid, "the application is the game just started",
              f"the application has pid {j.app.get_process_id()}, the game {j.pid}")
    comprobar(j.ventana.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW),
          "the window is exposed with role frame or window",
          f'gap: its role is "{j.ventana.getRoleName()}"')
    sin_nombre = [o for o in j.objetos if o.getRole() == pyatspi.ROLE_FRAME and not o.name]
    if sin_nombre:
        e = sin_nombre[0].queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        detalle = f"an unnamed frame at {e.x},{e.y} {e.width}x{e.height} (the board's background panel)"
    else:
        detalle = ""
    comprobar(not sin_nombre, "no unnamed object with role frame inside the window", f"gap: {detalle}")

    # The board.
    faltan = [nombre_casilla(r, c) for r in range(1, 10) for c in range(1, 10) if (r, c) not in j.casillas]
    exigir(not faltan and len(j.casillas) == 81, 'the 81 cells "Fila R, columna C" are in the tree',
           f"missing cells: {', '.join(faltan)}")
    roles = {o.getRoleName() for o in j.casillas.values() if o.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)}
    comprobar(not roles, "every cell has role text or entry", f"cells with other roles: {roles}")
    fijas = sorted(k for k, o in j.casillas.items() if o.description == "Fija")
    abiertas = sorted(k for k, o in j.casillas.items() if o.description == "Por rellenar")
    exigir(len(fijas) + len(abiertas) == 81 and fijas and abiertas,
           f'every cell is described "Fija" ({len(fijas)}) or "Por rellenar" ({len(abiertas)})',
           f"{81 - len(fijas) - len(abiertas)} cells have another description")
    malas = [nombre_casilla(*k) for k in fijas
             if not (DIGITO.match(texto(j.casilla(*k))) and estado(j.casilla(*k), pyatspi.STATE_READ_ONLY))]
    comprobar(not malas, "every given cell shows a digit and is read-only",
              f"given cells without a digit or not read-only: {', '.join(malas)}")
    editables = [nombre_casilla(*k) for k in fijas if estado(j.casilla(*k), pyatspi.STATE_EDITABLE)]
    comprobar(not editables, "no given cell claims the state editable",
          f"gap: {len(editables)} of {len(fijas)} given cells have both editable and read-only")
    malas = [nombre_casilla(*k) for k in abiertas
             if texto(j.casilla(*k)) != "" or not estado(j.casilla(*k), pyatspi.STATE_EDITABLE)
             or estado(j.casilla(*k), pyatspi.STATE_READ_ONLY)]
    comprobar(not malas, "every open cell is empty, editable and not read-only",
              f"open cells not empty or not editable: {', '.join(malas)}")
    malas = [nombre_casilla(*k) for k, o in j.casillas.items()
             if not estado(o, pyatspi.STATE_FOCUSABLE, pyatspi.STATE_SHOWING, pyatspi.STATE_ENABLED)]
    comprobar(not malas, "every cell is focusable, enabled and showing", f"cells not so: {', '.join(malas)}")

    # Labels, buttons, level.
    comprobar(j.uno("Tiempo:", pyatspi.ROLE_LABEL), 'the label "Tiempo:" is there', 'no label "Tiempo:"')
    relojes = [o for o in j.objetos if o.getRole() == pyatspi.ROLE_LABEL and RELOJ.match(o.name or "")]
    exigir(len(relojes) == 1, f'the clock label shows "{relojes[0].name if relojes else ""}"',
           'no label like "00 h : 00 m : 00 s"')
    reloj = relojes[0]
    botones = {}
    for nombre in ("Nuevo", "Resolver", "Corregir", "Terminar"):
        boton = j.uno(nombre, pyatspi.ROLE_PUSH_BUTTON)
        if boton is not None and indice_accion(boton, "press") is not None:
            botones[nombre] = boton
    exigir(len(botones) == 4, 'the push buttons "Nuevo", "Resolver", "Corregir", "Terminar" have a press action',
           f"push buttons found: {sorted(botones)}")
    radios = [j.uno(n, pyatspi.ROLE_RADIO_BUTTON) for n in ("Fácil", "Medio", "Difícil")]
    comprobar(all(radios) and estado(radios[0], pyatspi.STATE_CHECKED)
              and not any(estado(r, pyatspi.STATE_CHECKED) for r in radios[1:]),
              'the radio buttons "Fácil" (checked), "Medio", "Difícil" are there',
              "the level radio buttons are missing or not as expected")

    # The pause button.
    pausa = j.uno("Pausa", pyatspi.ROLE_PUSH_BUTTON)
    exigir(pausa is not None and indice_accion(pausa, "press") is not None,
           'the push button "Pausa" has a press action', 'no push button "Pausa" with a press action')
    descripcion = pausa.description
    comprobar(descripcion and "en pausa" not in descripcion, f'"Pausa" is described "{descripcion}"',
              f'"Pausa" is described "{descripcion}" before any pause')
    # The panel stays out of the tab order by design; it is pressed through
    # its action (below) or with the mouse.
    comprobar(not estado(pausa, pyatspi.STATE_FOCUSABLE), '"Pausa" stays out of the tab order',
              '"Pausa" takes the keyboard focus')
    pulsar(pausa)
    exigir(esperar(lambda: "en pausa" in pausa.description),
           f'after its press action "Pausa" is described "{pausa.description}"',
           f'after its press action "Pausa" is described "{pausa.description}"')
    comprobar(esperar(lambda: not any(estado(o, pyatspi.STATE_SHOWING) or estado(o, pyatspi.STATE_VISIBLE)
                                      for o in j.casillas.values())),
              "while paused no cell is showing or visible", "cells still showing while paused")
    comprobar(not any(estado(botones[n], pyatspi.STATE_ENABLED) for n in ("Nuevo", "Resolver", "Corregir")),
              "while paused Nuevo, Resolver and Corregir are disabled", "buttons still enabled while paused")
    antes = reloj.name
    time.sleep(1.2)
    comprobar(reloj.name == antes, f'the clock stands still while paused ("{antes}")',
              f'the clock moved while paused: "{antes}" -> "{reloj.name}"')
    pulsar(pausa)
    exigir(esperar(lambda: "en pausa" not in pausa.description),
           f'a second press gives back "{pausa.description}"',
           f'after a second press "Pausa" is still described "{pausa.description}"')
    comprobar(esperar(lambda: all(estado(o, pyatspi.STATE_SHOWING) for o in j.casillas.values())),
              "after the pause every cell is showing again", "cells not showing after the pause")
    comprobar(all(estado(b, pyatspi.STATE_ENABLED) for b in botones.values()),
              "after the pause every button is enabled again", "buttons still disabled after the pause")
    comprobar(j.esperar_foco(nombre_casilla(1, 1)), 'after the pause the focus is back on "Fila 1, columna 1"',
              f"after the pause the focus is on {j.nombre_enfocado()!r}")
    antes = reloj.name
    comprobar(esperar(lambda: reloj.name != antes, 3), f'the clock runs again ("{reloj.name}")',
              f'the clock stays at "{antes}" after the pause')

    # Typing into an open cell that got the focus through the accessibility layer.
    otras = [k for k in abiertas if k != (1, 1)]
    exigir(len(otras) >= 2, "there are open cells to play", "fewer than two open cells besides 1,1")
    a, b = otras[0], otras[-1]
    casilla = j.casilla(*a)
    casilla.queryComponent().grabFocus()
    exigir(j.esperar_foco(casilla.name), f'Component.grabFocus puts the focus on "{casilla.name}"',
           f'after Component.grabFocus the focus is on {j.nombre_enfocado()!r}, not "{casilla.name}"')
    teclas("a", "5")
    valor = esperar(lambda: texto(casilla), 3)
    comprobar(valor == "5", f'typing "a" then "5" leaves "5" in "{casilla.name}" (read with the Text interface)',
              f'typing "a" then "5" leaves {valor!r} in "{casilla.name}"')
    comprobar(valor != "a", "the letter a is refused", f"the letter a was accepted in {casilla.name}")

    # EditableText on the cells.
    otra = j.casilla(*b)
    editable = otra.queryEditableText()
    editable.insertText(0, "7", 1)
    valor = esperar(lambda: texto(otra), 2)
    comprobar(valor == "7", f'EditableText.insertText puts "7" into "{otra.name}"',
              f'after EditableText.insertText "{otra.name}" shows {valor!r}')
    editable.setTextContents("")
    editable.insertText(0, "x", 1)
    time.sleep(0.2)
    valor = texto(otra)
    comprobar(valor == "", f'EditableText.insertText cannot put the letter "x" into "{otra.name}"',
          f"gap: the cell shows {valor!r}: text set through EditableText skips the digit filter")
    editable.setTextContents("")
    dada = j.casilla(*fijas[0])
    original = texto(dada)
    nuevo = "1" if original != "1" else "2"
    dada.queryEditableText().insertText(0, nuevo, 1)
    time.sleep(0.2)
    valor = texto(dada)
    comprobar(valor == original, f'EditableText.insertText cannot change the given cell "{dada.name}"',
          f"gap: it went from {original!r} to {valor!r}: read-only only guards typing")
    if valor != original:
        dada.queryEditableText().setTextContents(original)
    exigir(esperar(lambda: texto(dada) == original and texto(otra) == "", 2),
           "the cells changed through EditableText are back as they were",
           f'"{dada.name}" shows {texto(dada)!r}, "{otra.name}" shows {texto(otra)!r}')

    # Resolver, then the focus leaves a cell: the board is complete.
    nuevo_boton = botones["Nuevo"]
    nuevo_boton.queryComponent().grabFocus()
    comprobar(j.esperar_foco("Nuevo"), "Component.grabFocus moves the focus from the cell to Nuevo",
              f"the focus is on {j.nombre_enfocado()!r}, not Nuevo")
    comprobar(j.caja() is None, "leaving a cell of an unfinished board opens no message box",
              "a message box opened although the board is not finished")
    pulsar(botones["Resolver"])
    exigir(esperar(lambda: not estado(botones["Resolver"], pyatspi.STATE_ENABLED)),
           "the press action of Resolver disables Resolver", "Resolver is still enabled after its press action")
    comprobar(not estado(botones["Corregir"], pyatspi.STATE_ENABLED), "Corregir is disabled too",
              "Corregir is still enabled after Resolver")
    exigir(esperar(lambda: todas_con_digito(j)), "every cell shows a digit after Resolver",
           "some cells show no digit after Resolver")
    # The open cells were empty, but for one the test left a digit in: a
    # screen reader hears that the game put its digit there, since it cannot
    # see the red.
    vacia = "Cifra puesta por el juego: la casilla estaba vacía"
    descripciones = {k: o.description for k, o in j.casillas.items()}
    abiertas = [k for k, d in descripciones.items() if d != "Fija"]
    puestas = [k for k in abiertas if descripciones[k].startswith("Cifra puesta por el juego")]
    comprobar(len(puestas) >= len(abiertas) - 1 and any(descripciones[k] == vacia for k in puestas),
              f'after Resolver {len(puestas)} of the {len(abiertas)} open cells say the game put their digit',
              "after Resolver the open cells are described " + repr(sorted({descripciones[k] for k in abiertas})))
    casilla.queryComponent().grabFocus()
    exigir(j.esperar_foco(casilla.name), f'Component.grabFocus puts the focus on "{casilla.name}"',
           f'after Component.grabFocus the focus is on {j.nombre_enfocado()!r}, not "{casilla.name}"')
    comprobar(j.caja() is None, "entering a cell opens no message box", "a message box opened on entering a cell")
    llamada = Llamada(nuevo_boton, "Component", "GrabFocus")
    comprobar_caja(j, "Component.GrabFocus on Nuevo, out of a cell of the solved board,")
    time.sleep(0.3)
    # The message box runs inside the focus change, so the call that moved the
    # focus is answered once the box is closed.
    exigir(j.cerrar_caja(), "Return closes the message box", "the message box is still open after Return")
    comprobar(esperar(llamada.contestada, 3), "the GrabFocus call has returned once the box is closed",
              "the GrabFocus call never returned")
    comprobar(j.esperar_foco("Nuevo"), "the focus ends on Nuevo", f"the focus is on {j.nombre_enfocado()!r}")
    time.sleep(0.3)
    comprobar(j.caja() is None, "the message box does not come back by itself",
              "the message box came back by itself")
    if j.terminar(lambda: pulsar(botones["Terminar"])):
        ok("the press action of Terminar ends the game")


def parte_teclado(j):
    """A keyboard-only player: no mouse, no accessibility actions."""
    exigir(j.esperar_foco(nombre_casilla(1, 1)), 'the focus starts in "Fila 1, columna 1"',
           f"the focus starts on {j.nombre_enfocado()!r}")
    pasos = [("Right", 1, 2, False), ("Down", 2, 2, False), ("Left", 2, 1, False), ("Left", 2, 1, True),
             ("Up", 1, 1, False), ("Up", 1, 1, True), ("Right", 1, 2, False), ("Left", 1, 1, False)]
    for tecla, r, c, queda in pasos:
        teclas(tecla)
        if queda:
            time.sleep(0.3)
        destino = nombre_casilla(r, c)
        que = f"{tecla} stays on" if queda else f"{tecla} moves the focus to"
        exigir(j.esperar_foco(destino), f'{que} "{destino}"',
               f'after {tecla} the focus is on {j.nombre_enfocado()!r}, not "{destino}"')
    for nombre in ("Terminar", "Corregir", "Resolver"):
        teclas("shift+Tab")
        exigir(j.esperar_foco(nombre), f'Shift+Tab moves the focus to "{nombre}"',
               f'after Shift+Tab the focus is on {j.nombre_enfocado()!r}, not "{nombre}"')
    resolver = j.uno("Resolver", pyatspi.ROLE_PUSH_BUTTON)
    teclas("space")
    exigir(esperar(lambda: not estado(resolver, pyatspi.STATE_ENABLED)), "Space presses Resolver (now disabled)",
           "Resolver is still enabled after Space")
    exigir(esperar(lambda: todas_con_digito(j)), "every cell shows a digit", "some cells show no digit after Resolver")
    # Resolver disables itself; the focus goes to "Nuevo", the way on, and
    # not to "Terminar", where the next Return would end the game.
    comprobar(j.esperar_foco("Nuevo"), 'the focus moves on to "Nuevo"',
              f"after Resolver the focus is on {j.nombre_enfocado()!r}")
    teclas("Tab")
    exigir(j.esperar_foco("Terminar"), 'Tab from "Nuevo" passes the disabled buttons to "Terminar"',
           f"after Tab the focus is on {j.nombre_enfocado()!r}")
    teclas("Tab")
    exigir(j.esperar_foco(nombre_casilla(1, 1)), 'Tab from "Terminar" goes to "Fila 1, columna 1"',
           f"after Tab the focus is on {j.nombre_enfocado()!r}")
    comprobar(j.caja() is None, "entering a cell opens no message box", "a message box opened on entering a cell")
    teclas("Right")
    comprobar_caja(j, "Right out of a cell of the solved board")
    exigir(j.cerrar_caja(), "Return closes the message box", "the message box is still open after Return")
    nota(f"after the message box the focus is on {j.nombre_enfocado()!r}")

    # To Terminar with Shift+Tab; every cell left on the way opens the box.
    veces = 0
    for _ in range(6):
        if j.nombre_enfocado() == "Terminar":
            break
        antes = j.nombre_enfocado()
        teclas("shift+Tab")
        esperar(lambda: j.caja() is not None or j.nombre_enfocado() != antes, 3)
        if esperar(j.caja, 0.3) is not None:
            veces += 1
            if not j.cerrar_caja():
                fallar("the message box did not close with Return")
        j.esperar_foco("Terminar", 0.5)
    exigir(j.nombre_enfocado() == "Terminar", 'Shift+Tab reaches "Terminar"',
           f"the focus is on {j.nombre_enfocado()!r}, not Terminar")
    nota(f"on the way to Terminar the message box opened {veces} more times, once per cell left")
    if j.terminar(lambda: teclas("space")):
        ok("Space on Terminar ends the game")


def parte_partida(j):
    """A short keyboard game: find an open cell, type, go round the tab order."""
    exigir(j.esperar_foco(nombre_casilla(1, 1)), 'the focus starts in "Fila 1, columna 1"',
           f"the focus starts on {j.nombre_enfocado()!r}")
    # Row by row, right on odd rows and left on even ones, until the focused
    # cell is described "Por rellenar"; the search starts with a move.
    r, c, movimientos = 1, 1, 0
    while True:
        enfocada = j.enfocado()
        if enfocada is None or enfocada.name != nombre_casilla(r, c):
            fallar(f'the focus is on {j.nombre_enfocado()!r}, not "{nombre_casilla(r, c)}"')
        if movimientos and enfocada.description == "Por rellenar":
            break
        if (r % 2 == 1 and c == 9) or (r % 2 == 0 and c == 1):
            tecla, r = "Down", r + 1
        elif r % 2 == 1:
            tecla, c = "Right", c + 1
        else:
            tecla, c = "Left", c - 1
        if r > 9:
            fallar("no open cell on the board")
        teclas(tecla)
        movimientos += 1
        j.esperar_foco(nombre_casilla(r, c))
    casilla = j.enfocado()
    teclado = f"{movimientos} arrow keys reach" if movimientos > 1 else "1 arrow key reaches"
    ok(f'{teclado} the open cell "{casilla.name}" (described "{casilla.description}")')
    teclas("a", "5")
    valor = esperar(lambda: texto(casilla), 3)
    comprobar(valor == "5", f'typing "a" then "5" leaves "5" in "{casilla.name}"',
              f'typing "a" then "5" leaves {valor!r} in "{casilla.name}"')
    teclas("BackSpace")
    valor = esperar(lambda: texto(casilla) == "", 3)
    comprobar(valor, "BackSpace empties the cell", f'after BackSpace the cell shows {texto(casilla)!r}')
    teclas("8")
    valor = esperar(lambda: texto(casilla), 3)
    comprobar(valor == "8", 'then "8" shows', f"then the cell shows {valor!r}")

    # Back to 1,1 with the arrows.
    teclas(*(["Up"] * (r - 1) + ["Left"] * (c - 1)))
    exigir(j.esperar_foco(nombre_casilla(1, 1)), 'the arrow keys lead back to "Fila 1, columna 1"',
           f"the focus is on {j.nombre_enfocado()!r}")
    # The tab order backwards and forwards; None stands for the one tab stop
    # of the level radio buttons, which should be the checked one.
    nivel = []

    def tabulador(tecla, nombre):
        if nombre is None:
            enfocado = esperar(lambda: j.enfocado_con_rol(pyatspi.ROLE_RADIO_BUTTON))
            if not enfocado:
                fallar(f'{tecla} goes to {j.nombre_enfocado()!r}, expected a level radio button')
            nivel.append(enfocado.name)
        elif not j.esperar_foco(nombre):
            fallar(f'{tecla} goes to {j.nombre_enfocado()!r}, expected "{nombre}"')

    atras = ["Terminar", "Corregir", "Resolver", "Nuevo", None, nombre_casilla(9, 9)]
    for nombre in atras:
        teclas("shift+Tab")
        tabulador("Shift+Tab", nombre)
    ok("Shift+Tab from the first cell goes through " + ", ".join(f'"{n}"' if n else "the level" for n in atras))
    adelante = [None, "Nuevo", "Resolver", "Corregir", "Terminar"]
    for nombre in adelante:
        teclas("Tab")
        tabulador("Tab", nombre)
    ok("Tab from the last cell goes through " + ", ".join(f'"{n}"' if n else "the level" for n in adelante))
    elegido = j.uno("Fácil", pyatspi.ROLE_RADIO_BUTTON)
    comprobar(elegido is not None and estado(elegido, pyatspi.STATE_CHECKED), 'the level "Fácil" is checked',
              'the level "Fácil" is not checked')
    comprobar(set(nivel) == {"Fácil"}, 'the tab stop of the level is the checked radio button "Fácil"',
          f'bug: the tab stop is {" and ".join(sorted(set(nivel)))!r}, not checked')
    comprobar(j.caja() is None, "leaving cells of an unfinished board opens no message box",
              "a message box opened although the board is not finished")
    teclas("Return")
    terminado = esperar(lambda: not j.vivo(), 1.5)
    comprobar(terminado, "Return on the focused Terminar button presses it",
          "bug: Return does nothing on a focused button (Space works)")
    if not terminado and j.terminar(lambda: teclas("space")):
        ok("Space on Terminar ends the game")
    elif terminado:
        ok("the game ended")


PARTES = {"lector": parte_lector, "teclado": parte_teclado, "partida": parte_partida}


def main():
    global parte
    if len(sys.argv) != 3 or sys.argv[1] not in PARTES or not sys.argv[2].isdigit():
        print(f"usage: {sys.argv[0]} {'|'.join(PARTES)} GAME_PID", file=sys.stderr)
        return 2
    parte = sys.argv[1]
    try:
        juego = Juego(int(sys.argv[2]))
        PARTES[parte](juego)
    except Fallo:
        pass
    except (GLib.Error, subprocess.SubprocessError) as error:
        no_ok(f"accessibility or input error: {error}")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
