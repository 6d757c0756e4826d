"""The build installed with "cmake --install": what lands where a desktop
looks for it (the executable, the desktop entry, the AppStream metainfo,
the icons, the licence), that the desktop entry starts the installed game
from any prefix, that a dock can tie the installed game's X11 window to
that entry by its StartupWMClass, and that under Wayland the installed game
finds its own title bar, a plugin installed beside it.

Needs --obra (the build folder) and --fuentes (the source tree)."""

import configparser
import filecmp
import os
import re
import shutil
import struct
import subprocess
from pathlib import Path

import pytest
from Xlib import X, display

from conftest import TITULO, esperar
from wayland_util import PLAZO, JuegoWayland, Weston

ID = "io.github.sodoku.Sodoku"
LADOS = (16, 32, 48, 64, 128, 256)
# The licence COPYING holds, as SPDX names it: the GPL version 3, with or
# without "or later".
LICENCIAS_DE_GPL3 = ("GPL-3.0-or-later", "GPL-3.0-only")


def leer_entrada(ruta):
    """The [Desktop Entry] group of a desktop file, its keys as written."""
    entrada = configparser.ConfigParser(interpolation=None, strict=True)
    entrada.optionxform = str
    entrada.read(ruta, encoding="utf-8")
    return entrada["Desktop Entry"]


def programa_de_exec(valor):
    """The program an Exec value starts: its first argument, once the
    escapes of a string value, the %% of a literal % and the double quotes
    around an argument with spaces are undone, as a desktop's launcher
    undoes them."""
    sin_escapes = re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(m[1], m[1]), valor)
    sin_escapes = sin_escapes.replace("%%", "%")
    if not sin_escapes.startswith('"'):
        return sin_escapes.split(" ", 1)[0]
    programa, i = "", 1
    while i < len(sin_escapes) and sin_escapes[i] != '"':
        if sin_escapes[i] == "\\":
            i += 1
        programa += sin_escapes[i]
        i += 1
    return programa


def tamano_png(ruta):
    """(width, height) of a PNG file, from its IHDR chunk; None for another file."""
    cabecera = Path(ruta).read_bytes()[:24]
    if cabecera[:16] != b"\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR":
        return None
    return struct.unpack(">II", cabecera[16:24])


@pytest.fixture(scope="module")
def arbol(request):
    obra, fuentes = request.config.getoption("--obra"), request.config.getoption("--fuentes")
    if not obra or not fuentes:
        pytest.fail("the install test needs --obra (the build folder) and --fuentes (the source tree)")
    for programa in ("cmake", "desktop-file-validate", "appstreamcli"):
        assert shutil.which(programa), f"{programa} is not installed"
    return Path(obra), Path(fuentes)


@pytest.fixture(scope="module")
def instalar(arbol, tmp_path_factory):
    """Installs the build into a prefix (under DESTDIR when given) and
    returns the prefix as it lands on disk."""
    obra, _ = arbol

    def instalar_en(prefijo, destdir=None):
        entorno = None if destdir is None else dict(os.environ, DESTDIR=str(destdir))
        hecho = subprocess.run(["cmake", "--install", str(obra), "--prefix", str(prefijo)], env=entorno,
                               capture_output=True, text=True, timeout=300)
        assert hecho.returncode == 0, f"cmake --install into {prefijo} failed:\n{hecho.stdout}{hecho.stderr}"
        return Path(f"{destdir}{prefijo}") if destdir is not None else Path(prefijo)

    return instalar_en


@pytest.fixture(scope="module")
def prefijo(instalar, tmp_path_factory):
    """The build installed into a temporary prefix of its own."""
    return instalar(tmp_path_factory.mktemp("instalacion") / "prefijo")


def test_el_ejecutable(prefijo):
    binario = prefijo / "bin" / "sodoku"
    assert binario.is_file() and binario.stat().st_mode & 0o111, "bin/sodoku is no executable file"


