"""The game under Wayland, in weston nested in the test's X server: the title
bars it draws itself (minimise and close on the main window, close alone on
its dialogs, drawn active only while their own window has the focus), what
the pointer does on them, and a whole game played there.

A compositor that maximises one of the game's fixed-size windows ends the
game: every test also reads from the game's requests to weston that it
never asked for that."""

import time

import pyatspi
import pytest

from accesible import esperar_bombeando, estado, sigue, todos
from espera import esperar
from jugador import ENTRE_CLICS, Jugador
from titulos import TITULO
from wayland_util import PLAZO, Barra, JuegoWayland, esperar_quieto

# The main window's client area at 96 dpi, which Qt's wayland platform keeps
# whatever the desktop's density.
CLIENTE = (480, 291)


@pytest.fixture
def juego(lanzar_juego, weston):
    """The game on weston; at the end of the test it has asked for no
    maximised window."""
    assert esperar(lambda: weston.captura().contorno() is None, PLAZO), "a window is left on weston's desktop"
    proceso = lanzar_juego(entorno={**weston.entorno(), "WAYLAND_DEBUG": "client"}, buscar=False)
    juego = JuegoWayland(proceso, weston.escritorio, weston)
    yield juego
    assert juego.maximizaciones() == 0, f"the game asked weston {juego.maximizaciones()} times to maximise a window"


def partes(barra):
    """The main window's title bar read from the left: its icon, the glyphs
    of its title, and at the right the minimise line and the close X."""
    assert barra.formas[-2:] == ["raya", "cruz"] and len(barra.glifos) >= 4, \
        f"not the minimise line and the close X at the right of the title bar: {barra.describir()}"
    return barra.glifos[0], barra.glifos[1:-2], barra.glifos[-2], barra.glifos[-1]


def aspecto(juego, deseado, lugar=None, tapada=None, nombre="the main window"):
    """Waits until the title bar at `lugar` (the main window's unless
    given) is drawn `deseado` ("activa" or "inactiva"); returns it."""
    vista = {}

    def dibujada():
        juego.apartar()
        vista["barra"] = juego.barra(juego.weston.captura(), lugar, tapada)
        return vista["barra"].aspecto(juego.fondo) == deseado

    como = "active" if deseado == "activa" else "inactive"
    if not esperar(dibujada, PLAZO, 0.3):
        juego.weston.captura(guardar=f"barra-{como}")
    assert dibujada(), \
        f"the title bar of {nombre} is not drawn {como} within {PLAZO} s " \
        f"(fill {vista['barra'].relleno}, window {juego.fondo}, {vista['barra'].mezcla} pixels of other colours)"
    return vista["barra"]


def barra_de_la_principal(juego):
    """The main window's title bar once drawn active, as weston gives a new
    window the focus once it has shown it."""
    return aspecto(juego, "activa")


def sigue_viva(juego, hecho):
    assert juego.vivo(), f"{hecho} ended the game ({juego.como_termino()})"


