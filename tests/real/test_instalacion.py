"""The installed game's tree: what lands where a desktop looks for it (the
executable, the desktop entry, the AppStream metainfo, the icons, the
licence), that the desktop entry starts the installed game, that a dock can
tie the installed game's X11 window to that entry by its StartupWMClass, and
that under Wayland the installed game finds its own title bar, a plugin
installed beside it.

It checks one of two trees:
  the build, installed by "cmake --install" into prefixes of its own
    (--obra, the build folder, given: CTest's test "instalacion");
  the installed Debian package, the tree the executable --sodoku
    (/usr/bin/sodoku) lies in, with no build at hand (no --obra: the
    package's test in debian/tests/control, run by autopkgtest); there the
    package's own files are checked too: its licence file, its manual
    pages, its tie to the Qt Wayland it was built with.
Both need --fuentes, the source tree, whose files the installed ones must be.
"""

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

from espera import esperar
from titulos import TITULO
from wayland_util import PLAZO, JuegoWayland, Weston

ID = "io.github.sodoku.Sodoku"
LADOS = (16, 32, 48, 64, 128, 256)
# The licence COPYING holds, as SPDX names it: the GPL version 3, with or
# without "or later".
LICENCIAS_DE_GPL3 = ("GPL-3.0-or-later", "GPL-3.0-only")
# The folders whose bin is on every PATH: an entry installed there starts
# the game by its plain command name.
PREFIJOS_EN_PATH = ("/usr", "/usr/local")
# The widths, in columns, at which man may show the Spanish manual page.
ANCHOS_DE_MAN = (40, 50, 60, 70, 80, 100)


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


def version_siguiente(version):
    """The next patch release of an upstream version: 6.4.2 gives 6.4.3."""
    partes = re.sub(r"[+~].*", "", version).split(".")
    partes[-1] = str(int(partes[-1]) + 1)
    return ".".join(partes)


def cumple(version, relaciones):
    """Whether `version` meets every (operator, version) of `relaciones`,
    as dpkg compares Debian versions."""
    operadores = {"<<": "lt", "<=": "le", "=": "eq", ">=": "ge", ">>": "gt"}
    return all(subprocess.run(["dpkg", "--compare-versions", version, operadores[o], v],
                              timeout=30).returncode == 0 for o, v in relaciones)


@pytest.fixture(scope="module")
def obra(request):
    """The build folder; None when the tree checked is the installed package."""
    carpeta = request.config.getoption("--obra")
    return Path(carpeta) if carpeta else None


@pytest.fixture(scope="module")
def origen(request):
    """The source tree."""
    carpeta = request.config.getoption("--fuentes")
    if not carpeta:
        pytest.fail("the install test needs --fuentes (the source tree)")
    for programa in ("desktop-file-validate", "appstreamcli"):
        assert shutil.which(programa), f"{programa} is not installed"
    return Path(carpeta)


@pytest.fixture(scope="module")
def instalar(obra):
    """Installs the build into a prefix (under DESTDIR when given) and
    returns the prefix as it lands on disk."""
    if obra is None:
        pytest.skip("installs the build: needs --obra (the build folder)")
    assert shutil.which("cmake"), "cmake is not installed"

    def instalar_en(prefijo, destdir=None):
        entorno = None if destdir is None else dict(os.environ, DESTDIR=str(destdir))
        hecho = subprocess.run(["cmake", "--install", str(obra), "--prefix", str(prefijo)], env=entorno,
                               capture_output=True, text=True, timeout=300)
        assert hecho.returncode == 0, f"cmake --install into {prefijo} failed:\n{hecho.stdout}{hecho.stderr}"
        return Path(f"{destdir}{prefijo}") if destdir is not None else Path(prefijo)

    return instalar_en


@pytest.fixture(scope="module")
def prefijo(request, obra, origen, tmp_path_factory):
    """The tree checked: the build installed into a temporary prefix of its
    own, or the prefix the installed package's executable lies in."""
    if obra is None:
        return Path(request.config.getoption("--sodoku")).resolve().parent.parent
    return request.getfixturevalue("instalar")(tmp_path_factory.mktemp("instalacion") / "prefijo")


