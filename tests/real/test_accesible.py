"""The game as assistive technology meets it: what a screen reader finds on
the accessibility tree (the cells with their descriptions and states, the
labels, the buttons and their actions), a game played through that tree,
and a keyboard-only player with no mouse, who goes round the board and the
tab order."""

import re

import pyatspi
import pytest

from accesible import (Llamada, accion, enfocado, esperar_bombeando, esperar_foco, estado, nombre_casilla,
                       nombre_enfocado, pulsar, sigue, texto, todos)
from titulos import TITULO_MENSAJE

RELOJ = re.compile(r"\d\d h : \d\d m : \d\d s")
DIGITO = re.compile(r"[1-9]")
BOTONES = ("Nuevo", "Resolver", "Corregir", "Terminar")
NIVELES = ("Fácil", "Medio", "Difícil")
VACIA = "Cifra puesta por el juego: la casilla estaba vacía"
EQUIVOCADA = "Cifra puesta por el juego en lugar de tu respuesta equivocada, {}"


def por_descripcion(juego, descripcion):
    """The cells so described, row by row."""
    return [c for _, c in sorted(juego.casillas.items()) if c.description == descripcion]


def todas_con_cifra(juego):
    return all(DIGITO.fullmatch(t) for t in juego.textos().values())


def teclas(juego, *nombres):
    juego.xdotool("key", *nombres)


def comprobar_caja(juego):
    """The completion message that has just opened: one window, on the
    tree as an alert or dialog, saying the game is over, the focus on its
    button."""
    abierta = esperar_bombeando(lambda: juego.mensaje_final())
    assert abierta is not None, f'no "{TITULO_MENSAJE}" message box on the accessibility tree'
    lineas = [o.name for o in todos(abierta) if o.getRole() == pyatspi.ROLE_LABEL]
    assert any("Partida terminada" in n for n in lineas), f'the message box says {lineas!r}'
    assert esperar_bombeando(lambda: len(juego.ventanas(TITULO_MENSAJE)) == 1), \
        f'{len(juego.ventanas(TITULO_MENSAJE))} visible windows titled "{TITULO_MENSAJE}"'
    boton = esperar_bombeando(lambda: enfocado(juego) in todos(abierta) and enfocado(juego))
    assert boton and boton.getRole() == pyatspi.ROLE_PUSH_BUTTON, \
        f"the focus is not on a button of the message box but on {nombre_enfocado(juego)!r}"


# ------------------------------------------------------ a screen reader

def test_la_ventana_es_un_marco_sin_marcos_sin_nombre(juego):
    assert juego.app.get_process_id() == juego.proceso.pid
    assert juego.ventana.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW)
    sin_nombre = [o for o in juego.objetos if o.getRole() == pyatspi.ROLE_FRAME and not o.name]
    assert not sin_nombre, f"{len(sin_nombre)} unnamed objects with role frame in the window"


def test_cada_casilla_dice_que_es_y_en_que_estado_esta(juego):
    assert sorted(juego.casillas) == [(r, c) for r in range(1, 10) for c in range(1, 10)]
    otros_roles = {c.getRoleName() for c in juego.casillas.values()
                   if c.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)}
    assert not otros_roles, f"cells with roles {otros_roles}"
    fijas, abiertas = por_descripcion(juego, "Fija"), por_descripcion(juego, "Por rellenar")
    assert fijas and abiertas and len(fijas) + len(abiertas) == 81, \
        f"descriptions: {sorted({c.description for c in juego.casillas.values()})}"
    malas = [c.name for c in fijas if not DIGITO.fullmatch(texto(c))
             or not estado(c, pyatspi.STATE_READ_ONLY) or estado(c, pyatspi.STATE_EDITABLE)]
    assert not malas, f"given cells without a digit, not read-only or editable: {malas}"
    malas = [c.name for c in abiertas if texto(c) != ""
             or not estado(c, pyatspi.STATE_EDITABLE) or estado(c, pyatspi.STATE_READ_ONLY)]
    assert not malas, f"open cells not empty, not editable or read-only: {malas}"
    malas = [c.name for c in juego.casillas.values()
             if not estado(c, pyatspi.STATE_FOCUSABLE, pyatspi.STATE_SHOWING, pyatspi.STATE_ENABLED)]
    assert not malas, f"cells not focusable, showing and enabled: {malas}"


