"""Fixtures for the tests that run the built game in a real window.

The run gets a desktop of its own: a private Xvfb (at SODOKU_PPP dots per
inch, 96 unless set), the openbox window manager, a private session bus and
the AT-SPI accessibility bus. Each test starts the game on it and finds it on
the accessibility bus by its process, as a screen reader finds it. Logs, and
a screenshot of each failed test, are kept in a folder named at the end.

    /usr/bin/python3 -m pytest tests/real --sodoku path/to/sodoku
"""

import os
import shutil
import subprocess
import tempfile
from pathlib import Path

import pytest

from escritorio import Escritorio, acabar
from servidor_x import Servidor


def pytest_addoption(parser):
    parser.addoption("--sodoku", required=True, help="the built game")
    parser.addoption("--obra", default=None, help="the build folder (for the tests of the installed tree)")
    parser.addoption("--fuentes", default=None, help="the source tree (pictures, desktop files)")
    parser.addoption("--wine", nargs="+", default=None,
                     help="the command that runs a Windows program, its path appended (the Windows build's tests)")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    informe = (yield).get_result()
    setattr(item, "informe_" + informe.when, informe)


@pytest.fixture(scope="session")
def escritorio(request):
    """One desktop for the whole run: pyatspi connects to the buses it finds
    when it is first imported, and keeps them. Its folder of logs is removed
    when every test passed, kept and named otherwise."""
    carpeta = Path(tempfile.mkdtemp(prefix="sodoku-real-"))
    e = Escritorio(carpeta, int(os.environ.get("SODOKU_PPP", "96")))
    os.environ.update({k: e.entorno[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
    yield e
    e.cerrar()
    if request.session.testsfailed:
        print(f"\nlogs and screenshots kept in {carpeta}")
    else:
        shutil.rmtree(carpeta, ignore_errors=True)


@pytest.fixture
def lanzar_juego(escritorio, request):
    """Starts the game on the desktop, as often as a test asks: with more
    variables in its environment (a theme, a platform) and arguments, and
    returns it as the accessibility tree shows it, or with buscar=False the
    bare process (a game that must not open its window). Every game still
    running at the end of the test is ended; a screenshot is kept when the
    test failed."""
    from accesible import Juego  # pyatspi reads the buses when imported

    procesos = []

    def lanzar(entorno=None, argumentos=(), buscar=True, programa=None):
        # programa: another build of the game (an installed one) in place of --sodoku.
        variables = {"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", **(entorno or {})}
        nombre = f"sodoku-{request.node.name}-{len(procesos) + 1}"
        proceso = escritorio.lanzar(nombre, [programa or request.config.getoption("--sodoku"), *argumentos],
                                    entorno=variables)
        procesos.append(proceso)
        return Juego(proceso, escritorio) if buscar else proceso

    yield lanzar
    informe = getattr(request.node, "informe_call", None)
    if informe is not None and informe.failed:
        escritorio.captura(request.node.name)
    for proceso in procesos:
        acabar(proceso)


@pytest.fixture
def juego(lanzar_juego):
    """The game on the desktop, as the accessibility tree shows it."""
    return lanzar_juego()


@pytest.fixture
def ppp(escritorio):
    """Sets the desktop's density for the games started after it; the
    desktop's own comes back at the end."""
    yield escritorio.poner_ppp
    escritorio.poner_ppp(int(os.environ.get("SODOKU_PPP", "96")))


@pytest.fixture
def fuentes(request):
    """The source tree, where the clock's two pictures are."""
    carpeta = request.config.getoption("--fuentes") or "."
    for n in (1, 2):
        assert os.path.isfile(f"{carpeta}/resources/reloj{n}.bmp"), f"reloj{n}.bmp is not in {carpeta}/resources"
    return carpeta


@pytest.fixture
def sin_gestor(escritorio):
    """The desktop without a window manager for the length of the test."""
    escritorio.parar_gestor()
    yield escritorio
    escritorio.arrancar_gestor()


@pytest.fixture
def maquina_ocupada():
    """Busy loops on every core for the length of the test."""
    bucles = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(os.cpu_count() or 2)]
    yield
    for bucle in bucles:
        bucle.kill()
        bucle.wait()


@pytest.fixture
def servidor(escritorio):
    """A connection of the test's own to the X server, for its pixels,
    frames and events."""
    conexion = Servidor(escritorio)
    yield conexion
    conexion.cerrar()


@pytest.fixture(scope="module")
def weston(escritorio):
    """weston nested in the desktop's X server, for the tests of a module."""
    from wayland_util import Weston

    compositor = Weston(escritorio)
    yield compositor
    compositor.cerrar()


@pytest.fixture(scope="session")
def wine(escritorio, request):
    """Windows programs run with the runner of --wine (else wine), in a
    prefix of the run's own."""
    from wine_util import Wine

    with Wine(escritorio, request.config.getoption("--wine") or ["wine"]) as w:
        yield w


@pytest.fixture
def juego_wine(escritorio, wine, request):
    """The Windows game (--sodoku) started under Wine, its window shown with
    its board. It is ended at the end of the test if still running; a
    screenshot is kept when the test failed."""
    from wine_util import JuegoWine

    proceso = wine.lanzar(request.config.getoption("--sodoku"), registro=f"sodoku-{request.node.name}")
    try:
        yield JuegoWine(proceso, escritorio, wine.servidor)
    finally:
        informe = getattr(request.node, "informe_call", None)
        if informe is None or informe.failed:
            escritorio.captura(request.node.name)
        acabar(proceso, 30)