@pytest.fixture(scope="module")
def paquete(obra, prefijo):
    """The installed Debian package: a function that gives the path dpkg
    knows a file of the tree by (dpkg's root is the prefix's parent)."""
    if obra is not None:
        pytest.skip("the Debian package's own files: checked in the installed package")
    return lambda ruta: "/" + str(Path(ruta).relative_to(prefijo.parent))


def test_el_ejecutable(prefijo):
    binario = prefijo / "bin" / "sodoku"
    assert binario.is_file() and binario.stat().st_mode & 0o111, "bin/sodoku is no executable file"


def test_el_ejecutable_es_del_paquete(prefijo, paquete):
    binario = paquete(prefijo / "bin" / "sodoku")
    dueno = subprocess.run(["dpkg-query", "-S", binario], capture_output=True, text=True, timeout=60)
    assert dueno.returncode == 0 and dueno.stdout.startswith("sodoku: "), \
        f"{binario} is no file of the package sodoku: {dueno.stdout}{dueno.stderr}"


def comprobar_entrada(raiz, esperado, donde):
    """The desktop entry of tree `raiz` is valid and its Exec starts `esperado`."""
    escritorio = raiz / "share" / "applications" / f"{ID}.desktop"
    assert escritorio.is_file(), f"share/applications/{ID}.desktop is not installed in {donde}"
    validado = subprocess.run(["desktop-file-validate", str(escritorio)], capture_output=True, text=True,
                              timeout=60)
    assert validado.returncode == 0 and not validado.stdout.strip(), \
        f"desktop-file-validate rejects the entry in {donde}:\n{validado.stdout}{validado.stderr}"
    exec_ = leer_entrada(escritorio)["Exec"]
    assert programa_de_exec(exec_) == esperado, f"Exec={exec_} in {donde} does not start {esperado}"


# Where the entry is installed, and the program its Exec must start: from a
# prefix of its own the full path, since no PATH knows it (a space in its
# name quoted); from /usr and /usr/local, whose bin is on every PATH, the
# plain command name.
@pytest.mark.parametrize("donde", ["propio", "con espacio", *PREFIJOS_EN_PATH])
def test_la_entrada_de_escritorio_arranca_el_juego_instalado(instalar, tmp_path_factory, donde):
    temporal = tmp_path_factory.mktemp("entrada")
    if donde.startswith("/"):
        raiz, esperado = instalar(donde, destdir=temporal / "raiz"), "sodoku"
    else:
        raiz = instalar(temporal / donde)
        esperado = str(raiz / "bin" / "sodoku")
    comprobar_entrada(raiz, esperado, donde)


def test_la_entrada_del_paquete_arranca_el_juego_desde_path(prefijo, paquete):
    """The package's entry says Exec=sodoku, which PATH finds as the
    installed executable."""
    assert paquete(prefijo) in PREFIJOS_EN_PATH, f"the package installs the game in {paquete(prefijo)}, not in /usr"
    comprobar_entrada(prefijo, "sodoku", str(prefijo))
    hallado = shutil.which("sodoku")
    assert hallado and Path(hallado).resolve() == (prefijo / "bin" / "sodoku").resolve(), \
        f"sodoku on PATH is {hallado}, not {prefijo}/bin/sodoku"


def test_el_icono_de_la_entrada(prefijo):
    icono = leer_entrada(prefijo / "share" / "applications" / f"{ID}.desktop").get("Icon", "")
    assert icono and (prefijo / "share/icons/hicolor/48x48/apps" / f"{icono}.png").is_file(), \
        f"Icon={icono} names no installed icon"


@pytest.mark.parametrize("lado", LADOS)
def test_los_iconos(prefijo, origen, lado):
    """A PNG of the size its folder names, the very file of the sources."""
    carpeta = f"{lado}x{lado}"
    png = prefijo / "share/icons/hicolor" / carpeta / "apps/sodoku.png"
    assert png.is_file(), f"share/icons/hicolor/{carpeta}/apps/sodoku.png is not installed"
    assert tamano_png(png) == (lado, lado), f"{carpeta}/apps/sodoku.png is {tamano_png(png)}, no {carpeta} PNG"
    assert filecmp.cmp(origen / "resources/iconos" / carpeta / "sodoku.png", png, shallow=False), \
        f"{carpeta}/apps/sodoku.png is not resources/iconos/{carpeta}/sodoku.png"