def test_las_etiquetas_los_botones_y_el_nivel(juego):
    juego.control("Tiempo:", pyatspi.ROLE_LABEL)
    relojes = [o.name for o in juego.objetos if o.getRole() == pyatspi.ROLE_STATUS_BAR and RELOJ.fullmatch(o.name)]
    # The clock is the window's status bar, which a screen reader reads on request.
    assert len(relojes) == 1, f'status bars like "00 h : 00 m : 00 s": {relojes}'
    for nombre in BOTONES + ("Pausa",):
        assert accion(juego.boton(nombre)) is not None, f'"{nombre}" has no press action'
    marcados = [n for n in NIVELES if estado(juego.control(n, pyatspi.ROLE_RADIO_BUTTON), pyatspi.STATE_CHECKED)]
    assert marcados == ["Fácil"]
    pausa = juego.boton("Pausa")
    assert pausa.description and "en pausa" not in pausa.description, f'"Pausa" is described {pausa.description!r}'
    # The panel stays out of the tab order: it is pressed with the mouse,
    # through its action or with P.
    assert not estado(pausa, pyatspi.STATE_FOCUSABLE)


def test_la_pausa_por_su_accion_oculta_el_tablero_y_para_el_reloj(juego):
    pausa = juego.boton("Pausa")
    reloj = next(o for o in juego.objetos if o.getRole() == pyatspi.ROLE_STATUS_BAR and RELOJ.fullmatch(o.name))
    pulsar(pausa)
    assert esperar_bombeando(lambda: "en pausa" in pausa.description), f'"Pausa" is described {pausa.description!r}'
    assert esperar_bombeando(lambda: not any(estado(c, pyatspi.STATE_SHOWING) or estado(c, pyatspi.STATE_VISIBLE)
                                             for c in juego.casillas.values())), "cells still showing while paused"
    activos = [n for n in ("Nuevo", "Resolver", "Corregir") if estado(juego.boton(n), pyatspi.STATE_ENABLED)]
    assert not activos, f"enabled while paused: {activos}"
    antes = reloj.name
    assert sigue(lambda: reloj.name == antes, 2.5), f'the clock moved while paused: {antes!r} -> {reloj.name!r}'

    pulsar(pausa)
    assert esperar_bombeando(lambda: "en pausa" not in pausa.description), \
        f'after a second press "Pausa" is described {pausa.description!r}'
    assert esperar_bombeando(lambda: all(estado(c, pyatspi.STATE_SHOWING) for c in juego.casillas.values()))
    apagados = [n for n in BOTONES if not estado(juego.boton(n), pyatspi.STATE_ENABLED)]
    assert not apagados, f"disabled after the pause: {apagados}"
    assert esperar_foco(juego, nombre_casilla(1, 1)), f"after the pause the focus is on {nombre_enfocado(juego)!r}"
    assert esperar_bombeando(lambda: reloj.name != antes), f"the clock stays at {antes!r} after the pause"


def test_una_casilla_enfocada_por_accesibilidad_toma_una_cifra_y_no_una_letra(juego):
    casilla = next(c for c in juego.abiertas() if c is not juego.casilla(1, 1))
    juego.enfocar(casilla)
    assert esperar_foco(juego, casilla.name)
    teclas(juego, "a", "5")
    assert esperar_bombeando(lambda: texto(casilla) == "5"), f'"a" then "5" leave {texto(casilla)!r}'


