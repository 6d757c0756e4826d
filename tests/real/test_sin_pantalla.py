"""The built game started where no window can open: it says why in one
Spanish sentence and ends with code 1, not with Qt's abort and its list of
platform plugins. And a Wayland session whose compositor is gone, with an X
server at hand: the game falls back to X.

The first cases need no X server at all, so they run the game bare, each
in an empty working directory of its own with core dumps allowed. (Where
the kernel sends core dumps elsewhere, to a handler or another folder, only
the signal shows an abort.)"""

import os
import resource
import subprocess
from pathlib import Path

import pytest

from espera import esperar

INICIO = "Sodoku no puede abrir su ventana: "
# A Wayland socket name where no compositor listens, in an empty runtime
# directory.
WAYLAND_MUERTO = "wayland-77"
# Whatever could hand the game a window system or another platform.
QUITAR = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY")


def pantalla_libre():
    """A display name with no server: no socket in /tmp/.X11-unix, no lock."""
    for n in range(93, 100):
        if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists():
            return f":{n}"
    pytest.fail("every display from :93 to :99 has a server or a lock")


def permitir_core():
    """Core dumps as large as the hard limit allows, in the child."""
    _, tope = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (tope, tope))


@pytest.fixture
def entorno_sin_pantalla(tmp_path):
    """The test's environment without any window system, and with an empty
    runtime directory of its own."""
    runtime = tmp_path / "runtime"
    runtime.mkdir(mode=0o700)
    entorno = {k: v for k, v in os.environ.items() if k not in QUITAR and not k.startswith("QT_")}
    entorno["XDG_RUNTIME_DIR"] = str(runtime)
    return entorno


# Each case: the variables given to the game, and what its sentence must
# name. LIBRE stands for a display where no server listens.
LIBRE = object()
CASOS = {
    "sin_variables": ({}, "WAYLAND_DISPLAY"),
    "sin_servidor": ({"DISPLAY": LIBRE}, LIBRE),
    "mal_formado": ({"DISPLAY": "garbage"}, "garbage"),
    "wayland_muerto": ({"WAYLAND_DISPLAY": WAYLAND_MUERTO}, f'WAYLAND_DISPLAY="{WAYLAND_MUERTO}"'),
}


@pytest.mark.parametrize("variables, mencion", CASOS.values(), ids=CASOS.keys())
def test_sin_pantalla_una_frase_y_codigo_1(pytestconfig, entorno_sin_pantalla, tmp_path, variables, mencion):
    libre = pantalla_libre()
    variables = {k: libre if v is LIBRE else v for k, v in variables.items()}
    mencion = libre if mencion is LIBRE else mencion
    carpeta = tmp_path / "trabajo"
    carpeta.mkdir()
    juego = os.path.abspath(pytestconfig.getoption("--sodoku"))  # run from another folder
    try:
        fin = subprocess.run([juego], cwd=carpeta, env=dict(entorno_sin_pantalla, **variables),
                             capture_output=True, text=True, timeout=20, preexec_fn=permitir_core)
    except subprocess.TimeoutExpired:
        pytest.fail("the game was still running after 20 s")
    cores = sorted(p.name for p in carpeta.glob("core*"))
    for core in cores:  # large: once seen, not kept
        (carpeta / core).unlink()
    lineas = fin.stderr.splitlines()

    assert fin.returncode >= 0, f"ended by signal {-fin.returncode}" + (f", leaving {cores}" if cores else "")
    assert not cores, f"left core files {cores}"
    assert fin.returncode == 1, f"exit code {fin.returncode}, expected 1"
    assert len(lineas) == 1 and lineas[0].startswith(INICIO), \
        f'{len(lineas)} lines on stderr, expected one that starts "{INICIO}":\n' + "\n".join(lineas[:12])
    assert mencion in lineas[0], f"the sentence does not name {mencion}"
    assert "platform plugin" not in fin.stderr.lower(), "Qt's list of platform plugins was printed"
    assert fin.stdout == "", f"something was printed on stdout: {fin.stdout[:200]}"


def test_de_wayland_muerto_a_x(lanzar_juego, tmp_path):
    """The session says Wayland and its socket is dead, but DISPLAY has an X
    server: the game shows its window there, Qt's line about the socket comes
    out as Qt writes it, with no empty category's ": " before it, and
    Terminar ends the game with code 0."""
    runtime = tmp_path / "runtime"
    runtime.mkdir(mode=0o700)
    # An empty QT_QPA_PLATFORM takes the harness's xcb away: Qt and the
    # game read it as unset, and the game chooses as it would.
    juego = lanzar_juego(entorno={"QT_QPA_PLATFORM": "", "XDG_SESSION_TYPE": "wayland",
                                  "WAYLAND_DISPLAY": WAYLAND_MUERTO, "XDG_RUNTIME_DIR": str(runtime)})
    juego.clic(juego.boton("Terminar"))
    assert esperar(lambda: not juego.vivo(), 20), "the game is still running 20 s after Terminar"
    assert juego.proceso.returncode == 0
    salida = Path(juego.proceso.registro).read_text().splitlines()
    assert any(linea.startswith("Failed to create wl_display") for linea in salida), \
        'no line starts "Failed to create wl_display":\n' + "\n".join(salida)
    assert not [linea for linea in salida if linea.startswith(": ")], "a line starts with \": \""