def test_la_metainfo(prefijo, tmp_path):
    """Valid, and valid with the entry and the icons of the tree around it;
    the tree's other components (a system's /usr holds many) are not the
    game's to judge, so the game's files are judged in a tree of their own."""
    metainfo = prefijo / "share" / "metainfo" / f"{ID}.metainfo.xml"
    assert metainfo.is_file(), f"share/metainfo/{ID}.metainfo.xml is not installed"
    propio = tmp_path / "arbol"
    for ruta in [metainfo, prefijo / "share" / "applications" / f"{ID}.desktop",
                 *(prefijo / "share/icons/hicolor").glob("*/apps/sodoku.png")]:
        copia = propio / ruta.relative_to(prefijo)
        copia.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(ruta, copia)
    for orden in (["validate", "--no-net", str(metainfo)], ["validate-tree", "--no-net", str(propio)]):
        validado = subprocess.run(["appstreamcli", *orden], capture_output=True, text=True, timeout=120)
        assert validado.returncode == 0, f"appstreamcli {orden[0]} fails:\n{validado.stdout}{validado.stderr}"
    texto = metainfo.read_text(encoding="utf-8")
    assert f"<id>{ID}</id>" in texto, f"the metainfo's id is not {ID}, its file's name"
    assert f'<launchable type="desktop-id">{ID}.desktop</launchable>' in texto, \
        "the metainfo's launchable does not name the installed desktop file"


@pytest.fixture(scope="module")
def licencia(origen):
    """COPYING is the GNU GPL version 3, and the metainfo names its licence,
    which is returned."""
    copying = origen / "COPYING"
    cabeza = copying.read_text(encoding="utf-8").splitlines()[:3]
    assert any("GNU GENERAL PUBLIC LICENSE" in linea for linea in cabeza) \
        and any("Version 3, 29 June 2007" in linea for linea in cabeza), "COPYING is not the GNU GPL version 3"
    hallada = re.search(r"<project_license>(.*)</project_license>",
                        (origen / "resources" / f"{ID}.metainfo.xml").read_text(encoding="utf-8"))
    licencia = hallada[1] if hallada else ""
    assert licencia in LICENCIAS_DE_GPL3, f"the metainfo's project_license '{licencia}' is not COPYING's licence"
    return licencia


def test_la_licencia(prefijo, obra, origen, licencia):
    """COPYING is the GNU GPL version 3; the metainfo, the Windows version
    resource and the installed copy agree with it."""
    if obra is None:
        pytest.skip("the Windows version resource and CMake's copy of COPYING: in the build")
    copying = origen / "COPYING"
    recurso = (obra / "sodoku.rc").read_text(encoding="utf-8")
    assert re.search(rf'VALUE "LegalCopyright", *".*{re.escape(licencia)}', recurso), \
        f"the Windows version resource's LegalCopyright does not name {licencia}"
    instaladas = sorted((prefijo / "share" / "doc").rglob("COPYING"))
    assert instaladas, "COPYING is not installed under share/doc"
    assert filecmp.cmp(copying, instaladas[0], shallow=False), f"{instaladas[0]} is not COPYING"


def test_la_licencia_del_paquete(prefijo, paquete, origen, licencia):
    """The package's machine-readable copyright file (DEP-5) names the
    metainfo's licence, whose text in Debian's common licences is COPYING."""
    derechos = prefijo / "share" / "doc" / "sodoku" / "copyright"
    assert derechos.is_file(), f"{derechos} is not installed"
    lineas = derechos.read_text(encoding="utf-8").splitlines()
    assert lineas and re.match(r"Format: .*copyright-format/1\.0", lineas[0]), f"{derechos} is not in DEP-5"
    assert f"License: {licencia}" in lineas, f"{derechos} does not name {licencia}"
    comun = prefijo / "share" / "common-licenses" / "GPL-3"
    assert filecmp.cmp(origen / "COPYING", comun, shallow=False), f"{comun} is not COPYING"