@pytest.mark.parametrize("clase, escrito, queda", [
    ("Por rellenar", "7", "7"),
    ("Por rellenar", "x", ""),
    ("Fija", None, None),
], ids=["abierta-cifra", "abierta-letra", "fija-cifra"])
def test_el_texto_editable_de_las_casillas(juego, clase, escrito, queda):
    """EditableText, as a screen reader writes: an open cell takes a digit
    and refuses a letter, a given cell keeps its digit (None: a digit
    other than its own is written, its own stays)."""
    casilla = por_descripcion(juego, clase)[-1]
    original = texto(casilla)
    if escrito is None:
        escrito = "1" if original != "1" else "2"
    esperado = original if queda is None else queda
    editable = casilla.queryEditableText()
    editable.insertText(0, escrito, 1)
    if esperado:
        assert esperar_bombeando(lambda: texto(casilla) == esperado), f'"{escrito}" left {texto(casilla)!r}'
    assert sigue(lambda: texto(casilla) == esperado, 0.5), f'"{escrito}" left {texto(casilla)!r}'
    editable.setTextContents(original)
    assert esperar_bombeando(lambda: texto(casilla) == original), "setTextContents did not put the text back"


# What an open cell refuses through EditableText: a zero, a letter, a space,
# an accented letter, an invisible mark and two digits at once.
RECHAZADOS = ["0", "a", " ", "é", "\u200b", "12"]


def test_una_escritura_rechazada_dice_que_fallo(juego):
    """Each write of EditableText answers whether the cell took it: a text
    the game refuses, a write to a given cell, in the correction view or
    while paused, changes nothing and answers False; a digit answers True."""
    abierta, fija = por_descripcion(juego, "Por rellenar")[-1], por_descripcion(juego, "Fija")[-1]
    editable, digito = abierta.queryEditableText(), texto(fija)

    def rechazada(objeto, escritura, queda, como):
        assert escritura() is False, f"{como} on {objeto.name} was reported as written"
        assert sigue(lambda: texto(objeto) == queda, 0.3), f"{como} left {texto(objeto)!r} in {objeto.name}"

    for escrito in RECHAZADOS:
        rechazada(abierta, lambda: editable.setTextContents(escrito), "", f"setTextContents({escrito!r})")
    rechazada(abierta, lambda: editable.insertText(0, "12", 2), "", "insertText('12')")
    assert editable.setTextContents("7") is True, "a digit was reported as refused"
    assert esperar_bombeando(lambda: texto(abierta) == "7"), f'"7" left {texto(abierta)!r}'
    rechazada(abierta, lambda: editable.insertText(1, "3", 1), "7", "insertText('3') after the 7")

    otra = "1" if digito != "1" else "2"
    fija_editable = fija.queryEditableText()
    rechazada(fija, lambda: fija_editable.setTextContents(otra), digito, "setTextContents on a given")
    rechazada(fija, lambda: fija_editable.deleteText(0, 1), digito, "deleteText on a given")
    rechazada(fija, lambda: fija_editable.cutText(0, 1), digito, "cutText on a given")

    corregir = juego.boton("Corregir")
    pulsar(corregir)
    assert esperar_bombeando(lambda: corregir.name == "Volver" and not estado(abierta, pyatspi.STATE_EDITABLE))
    rechazada(abierta, lambda: editable.deleteText(0, 1), texto(abierta), "deleteText in the correction view")
    pulsar(corregir)
    assert esperar_bombeando(lambda: estado(abierta, pyatspi.STATE_EDITABLE) and texto(abierta) == "7")

    pausa = juego.boton("Pausa")
    pulsar(pausa)
    assert esperar_bombeando(lambda: "en pausa" in pausa.description)
    # A hidden cell gives a screen reader no text: what it holds is read
    # again once the board shows.
    rechazada(abierta, lambda: editable.setTextContents("5"), "", "setTextContents while paused")
    pulsar(pausa)
    assert esperar_bombeando(lambda: estado(abierta, pyatspi.STATE_EDITABLE))
    assert esperar_bombeando(lambda: texto(abierta) == "7"), \
        f"a write while paused left {texto(abierta)!r} in {abierta.name}"
    assert editable.deleteText(0, 1) is True, "erasing the digit was reported as refused"
    assert esperar_bombeando(lambda: texto(abierta) == ""), f"deleteText left {texto(abierta)!r}"