# Where the entry is installed, and the program its Exec must start: from a
# prefix of its own the full path, since no PATH knows it (a space in its
# name quoted); from /usr and /usr/local, whose bin is on every PATH, the
# plain command name.
@pytest.mark.parametrize("donde", ["propio", "con espacio", "/usr", "/usr/local"])
def test_la_entrada_de_escritorio_arranca_el_juego_instalado(instalar, tmp_path_factory, donde):
    temporal = tmp_path_factory.mktemp("entrada")
    if donde.startswith("/"):
        raiz, esperado = instalar(donde, destdir=temporal / "raiz"), "sodoku"
    else:
        raiz = instalar(temporal / donde)
        esperado = str(raiz / "bin" / "sodoku")
    escritorio = raiz / "share" / "applications" / f"{ID}.desktop"
    assert escritorio.is_file(), f"share/applications/{ID}.desktop is not installed in {donde}"
    validado = subprocess.run(["desktop-file-validate", str(escritorio)], capture_output=True, text=True,
                              timeout=60)
    assert validado.returncode == 0 and not validado.stdout.strip(), \
        f"desktop-file-validate rejects the entry in {donde}:\n{validado.stdout}{validado.stderr}"
    exec_ = leer_entrada(escritorio)["Exec"]
    assert programa_de_exec(exec_) == esperado, f"Exec={exec_} in {donde} does not start {esperado}"


def test_el_icono_de_la_entrada(prefijo):
    icono = leer_entrada(prefijo / "share" / "applications" / f"{ID}.desktop").get("Icon", "")
    assert icono and (prefijo / "share/icons/hicolor/48x48/apps" / f"{icono}.png").is_file(), \
        f"Icon={icono} names no installed icon"


@pytest.mark.parametrize("lado", LADOS)
def test_los_iconos(prefijo, arbol, lado):
    """A PNG of the size its folder names, the very file of the sources."""
    _, fuentes = arbol
    carpeta = f"{lado}x{lado}"
    png = prefijo / "share/icons/hicolor" / carpeta / "apps/sodoku.png"
    assert png.is_file(), f"share/icons/hicolor/{carpeta}/apps/sodoku.png is not installed"
    assert tamano_png(png) == (lado, lado), f"{carpeta}/apps/sodoku.png is {tamano_png(png)}, no {carpeta} PNG"
    assert filecmp.cmp(fuentes / "resources/iconos" / carpeta / "sodoku.png", png, shallow=False), \
        f"{carpeta}/apps/sodoku.png is not resources/iconos/{carpeta}/sodoku.png"


def test_la_metainfo(prefijo):
    metainfo = prefijo / "share" / "metainfo" / f"{ID}.metainfo.xml"
    assert metainfo.is_file(), f"share/metainfo/{ID}.metainfo.xml is not installed"
    for orden in (["validate", "--no-net", str(metainfo)], ["validate-tree", "--no-net", str(prefijo)]):
        validado = subprocess.run(["appstreamcli", *orden], capture_output=True, text=True, timeout=120)
        assert validado.returncode == 0, f"appstreamcli {orden[0]} fails:\n{validado.stdout}{validado.stderr}"
    texto = metainfo.read_text(encoding="utf-8")
    assert f"<id>{ID}</id>" in texto, f"the metainfo's id is not {ID}, its file's name"
    assert f'<launchable type="desktop-id">{ID}.desktop</launchable>' in texto, \
        "the metainfo's launchable does not name the installed desktop file"


def test_la_licencia(prefijo, arbol):
    """COPYING is the GNU GPL version 3; the metainfo, the Windows version
    resource and the installed copy agree with it."""
    obra, fuentes = arbol
    copying = fuentes / "COPYING"
    cabeza = copying.read_text(encoding="utf-8").splitlines()[:3]
    assert any("GNU GENERAL PUBLIC LICENSE" in linea for linea in cabeza) \
        and any("Version 3, 29 June 2007" in linea for linea in cabeza), "COPYING is not the GNU GPL version 3"
    hallada = re.search(r"<project_license>(.*)</project_license>",
                        (fuentes / "resources" / f"{ID}.metainfo.xml").read_text(encoding="utf-8"))
    licencia = hallada[1] if hallada else ""
    assert licencia in LICENCIAS_DE_GPL3, f"the metainfo's project_license '{licencia}' is not COPYING's licence"
    recurso = (obra / "sodoku.rc").read_text(encoding="utf-8")
    assert re.search(rf'VALUE "LegalCopyright", *".*{re.escape(licencia)}', recurso), \
        f"the Windows version resource's LegalCopyright does not name {licencia}"
    instaladas = sorted((prefijo / "share" / "doc").rglob("COPYING"))
    assert instaladas, "COPYING is not installed under share/doc"
    assert filecmp.cmp(copying, instaladas[0], shallow=False), f"{instaladas[0]} is not COPYING"


