"""Every window of the game is drawn by Qt's raster engine: on X11 and under
Wayland (weston nested in the test's X server) its process maps no OpenGL or
EGL driver, with the main window, the dedication with its picture and the
completion message on the screen. The small dispatch libraries that Qt Gui
links (libEGL.so.1, libGLX.so.0, libOpenGL.so.0) are Qt's and load no
driver by themselves."""

import re

import pytest

from accesible import esperar_bombeando
from titulos import TITULO_DEDICATORIA, TITULO_MENSAJE
from wayland_util import PLAZO, JuegoWayland

# A GL driver and what brings one: the vendor libraries behind the dispatch
# ones, Mesa's buffer manager and shared API table, its DRI drivers and the
# LLVM they compile with, and Qt's own EGL integrations.
CONTROLADOR = re.compile(r"/libEGL_\w+\.so|/libGLX_\w+\.so|/libGL\.so|/libGLES\w*\.so|/libgbm\.so|"
                         r"/libglapi\.so|/dri/|_dri\.so|/libLLVM|/libQt6OpenGL\.so|"
                         r"/libQt6Wayland\w*Egl\w*\.so|/wayland-graphics-integration-client/libqt-plugin")

# The desktop's dark theme through GTK.
OSCURO = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}


def controladores(proceso):
    """The GL libraries mapped into a running process, by path."""
    with open(f"/proc/{proceso.pid}/maps") as mapa:
        rutas = {linea.split(maxsplit=5)[5].strip() for linea in mapa if len(linea.split(maxsplit=5)) == 6}
    return sorted(r for r in rutas if CONTROLADOR.search(r))


@pytest.mark.parametrize("entorno", [{}, OSCURO], ids=["tal_cual", "tema_oscuro"])
def test_en_x11_no_carga_opengl(lanzar_juego, entorno):
    juego = lanzar_juego(entorno=entorno)
    juego.pedir_dedicatoria()
    assert esperar_bombeando(lambda: juego.ventanas(TITULO_DEDICATORIA)), f'"{TITULO_DEDICATORIA}" did not open'
    assert controladores(juego.proceso) == [], "GL libraries in the game with its dedication open"
    assert juego.cerrar(TITULO_DEDICATORIA, "Escape")
    juego.abrir_mensaje_final()
    assert esperar_bombeando(lambda: juego.ventanas(TITULO_MENSAJE)), f'"{TITULO_MENSAJE}" did not open'
    assert controladores(juego.proceso) == [], "GL libraries in the game with its completion message open"
    assert juego.cerrar_mensaje_final()
    juego.terminar()


@pytest.mark.parametrize("entorno", [{}, OSCURO], ids=["tal_cual", "tema_oscuro"])
def test_en_wayland_no_carga_opengl(lanzar_juego, weston, entorno):
    proceso = lanzar_juego(entorno={**weston.entorno(), "WAYLAND_DEBUG": "client", **entorno}, buscar=False)
    juego = JuegoWayland(proceso, weston.escritorio, weston)
    juego.pedir_dedicatoria()
    assert juego.dialogo(TITULO_DEDICATORIA), f'"{TITULO_DEDICATORIA}" did not open within {PLAZO} s'
    assert controladores(proceso) == [], "GL libraries in the game under Wayland with its dedication open"