def test_resolver_por_su_accion_y_el_mensaje_al_salir_de_una_casilla(juego):
    botones = {n: juego.boton(n) for n in BOTONES}
    abiertas = [rc for rc, c in sorted(juego.casillas.items()) if c.description == "Por rellenar"]
    jugada = juego.casilla(*abiertas[-1])
    juego.enfocar(jugada)
    teclas(juego, "5")
    assert esperar_bombeando(lambda: texto(jugada) == "5")
    juego.enfocar(botones["Nuevo"])
    assert sigue(lambda: juego.mensaje_final() is None, 0.5), "leaving a cell of an unfinished board opened the message box"

    pulsar(botones["Resolver"])
    assert esperar_bombeando(lambda: not estado(botones["Resolver"], pyatspi.STATE_ENABLED))
    assert not estado(botones["Corregir"], pyatspi.STATE_ENABLED)
    assert esperar_bombeando(lambda: todas_con_cifra(juego)), "some cells show no digit after Resolver"
    # A screen reader cannot see the red: each open cell says the game put
    # its digit there, and what the player had written in it; the cell the
    # player got right stays the player's.
    esperadas = {rc: VACIA for rc in abiertas}
    esperadas[abiertas[-1]] = "Escrita por ti" if texto(jugada) == "5" else EQUIVOCADA.format(5)
    assert {rc: juego.casilla(*rc).description for rc in abiertas} == esperadas

    casilla = juego.casilla(*abiertas[0])
    juego.enfocar(casilla)
    assert sigue(lambda: juego.mensaje_final() is None, 0.5), "entering a cell opened the message box"
    # The message box runs inside the focus change: the call that moves the
    # focus is answered once the box is closed.
    llamada = Llamada(botones["Nuevo"], "Component", "GrabFocus")
    comprobar_caja(juego)
    assert juego.cerrar_mensaje_final(), "Return did not close the message box"
    assert esperar_bombeando(llamada.contestada), "the GrabFocus call never returned"
    assert esperar_foco(juego, "Nuevo")
    assert sigue(lambda: juego.mensaje_final() is None, 1), "the message box came back by itself"
    juego.terminar(lambda: pulsar(botones["Terminar"]))


# ----------------------------------------------- a keyboard-only player

# Arrow keys from the first cell: (key, row and column of the focus after
# it, whether the focus stays where it was).
FLECHAS = [("Right", 1, 2, False), ("Down", 2, 2, False), ("Left", 2, 1, False), ("Left", 2, 1, True),
           ("Up", 1, 1, False), ("Up", 1, 1, True), ("Right", 1, 2, False), ("Left", 1, 1, False)]


def test_las_flechas_mueven_el_foco_entre_casillas_y_no_salen_del_tablero(juego):
    assert esperar_foco(juego, nombre_casilla(1, 1)), f"the focus starts on {nombre_enfocado(juego)!r}"
    for tecla, fila, columna, queda in FLECHAS:
        teclas(juego, tecla)
        destino = nombre_casilla(fila, columna)
        assert esperar_foco(juego, destino), \
            f'after {tecla} the focus is on {nombre_enfocado(juego)!r}, not "{destino}"'
        if queda:
            assert sigue(lambda: nombre_enfocado(juego) == destino, 0.5), f"{tecla} moved the focus off the board"


def test_con_el_teclado_resolver_el_mensaje_y_terminar(juego):
    assert esperar_foco(juego, nombre_casilla(1, 1))
    for nombre in ("Terminar", "Corregir", "Resolver"):
        teclas(juego, "shift+Tab")
        assert esperar_foco(juego, nombre), f"Shift+Tab goes to {nombre_enfocado(juego)!r}, not {nombre!r}"
    teclas(juego, "space")
    assert esperar_bombeando(lambda: not estado(juego.boton("Resolver"), pyatspi.STATE_ENABLED)), \
        "Space did not press Resolver"
    assert esperar_bombeando(lambda: todas_con_cifra(juego)), "some cells show no digit after Resolver"
    # Resolver disables itself; the focus goes on to Nuevo, the way on, and
    # not to Terminar, where the next Return would end the game.
    assert esperar_foco(juego, "Nuevo"), f"after Resolver the focus is on {nombre_enfocado(juego)!r}"
    teclas(juego, "Tab")
    assert esperar_foco(juego, "Terminar"), "Tab from Nuevo does not pass the disabled buttons to Terminar"
    teclas(juego, "Tab")
    assert esperar_foco(juego, nombre_casilla(1, 1)), f"Tab from Terminar goes to {nombre_enfocado(juego)!r}"
    assert sigue(lambda: juego.mensaje_final() is None, 0.5), "entering a cell opened the message box"
    teclas(juego, "Right")
    comprobar_caja(juego)
    assert juego.cerrar_mensaje_final(), "Return did not close the message box"

    # Back to Terminar with Shift+Tab: every cell left on the way opens the
    # message box, which Return closes.
    for _ in range(6):
        if nombre_enfocado(juego) == "Terminar":
            break
        antes = nombre_enfocado(juego)
        teclas(juego, "shift+Tab")
        esperar_bombeando(lambda: juego.mensaje_final() is not None or nombre_enfocado(juego) != antes)
        if juego.mensaje_final() is not None:
            assert juego.cerrar_mensaje_final(), "Return did not close the message box"
        esperar_foco(juego, "Terminar", 1)
    assert nombre_enfocado(juego) == "Terminar"
    juego.terminar(lambda: teclas(juego, "space"))