@pytest.mark.parametrize("pagina", ["man6/sodoku.6.gz", "es/man6/sodoku.6.gz"])
def test_las_paginas_de_manual(prefijo, paquete, pagina):
    assert (prefijo / "share" / "man" / pagina).is_file(), f"the manual page share/man/{pagina} is not installed"


def test_la_pagina_espanola_no_parte_palabras(prefijo, paquete, tmp_path):
    """The Spanish manual page as man shows it, at several widths: its words
    broken by the English hyphenation patterns ("rel-lenadas") would end a
    line with groff's hyphen, U+2010; the Spanish page breaks lines only
    between words. man takes the hyphenation language from the page's
    folder (es, for which groff may have no patterns and then breaks no
    word), so the page is also shown from a folder of no language, where the
    English patterns apply unless the page itself turns hyphenation off."""
    espanola = prefijo / "share/man/es/man6/sodoku.6.gz"
    assert espanola.is_file(), f"the Spanish manual page {espanola} is not installed"
    sin_idioma = tmp_path / "sodoku.6.gz"
    shutil.copyfile(espanola, sin_idioma)
    cortes = []
    for pagina, ancho in ((p, a) for p in (espanola, sin_idioma) for a in ANCHOS_DE_MAN):
        mostrada = subprocess.run(["man", "-l", str(pagina)], capture_output=True, timeout=120,
                                  env=dict(os.environ, MANWIDTH=str(ancho), LC_ALL="C.UTF-8"))
        assert mostrada.returncode == 0 and mostrada.stdout.strip(), \
            f"man shows no Spanish page at {ancho} columns: {mostrada.stderr.decode(errors='replace')}"
        cortes += [f"({ancho}) {linea.strip()}" for linea in mostrada.stdout.decode("utf-8").splitlines()
                   if linea.endswith("\u2010")]
    assert not cortes, "the Spanish manual page splits words at line ends:\n" + "\n".join(cortes[:12])


def test_el_paquete_toma_su_qt_wayland(paquete):
    """The game's Wayland title bar builds on private classes of Qt's
    Wayland client, which change from one Qt release to the next: the
    package must take the Qt Wayland it was built with (the one installed
    beside it), rebuilt or not, and no other."""
    depende = subprocess.run(["dpkg-query", "-W", "-f=${Depends}", "sodoku"], capture_output=True, text=True,
                             timeout=60).stdout
    relaciones = re.findall(r"libqt6waylandclient6 \((<<|<=|=|>=|>>) ([^)]+)\)", depende)
    assert any(o in ("<<", "<=", "=") for o, _ in relaciones), \
        f"Depends sets no upper bound on libqt6waylandclient6: {depende}"
    construido = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6waylandclient6"],
                                capture_output=True, text=True, timeout=60).stdout
    aguas_arriba = subprocess.run(["dpkg-query", "-W", "-f=${source:Upstream-Version}", "libqt6waylandclient6"],
                                  capture_output=True, text=True, timeout=60).stdout
    assert construido and aguas_arriba, "libqt6waylandclient6 is not installed"
    siguiente = version_siguiente(aguas_arriba) + "-1"
    assert cumple(construido, relaciones) and cumple(construido + "+b1", relaciones) \
        and not cumple(siguiente, relaciones), \
        f"Depends takes libqt6waylandclient6 {construido} and its rebuilds, not {siguiente}: {depende}"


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


@pytest.mark.parametrize("carpeta", ["wayland-decoration-client", "wayland-graphics-integration-client"])
def test_solo_los_plugins_de_wayland_enlazan_el_cliente_de_wayland(prefijo, carpeta):
    """Qt's Wayland client is a library of the game's Wayland plugins alone
    (its title bar, and its buffer integration): the game does not map it
    under X11."""
    juego = bibliotecas_enlazadas(prefijo / "bin" / "sodoku")
    assert not [b for b in juego if "Wayland" in b or "wayland" in b], f"bin/sodoku links {juego}"
    plugins = sorted(prefijo.glob(f"lib*/**/sodoku/{carpeta}/*.so"))
    assert len(plugins) == 1, f"no one plugin under lib*/sodoku/{carpeta}: {plugins}"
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
