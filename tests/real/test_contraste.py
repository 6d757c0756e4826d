"""Every cell and every level's radio button can be made out in the real
window, in a light, a dark and a high-contrast palette, at several pixel
densities: between every two neighbouring open cells a line contrasts at
least 3.3:1 with their fill (3:1 with a margin), and the ring of each radio button at least 3:1
with the background all round (WCAG 2, non-text contrast).

The cells and the radio buttons are found in the accessibility tree and
placed by their extents, in the screen's pixels; the colours are read on screenshots of the whole screen once the window has
settled. Where a test fails, the screenshot it measured is kept with the
logs."""

import glob
import subprocess
from collections import Counter

import pyatspi
import pytest

from accesible import estado, extension, texto
from espera import esperar, esperar_quieto
from captura import Captura
from contraste import contraste_de_aro, contraste_entre, indicador, luz, vecinas
from pantalla import dentro
from servidor_x import ppp_de_la_ventana

MINIMO = 3.0
# The line between cells keeps a margin above 3:1, so that a desktop's
# rounding of its colours does not take it under.
MINIMO_DE_LINEA = 3.3
NIVELES = ("Fácil", "Medio", "Difícil")
# The designed fill of a given, whatever the palette: the board is drawn.
PLATA = (192, 192, 192)

OSCURO_GTK = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}
SIN_GTK = pytest.mark.skipif(not glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"),
                             reason="Qt's GTK theme plugin libqgtk3.so is not installed (qt6-gtk-platformtheme)")
# A high-contrast scheme, white and yellow on black, as a KDE desktop hands
# it to Qt: for each group of colours its background and its text. GTK's
# HighContrast themes give Qt 6.4 no palette of their own.
KDEGLOBALS = "".join(f"[Colors:{grupo}]\nBackgroundNormal={fondo}\nForegroundNormal={letra}\n\n"
                     for grupo, fondo, letra in (("Window", "0,0,0", "255,255,0"), ("View", "0,0,0", "255,255,255"),
                                                 ("Button", "0,0,0", "255,255,255"),
                                                 ("Selection", "0,255,255", "0,0,0")))

# Each palette: the desktop's density, whether its open cells are light
# (which shows that the palette took), and the game's theme variables.
PALETAS = [
    pytest.param((120, True, {}), id="claro"),
    *(pytest.param((ppp, False, OSCURO_GTK), id=f"oscuro-{ppp}ppp", marks=SIN_GTK) for ppp in (96, 120, 192)),
    pytest.param((120, False, {"QT_QPA_PLATFORMTHEME": "kde", "KDE_SESSION_VERSION": "5"}), id="contraste-alto"),
]


def centro(caja):
    """The middle half of a box each way, clear of its frame and focus."""
    return dentro(caja, 4)


class Ventana:
    """The game's window on the screen, settled: the screenshot, and the
    boxes (in screen pixels) of the radio buttons by name, of the cells by
    (row, column), and of the open cells without the focus and empty, with
    their fills."""

    def __init__(self, juego, servidor, claro):
        self.juego = juego
        self.servidor = servidor
        self.claro = claro
        self.radios = {n: extension(juego.control(n, pyatspi.ROLE_RADIO_BUTTON)) for n in NIVELES}
        self.casillas = {k: extension(o) for k, o in juego.casillas.items()}
        self.fijas = [k for k, o in juego.casillas.items() if o.description == "Fija"]
        self.foto = self.foto_quieta()
        self.abiertas = {k: self.casillas[k] for k, o in juego.casillas.items()
                         if o.description == "Por rellenar" and texto(o) == "" and not estado(o, pyatspi.STATE_FOCUSED)}
        self.fondos = {k: self.foto.mayoritario(centro(c)) for k, c in self.abiertas.items()}
        self.fondo = Counter(self.fondos.values()).most_common(1)[0][0] if self.fondos else None

    def huella(self, foto):
        """What stays the same between two screenshots of a settled window:
        the fill of every cell and the radio buttons' pixels (no cursor
        blinks there)."""
        return (tuple(foto.mayoritario(centro(c)) for _, c in sorted(self.casillas.items())),
                tuple(tuple(foto.region(c)) for c in self.radios.values()))

    def foto_quieta(self):
        """A screenshot once the board is drawn (every given silver) and the
        same huella shows in two screenshots in a row."""
        def pintada(foto):
            return all(foto.mayoritario(centro(self.casillas[k])) == PLATA for k in self.fijas)

        foto, _ = esperar_quieto(lambda: Captura.de_pantalla(self.servidor), pintada, 60, 0.2, clave=self.huella)
        assert foto, "the window was not drawn, or did not settle, in 60 s"
        return foto