def test_con_las_flechas_hasta_una_casilla_abierta_y_escribir(juego):
    """Row by row, right on odd rows and left on even ones, from the first
    cell until a cell described "Por rellenar"."""
    assert esperar_foco(juego, nombre_casilla(1, 1))
    fila, columna, movidas = 1, 1, 0
    while not (movidas and enfocado(juego).description == "Por rellenar"):
        if (fila % 2 == 1 and columna == 9) or (fila % 2 == 0 and columna == 1):
            tecla, fila = "Down", fila + 1
        else:
            tecla, columna = ("Right", columna + 1) if fila % 2 == 1 else ("Left", columna - 1)
        assert fila <= 9, "no open cell on the board"
        teclas(juego, tecla)
        movidas += 1
        assert esperar_foco(juego, nombre_casilla(fila, columna)), \
            f"{tecla} goes to {nombre_enfocado(juego)!r}, not {nombre_casilla(fila, columna)!r}"
    casilla = enfocado(juego)
    for pulsadas, queda in ((("a", "5"), "5"), (("BackSpace",), ""), (("8",), "8")):
        teclas(juego, *pulsadas)
        assert esperar_bombeando(lambda: texto(casilla) == queda), \
            f'after {"+".join(pulsadas)} "{casilla.name}" shows {texto(casilla)!r}'
    teclas(juego, *(["Up"] * (fila - 1) + ["Left"] * (columna - 1)))
    assert esperar_foco(juego, nombre_casilla(1, 1)), f"the arrows lead back to {nombre_enfocado(juego)!r}"


# The tab order from the first cell, backwards and then forwards; None is the
# one tab stop of the level's radio buttons, the checked one.
ATRAS = ["Terminar", "Corregir", "Resolver", "Nuevo", None, nombre_casilla(9, 9)]
ADELANTE = [None, "Nuevo", "Resolver", "Corregir", "Terminar"]


def test_el_orden_de_tabulacion_y_return_en_terminar(juego):
    assert esperar_foco(juego, nombre_casilla(1, 1))
    niveles = set()
    for tecla, nombres in (("shift+Tab", ATRAS), ("Tab", ADELANTE)):
        for nombre in nombres:
            teclas(juego, tecla)
            if nombre is None:
                radio = esperar_bombeando(lambda: enfocado(juego).getRole() == pyatspi.ROLE_RADIO_BUTTON
                                          and enfocado(juego))
                assert radio, f"{tecla} goes to {nombre_enfocado(juego)!r}, not a level"
                niveles.add(radio.name)
            else:
                assert esperar_foco(juego, nombre), f"{tecla} goes to {nombre_enfocado(juego)!r}, not {nombre!r}"
    assert estado(juego.control("Fácil", pyatspi.ROLE_RADIO_BUTTON), pyatspi.STATE_CHECKED)
    assert niveles == {"Fácil"}, f"the tab stop of the level is {niveles}, not the checked one"
    assert juego.mensaje_final() is None, "leaving cells of an unfinished board opened the message box"
    juego.terminar(lambda: teclas(juego, "Return"))