def arrastrar_y_comprobar(juego, antes):
    """Drags the main window by its title towards the middle of the desktop:
    it moves and keeps its size. Also the barrier after clicks whose effect
    (none) cannot be seen: weston handles the pointer in order, so once the
    window has moved the clicks before have been handled too. A move that
    weston started late, under load, ends short of the pointer: where the
    window lands is not known beforehand, only that it stays there."""
    _, titulo, _, _ = partes(barra_de_la_principal(juego))
    desde = juego.lugar
    dx = 150 if desde.x + desde.ancho // 2 < juego.weston.ancho // 2 else -150
    dy = 100 if desde.y + desde.alto // 2 < juego.weston.alto // 2 else -100
    x = (titulo[0][0] + titulo[-1][0] + titulo[-1][2]) // 2
    juego.weston.arrastrar(x, desde.y + juego.alto_barra // 2, dx, dy)
    juego.apartar()
    movida, vista = esperar_quieto(lambda: juego.sola(juego.weston.captura()),
                                   lambda lugar: lugar[:2] != desde[:2] and lugar[2:] == desde[2:],
                                   lambda: not juego.vivo())
    sigue_viva(juego, antes)
    assert movida, f"after {antes}, a drag by {dx},{dy} did not move the window from {desde} within {PLAZO} s, " \
                   f"or it lost its size: {vista}"
    juego.lugar = movida
    assert juego.principal_sola(juego.weston.captura()), "the moved window's frame is not whole"


def test_la_ventana_y_su_barra_de_titulo(juego):
    """The window keeps its client area, framed by a border and the title bar
    the game draws, drawn active once weston has given it the focus: its
    title whole, and at its right only the minimise line and the close X
    (Qt's stock title bar has a maximise square between them)."""
    assert juego.cliente == CLIENTE
    barra = barra_de_la_principal(juego)
    captura = barra.captura
    lugar = juego.lugar
    assert juego.principal_sola(captura), "the window's frame is not whole"
    # The border measured on the screenshot, from the left edge in at half
    # height, and the title bar as the rows of its fill down the left side.
    medio = lugar.y + lugar.alto // 2
    borde = next(i for i in range(lugar.ancho) if captura.pixel(lugar.x + i, medio) != juego.color_borde)
    alto_barra = next(j for j in range(1, lugar.alto) if captura.pixel(lugar.x + borde, lugar.y + j) != barra.relleno)
    assert (lugar.ancho, lugar.alto) == (CLIENTE[0] + 2 * borde, CLIENTE[1] + alto_barra + borde), \
        f"a surface of {lugar.ancho}x{lugar.alto} is not the client area, a border of {borde} px and a title bar " \
        f"of {alto_barra} px"
    assert barra.formas[-3] not in ("raya", "cruz", "cuadro"), \
        f"the title bar has more than the minimise line and the close X at its right: {barra.describir()}"
    partes(barra)
    assert barra.formas[-3] != "puntos", f"the title is cut short: {barra.describir()}"


def test_un_doble_clic_en_la_barra_no_cambia_nada(juego):
    """A double click on the title, where many title bars maximise."""
    _, titulo, _, _ = partes(barra_de_la_principal(juego))
    juego.weston.clic(*Barra.centro(titulo[0]), veces=2)
    arrastrar_y_comprobar(juego, "a double click on the title bar")


def test_minimizar_y_volver(juego):
    """The minimise line hides the window with the game running; weston's
    window switcher (Super+Tab) brings it back as it was."""
    _, _, linea, _ = partes(barra_de_la_principal(juego))
    juego.weston.clic(*Barra.centro(linea))
    juego.apartar()
    esperar(lambda: not juego.vivo() or juego.sola(juego.weston.captura()) is None, PLAZO, 0.3)
    sigue_viva(juego, "a click on the minimise button")
    assert juego.sola(juego.weston.captura()) is None, f"the minimise button did not hide the window within {PLAZO} s"
    juego.xdotool("key", "super+Tab")
    assert esperar(lambda: not juego.vivo() or juego.principal_sola(juego.weston.captura()), PLAZO, 0.3), \
        f"after Super+Tab the window is not back at {juego.lugar} ({juego.sola(juego.weston.captura())})"
    sigue_viva(juego, "Super+Tab")


def test_los_clics_fuera_de_los_botones_no_hacen_nada(juego):
    """Clicks on every part of the title bar but its buttons (the border, the
    icon, the title and the space around it, the gap between the buttons,
    the margin at the right, above and below the close button), and a press
    on each button released on the other, leave the window where it is; a
    drag moves it then."""
    icono, titulo, linea, cruz = partes(barra_de_la_principal(juego))
    lugar = juego.lugar
    medio = lugar.y + juego.alto_barra // 2
    abajo = lugar.y + juego.alto_barra - 1
    derecha = lugar.x + lugar.ancho - 1
    fin_titulo = titulo[-1][0] + titulo[-1][2]
    puntos = [(lugar.x, medio), (lugar.x + juego.borde + 2, lugar.y + juego.borde + 1), Barra.centro(icono),
              ((icono[0] + icono[2] + titulo[0][0]) // 2, medio), Barra.centro(titulo[0]),
              ((titulo[0][0] + fin_titulo) // 2, medio), ((fin_titulo + linea[0]) // 2, medio),
              ((linea[0] + linea[2] + cruz[0]) // 2, medio), (derecha - juego.borde, medio), (derecha, medio),
              (Barra.centro(cruz)[0], lugar.y + juego.borde), (Barra.centro(cruz)[0], abajo),
              (lugar.x + lugar.ancho // 2, lugar.y), (lugar.x + lugar.ancho // 2, abajo)]
    for punto in puntos:
        juego.weston.clic(*punto)
    (xl, yl), (xc, yc) = Barra.centro(linea), Barra.centro(cruz)
    juego.weston.arrastrar(xl, yl, xc - xl, yc - yl)
    juego.weston.arrastrar(xc, yc, xl - xc, yl - yc)
    juego.apartar()
    arrastrar_y_comprobar(juego, "a click on every part of the title bar but its two buttons, "
                                 "and a press on each button released on the other,")


def test_el_boton_de_cerrar_termina_el_juego(juego):
    """The window goes first; the process ends once Qt has let go of the
    compositor, which can hang on its own (then this fails alone)."""
    _, _, _, cruz = partes(barra_de_la_principal(juego))
    juego.weston.clic(*Barra.centro(cruz))
    juego.apartar()
    assert esperar(lambda: juego.sola(juego.weston.captura()) is None, PLAZO, 0.3), \
        f"the close button did not close the window within {PLAZO} s"
    assert esperar(lambda: not juego.vivo(), PLAZO), f"the game is still running {PLAZO} s after its window closed"
    assert juego.proceso.wait() == 0, juego.como_termino()


def dialogo_abierto(juego, titulo, abrir):
    """Opens a dialog; its accessible object and its place on the screen,
    once it stays there: weston may place it again once Qt has sized it."""
    abrir(juego)
    juego.apartar()
    dialogo = juego.dialogo(titulo)
    assert dialogo, f'no window "{titulo}" within {PLAZO} s'
    assert juego.titulos(titulo) >= 1, f'the game did not name a window "{titulo}" for weston'
    lugar, _ = esperar_quieto(lambda: juego.lugar_de(juego.weston.captura(), dialogo))
    assert lugar, f'"{titulo}" is not on the screen, steady, within {PLAZO} s'
    return dialogo, lugar


@pytest.mark.parametrize("titulo, abrir, tecla", [("So doku", Jugador.pedir_dedicatoria, "Escape"),
                                                  ("Sodoku", Jugador.abrir_mensaje_final, "Return")])
def test_la_barra_de_un_dialogo(juego, titulo, abrir, tecla):
    """A dialog's title bar ends in the close X alone, with its title whole;
    while the dialog has the focus it is drawn active and the main window's
    inactive. A click on its title bar between the title and the X (where
    Qt's stock title bar has its maximise button) leaves the dialog in
    place; the key then closes it with the game running, and the main
    window's title bar is drawn active again."""
    barra_de_la_principal(juego)
    dialogo, lugar = dialogo_abierto(juego, titulo, abrir)
    suya = aspecto(juego, "activa", lugar, nombre=f'"{titulo}"')
    assert suya.formas[-1] == "cruz" and suya.formas[-2] not in ("raya", "cruz", "cuadro"), \
        f'the title bar of "{titulo}" does not end in the close X alone: {suya.describir()}'
    assert suya.formas[-2] != "puntos", f'the title of "{titulo}" is cut short: {suya.describir()}'
    aspecto(juego, "inactiva", tapada=lugar)

    fin_titulo = suya.glifos[-2][0] + suya.glifos[-2][2]
    juego.weston.clic((fin_titulo + suya.glifos[-1][0]) // 2, lugar.y + juego.alto_barra // 2)
    juego.apartar()
    assert juego.lugar_de(juego.weston.captura(), dialogo) == lugar, \
        f'after a click on its title bar "{titulo}" is not where it was'
    juego.xdotool("key", tecla)
    assert esperar(lambda: not juego.vivo() or not estado(dialogo, pyatspi.STATE_SHOWING), PLAZO), \
        f'{tecla} did not close "{titulo}" within {PLAZO} s'
    sigue_viva(juego, f'a click on the title bar of "{titulo}", then {tecla},')
    assert esperar(lambda: juego.principal_sola(juego.weston.captura()), PLAZO, 0.3), \
        f'once "{titulo}" has closed the main window is not alone where it was'
    aspecto(juego, "activa")


def test_una_partida(juego):
    """A click on the clock picture hides the 81 cells and another shows
    them; Resolver and Tab bring the completion message, Return closes it,
    and Terminar ends the game with exit code 0."""
    pausa = juego.control("Pausa", pyatspi.ROLE_PUSH_BUTTON)
    for mostradas in (False, True):
        # Not within the double-click interval of the click before.
        time.sleep(ENTRE_CLICS)
        juego.clic(pausa)
        assert esperar_bombeando(lambda: all(estado(c, pyatspi.STATE_SHOWING) == mostradas
                                             for c in juego.casillas.values()), PLAZO), \
            f"a click on the clock picture did not {'show' if mostradas else 'hide'} the 81 cells"
    dialogo, _ = dialogo_abierto(juego, "Sodoku", Jugador.abrir_mensaje_final)
    juego.xdotool("key", "Return")
    assert esperar(lambda: not estado(dialogo, pyatspi.STATE_SHOWING), PLAZO), "Return did not close the message"
    assert esperar(lambda: juego.principal_sola(juego.weston.captura()), PLAZO, 0.3)
    # As under X: if the focus went back to a cell of the solved board, the
    # click on Terminar leaves it and brings the message once more.
    juego.terminar()



def cerrar_dialogo(juego, dialogo, lugar, como):
    """Closes a dialog by a key, by a click on its one button ("OK") or on
    the close X of its title bar ("X")."""
    if como == "X":
        barra = aspecto(juego, "activa", lugar, nombre=f'"{dialogo.name}"')
        assert barra.formas[-1] == "cruz", f'no close X on "{dialogo.name}": {barra.describir()}'
        juego.weston.clic(*Barra.centro(barra.glifos[-1]))
        return
    if como != "OK":
        juego.xdotool("key", como)
        return
    botones = [o for o in todos(dialogo) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    assert len(botones) == 1, f'not one button on "{dialogo.name}": {[b.name for b in botones]}'
    ok = botones[0]
    juego.weston.clic(*juego.punto(ok, lugar))


@pytest.mark.parametrize("titulo, abrir, como", [("So doku", Jugador.pedir_dedicatoria, "Escape"),
                                                 ("Sodoku", Jugador.abrir_mensaje_final, "Return"),
                                                 ("So doku", Jugador.pedir_dedicatoria, "OK"),
                                                 ("Sodoku", Jugador.abrir_mensaje_final, "OK"),
                                                 ("So doku", Jugador.pedir_dedicatoria, "X"),
                                                 ("Sodoku", Jugador.abrir_mensaje_final, "X")])
def test_el_teclado_vuelve_al_juego_cuando_un_dialogo_se_cierra(juego, titulo, abrir, como):
    """Once a dialog has closed, by its key, its button or its close box,
    the next key is the game's without a click on it: P hides the board."""
    dialogo, lugar = dialogo_abierto(juego, titulo, abrir)
    cerrar_dialogo(juego, dialogo, lugar, como)
    assert esperar(lambda: not juego.vivo() or not estado(dialogo, pyatspi.STATE_SHOWING), PLAZO), \
        f'{como} did not close "{titulo}" within {PLAZO} s'
    sigue_viva(juego, f'{como} on "{titulo}"')
    assert esperar(lambda: juego.principal_sola(juego.weston.captura()), PLAZO, 0.3), \
        f'once "{titulo}" has closed the main window is not alone where it was'
    juego.xdotool("key", "p")
    assert esperar_bombeando(lambda: not any(estado(c, pyatspi.STATE_SHOWING) for c in juego.casillas.values()),
                             PLAZO), f'once "{titulo}" closed by {como}, P did not hide the board within {PLAZO} s'


@pytest.mark.parametrize("titulo, abrir, tecla", [("So doku", Jugador.pedir_dedicatoria, "Escape"),
                                                  ("Sodoku", Jugador.abrir_mensaje_final, "Return")])
def test_un_clic_en_la_ventana_deja_el_teclado_al_dialogo(juego, titulo, abrir, tecla):
    """A click on a cell that the open dialog leaves bare leaves the
    keyboard with the dialog (weston keeps it there, and where it gives it
    to the main window the dialog takes it back), and its key closes it."""
    barra_de_la_principal(juego)
    dialogo, lugar = dialogo_abierto(juego, titulo, abrir)
    assert esperar(lambda: juego.con_el_teclado() == titulo, PLAZO), \
        f'"{titulo}" did not get the keyboard within {PLAZO} s (it is with "{juego.con_el_teclado()}")'
    fuera = [juego.punto(c) for _, c in sorted(juego.casillas.items())]
    x, y = next((x, y) for x, y in fuera if not (lugar.x - 5 <= x < lugar.x + lugar.ancho + 5
                                               and lugar.y - 5 <= y < lugar.y + lugar.alto + 5))
    antes = juego.botones()
    juego.weston.clic(x, y)
    juego.apartar()
    # weston tells the game of any change of the keyboard at the press.
    assert esperar(lambda: juego.botones() >= antes + 2, PLAZO), f"the game saw no click within {PLAZO} s"
    assert esperar(lambda: juego.con_el_teclado() == titulo, PLAZO), \
        f'after a click on the main window "{titulo}" has not the keyboard within {PLAZO} s ' \
        f'(it is with "{juego.con_el_teclado()}")'
    juego.xdotool("key", tecla)
    assert esperar(lambda: not juego.vivo() or not estado(dialogo, pyatspi.STATE_SHOWING), PLAZO), \
        f'{tecla} did not close "{titulo}" within {PLAZO} s'
    sigue_viva(juego, f'a click on the main window, then {tecla} on "{titulo}",')
    assert esperar(lambda: juego.con_el_teclado() == TITULO, PLAZO), \
        f'once "{titulo}" closed the keyboard is not with the game (it is with "{juego.con_el_teclado()}")'


@pytest.mark.parametrize("titulo, abrir, tecla", [("So doku", Jugador.pedir_dedicatoria, "Escape"),
                                                  ("Sodoku", Jugador.abrir_mensaje_final, "Return")])
def test_la_cruz_de_la_ventana_no_la_cierra_con_un_dialogo_abierto(juego, titulo, abrir, tecla):
    """While a dialog is open, the close X of the main window leaves the game
    and the dialog as they are; once the dialog has closed, it ends the game."""
    _, _, _, cruz = partes(barra_de_la_principal(juego))
    dialogo, _ = dialogo_abierto(juego, titulo, abrir)
    juego.weston.clic(*Barra.centro(cruz))
    juego.apartar()
    assert sigue(lambda: juego.vivo() and estado(juego.ventana, pyatspi.STATE_SHOWING)
                 and estado(dialogo, pyatspi.STATE_SHOWING), 3), \
        f'the close X of the main window closed it, or the game, or "{titulo}", while "{titulo}" was open'
    juego.xdotool("key", tecla)
    assert esperar(lambda: not estado(dialogo, pyatspi.STATE_SHOWING), PLAZO), \
        f'{tecla} did not close "{titulo}" within {PLAZO} s'
    assert esperar(lambda: juego.principal_sola(juego.weston.captura()), PLAZO, 0.3)
    juego.weston.clic(*Barra.centro(cruz))
    assert esperar(lambda: not juego.vivo(), PLAZO), \
        f'the close X did not end the game within {PLAZO} s once "{titulo}" had closed'