@pytest.fixture(params=PALETAS)
def ventana(request, escritorio, lanzar_juego, servidor, tmp_path):
    ppp, claro, tema = request.param
    # The desktop's resources as they were come back after the test.
    recursos = escritorio.salida(["xrdb", "-query"])
    request.addfinalizer(lambda: subprocess.run(["xrdb", "-nocpp", "-load"], input=recursos, text=True,
                                                env=escritorio.entorno, capture_output=True, timeout=30))
    escritorio.poner_ppp(ppp)
    assert f"Xft.dpi:\t{ppp}" in escritorio.salida(["xrdb", "-query"]).splitlines(), f"Xft.dpi did not become {ppp}"
    (tmp_path / "kdeglobals").write_text(KDEGLOBALS)
    juego = lanzar_juego(entorno={"XDG_CONFIG_HOME": str(tmp_path), "XDG_CURRENT_DESKTOP": "",
                                  "KDE_SESSION_VERSION": "", **tema})
    # The pointer away from the window, in the screen's corner: no control
    # is drawn hovered. (Without --sync, which waits for ever on a pointer
    # already there.)
    x, y, ancho, alto = servidor.ventana(juego.id_x)
    _, _, pantalla_ancho, pantalla_alto = servidor.pantalla()
    assert x + ancho < pantalla_ancho or y + alto < pantalla_alto, "the window covers the screen's corner"
    rincon = [f"X={pantalla_ancho - 1}", f"Y={pantalla_alto - 1}"]
    juego.xdotool("mousemove", str(pantalla_ancho - 1), str(pantalla_alto - 1))
    assert esperar(lambda: juego.xdotool("getmouselocation", "--shell").split()[:2] == rincon), \
        "the pointer did not move to the screen's corner"
    vista = Ventana(juego, servidor, claro)
    vista.ppp = ppp
    yield vista
    informe = getattr(request.node, "informe_call", None)
    if informe is not None and informe.failed:
        vista.foto.guardar(escritorio.carpeta / f"{request.node.name}-medida.ppm")


def test_la_paleta_y_la_densidad_se_toman(ventana):
    """The window is drawn at the desktop's density, and the open cells
    share one fill, light or dark as the palette has them."""
    ppp = ppp_de_la_ventana(ventana.servidor, ventana.juego.id_x)
    assert ppp == pytest.approx(ventana.ppp, abs=1), f"the window is drawn at {ppp:g} dpi, not at {ventana.ppp}"
    assert ventana.fondos, "no open cell without the focus"
    assert set(ventana.fondos.values()) == {ventana.fondo}, \
        f"the open cells have fills {sorted(set(ventana.fondos.values()))}"
    assert (luz(ventana.fondo) > 0.5) == ventana.claro, \
        f"the palette did not take: the open cells' fill {ventana.fondo} is not {'light' if ventana.claro else 'dark'}"


def test_una_linea_entre_casillas_vecinas(ventana):
    medidas = {(a, b): contraste_entre(ventana.foto, ventana.abiertas[a], ventana.abiertas[b], ventana.fondo)
               for a, b in vecinas(ventana.abiertas)}
    assert len(medidas) >= 10, f"only {len(medidas)} pairs of neighbouring open cells to measure"
    malas = [f"{a[0]},{a[1]}-{b[0]},{b[1]} ({v:.2f}:1)" for (a, b), v in medidas.items() if v < MINIMO_DE_LINEA]
    assert not malas, (f"{len(malas)} of {len(medidas)} pairs of neighbouring open cells have no line of "
                       f"{MINIMO_DE_LINEA:g}:1 with their fill {ventana.fondo} between them: " + ", ".join(malas[:8]))


def test_el_aro_de_cada_nivel(ventana):
    faltas = []
    for nombre, caja in ventana.radios.items():
        fondo = ventana.foto.mayoritario(caja)
        hallado = indicador(ventana.foto, caja, fondo)
        if hallado is None:
            faltas.append(f'no indicator at the left of "{nombre}" {caja}')
            continue
        valor = contraste_de_aro(ventana.foto, *hallado, fondo)
        if valor < MINIMO:
            faltas.append(f'the ring of "{nombre}" contrasts only {valor:.2f}:1 with the background {fondo} '
                          "somewhere (centre {:.1f},{:.1f} radius {:.1f})".format(*hallado))
    assert not faltas, "; ".join(faltas)