def clase_x11(pid, titulo):
    """The WM_CLASS (instance, class) of the X11 window titled `titulo` that
    process `pid` shows, None while there is none."""
    pantalla = display.Display()
    try:
        pid_de = pantalla.intern_atom("_NET_WM_PID")
        pendientes = [pantalla.screen().root]
        while pendientes:
            ventana = pendientes.pop()
            pendientes.extend(ventana.query_tree().children)
            propiedad = ventana.get_full_property(pid_de, X.AnyPropertyType)
            if propiedad is not None and propiedad.value[0] == pid and ventana.get_wm_name() == titulo:
                return ventana.get_wm_class()
        return None
    finally:
        pantalla.close()


def test_startupwmclass_es_la_clase_de_la_ventana(prefijo, lanzar_juego):
    """A dock (GNOME Shell's, KDE's) ties a running X11 window to its
    launcher by the entry's StartupWMClass, which must be the class part of
    the window's WM_CLASS (GNOME tries the instance only after it). The game
    is started as the entry of its prefix says."""
    entrada = leer_entrada(prefijo / "share" / "applications" / f"{ID}.desktop")
    juego = lanzar_juego(programa=programa_de_exec(entrada["Exec"]))
    clase = clase_x11(juego.proceso.pid, TITULO)
    assert clase is not None, f'no X11 window "{TITULO}" of the installed game'
    assert entrada.get("StartupWMClass") == clase[1], \
        f"StartupWMClass={entrada.get('StartupWMClass')} is not the class of the window's WM_CLASS {clase}"


def bibliotecas_enlazadas(elf):
    """The libraries an ELF file names as needed (readelf, from binutils)."""
    leido = subprocess.run(["readelf", "--dynamic", "--wide", str(elf)], capture_output=True, text=True,
                           timeout=60, check=True)
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", leido.stdout)


def test_solo_la_barra_de_wayland_enlaza_el_cliente_de_wayland(prefijo):
    """Qt's Wayland client is a library of the title bar's plugin alone: the
    game does not map it under X11."""
    juego = bibliotecas_enlazadas(prefijo / "bin" / "sodoku")
    assert not [b for b in juego if "Wayland" in b or "wayland" in b], f"bin/sodoku links {juego}"
    plugins = sorted(prefijo.glob("lib*/**/sodoku/wayland-decoration-client/*.so"))
    assert len(plugins) == 1, f"no one title bar plugin under lib*/sodoku/wayland-decoration-client: {plugins}"
    assert any(b.startswith("libQt6WaylandClient.so") for b in bibliotecas_enlazadas(plugins[0])), \
        f"{plugins[0].name} does not link Qt's Wayland client"


def test_el_juego_instalado_dibuja_su_barra_en_wayland(prefijo, lanzar_juego, escritorio):
    """The installed game on weston: at the right of its title bar the
    minimise line and the close X, and no maximise square between them as
    Qt's stock title bar has, which Qt would draw had the game not found its
    plugin."""
    compositor = Weston(escritorio)
    try:
        # WAYLAND_DEBUG: the window is known by the title the game gives it.
        proceso = lanzar_juego(programa=str(prefijo / "bin" / "sodoku"),
                               entorno={**compositor.entorno(), "WAYLAND_DEBUG": "client"}, buscar=False)
        juego = JuegoWayland(proceso, escritorio, compositor)
        vista = {}

        def dibujada():
            juego.apartar()
            vista["barra"] = juego.barra(compositor.captura())
            return vista["barra"].formas[-2:] == ["raya", "cruz"]

        if not esperar(dibujada, PLAZO, 0.3):
            compositor.captura(guardar="barra-instalada")
        assert dibujada(), f"not the game's own title bar: {vista['barra'].describir()}"
        assert vista["barra"].formas[-3] != "cuadro", f"a maximise square: {vista['barra'].describir()}"
    finally:
        compositor.cerrar()
