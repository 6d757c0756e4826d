"""What a Windows player downloads, checked under Wine on the tests' desktop
(Xvfb and openbox), each package in a fresh Wine prefix with plain wine and
nothing but what the package brings:

- the program: a GUI program (no console window) whose icon holds the 16,
  24, 32, 48 and 256 px images (the 256 as a PNG) of the Linux icons, whose
  manifest supports Windows 10 and 11, is DPI-aware per monitor (v2), asks
  for common controls 6 and runs as the invoker, with its version
  information and its Spanish texts read as UTF-8;
- the zip: unpacked anywhere its game starts and ends well; the main
  window and the dedication have no resizing frame and no maximise box,
  and a maximise request leaves the window at its size; a 20 ms tap of
  Return closes the completion message and the next presses "Nuevo";
  without its platform plugin the program shows one Spanish box before Qt
  starts and ends with code 1;
- the installer: Spanish by hand, silent with /S (the program, the
  shortcut, the uninstaller's key); with the game running, or one of its
  files held open by another program, neither it nor the uninstaller
  touches the install; the registered quiet uninstall ends with the code
  of what happened and, once it has removed the game, leaves nothing, also
  from a folder whose name holds what a command line could misread.

    AYUDANTE_WIN32=ayudante_win32.exe PAQUETE_ZIP=Sodoku-VERSION-win64.zip \\
        PAQUETE_INSTALADOR=Sodoku-VERSION-setup.exe \\
        /usr/bin/python3 -m pytest -m wine tests/real/test_paquetes_windows.py --sodoku Sodoku/sodoku.exe --fuentes .

AYUDANTE_WIN32 is tests/ayudante_win32.c built with the cross compiler (as
scripts/windows.sh does): it reads window styles, holds a file open and runs
a command line as a Windows program does (the registered one read from the
registry).

The tests of the installer follow one another on one prefix, as a player's
installs do. Needs wine, icoutils, ImageMagick, unzip and the MinGW-w64
objdump."""

import contextlib
import hashlib
import os
import re
import shutil
import signal
import subprocess
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

import pytest
from Xlib import X
from Xlib.protocol import event

from espera import esperar
from titulos import TITULO, TITULO_DEDICATORIA, TITULO_MENSAJE
from wine_util import PLAZO, Wine

# The Windows build's tests: run with -m wine, left out of the Linux run.
pytestmark = pytest.mark.wine

CLAVE_EN_HKCU = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Sodoku"
CLAVE = "HKCU\\" + CLAVE_EN_HKCU
TITULO_INSTALADOR = "^Instalaci.*n de Sodoku$"
CAJA_SIN_PLATAFORMA = ("Sodoku no puede abrir su ventana: falta el archivo qwindows.dll, el complemento de Qt "
                       "que dibuja las ventanas, en la carpeta \"{carpeta}\".\n\nVuelve a instalar Sodoku para reponerlo.")
CAJA_RETENIDO = ("No se ha instalado nada: otro programa tiene abierto \"{archivo}\". Ciérralo o espera a que "
                 "termine con él y vuelve a intentarlo.")
CAJA_EN_MARCHA = "Sodoku está abierto desde \"{carpeta}\". Ciérralo para poder instalar esta versión y vuelve a intentarlo."
MARCA = "marca de la instalación anterior"
# The Win32 styles of a window that can be stretched and maximised.
WS_THICKFRAME = 0x00040000
WS_MAXIMIZEBOX = 0x00010000


def ruta_windows(ruta):
    """A path as a Windows program sees it under Wine: drive Z: is /."""
    return "Z:" + str(ruta).replace("/", "\\")


def salida(*orden, **extra):
    return subprocess.run(orden, capture_output=True, timeout=120, **extra).stdout


def texto_de_caja(registro):
    """The text of the last message box of a program run with
    WINEDEBUG=+msgbox: Wine writes it as a C string, \\XXXX for the
    characters beyond ASCII."""
    textos = re.findall(r'trace:msgbox:MSGBOX_OnInit L"((?:[^"\\]|\\.)*)"',
                        Path(registro).read_text(encoding="utf-8", errors="replace"))
    if not textos:
        return None
    escapes = {"n": "\n", "r": "\r", "t": "\t"}
    return re.sub(r"\\([0-9a-fA-F]{4}|.)",
                  lambda m: chr(int(m[1], 16)) if len(m[1]) == 4 else escapes.get(m[1], m[1]), textos[-1])


def visibles(escritorio, patron):
    return escritorio.salida(["xdotool", "search", "--onlyvisible", "--name", patron]).split()


def cerrar_con(escritorio, patron, tecla):
    """A key pressed in the window whose title matches, the focus given to
    it first."""
    hallada = visibles(escritorio, patron)
    if hallada:
        escritorio.salida(["xdotool", "windowactivate", "--sync", hallada[0]])
    escritorio.salida(["xdotool", "key", tecla])


def cerrar_y_esperar(escritorio, proceso, patron, tecla):
    """Closes the box of a program with a key, as a player does once the box
    is on the screen, and returns the program's exit code. Wine may show the
    box a while after writing its text, and on a busy machine a key pressed
    as the box maps can go astray: the key is pressed again until the
    program has ended."""
    esperar(lambda: visibles(escritorio, patron), PLAZO)
    for _ in range(PLAZO // 5):
        cerrar_con(escritorio, patron, tecla)
        try:
            return proceso.wait(5)
        except subprocess.TimeoutExpired:
            continue
    return proceso.wait(30)


def jugar_y_terminar(wine, programa, registro):
    """The game starts and shows its window with its board; Terminar ends it
    with code 0."""
    wine.jugar(programa, registro).terminar()


@pytest.fixture(scope="module")
def programa(request):
    return Path(request.config.getoption("--sodoku")).resolve()


@pytest.fixture(scope="module")
def recursos(programa, tmp_path_factory):
    """The program's icon (rebuilt by wrestool from its group icon and
    images) and its images written out by icotool."""
    carpeta = tmp_path_factory.mktemp("recursos")
    subprocess.run(["wrestool", "-x", "--type=14", "-o", f"{carpeta}/", str(programa)], capture_output=True)
    icono = next(carpeta.glob("*.ico"), None)
    assert icono, "the program holds no icon"
    (carpeta / "exe").mkdir()
    subprocess.run(["icotool", "-x", "-o", str(carpeta / "exe"), str(icono)], capture_output=True)
    return icono, carpeta / "exe"


def recurso(programa, *opciones):
    return salida("wrestool", "-x", "--raw", *opciones, str(programa))


@pytest.fixture(scope="module")
def ayudante():
    """tests/ayudante_win32.c built with the cross compiler."""
    return Path(os.environ["AYUDANTE_WIN32"])


def estilo(wine, ayudante, titulo):
    """The Win32 style of the top-level window titled `titulo`."""
    proceso = wine.lanzar(ayudante, "estilo", titulo, registro="estilo")
    assert proceso.wait(PLAZO) == 0, f'no window "{titulo}" (see {proceso.registro})'
    hallado = re.search(r"^([0-9a-f]{8}) [0-9a-f]{8}\r?$", Path(proceso.registro).read_text(errors="replace"), re.M)
    assert hallado, f"no style in {proceso.registro}"
    return int(hallado[1], 16)


@contextlib.contextmanager
def jugando(wine, programa, registro):
    """The game started; ended at the end of the block if a failed check
    left it running, so that its window confuses no later test."""
    juego = wine.jugar(programa, registro)
    try:
        yield juego
    finally:
        if juego.vivo():
            os.killpg(juego.proceso.pid, signal.SIGKILL)
            juego.proceso.wait(PLAZO)


def orden(wine, ayudante, linea, registro):
    """Runs a command line as a Windows program does (CreateProcess, no
    shell): its exit code."""
    return wine.correr(ayudante, "orden", linea, registro=registro)


def desinstalar_en_silencio(wine, ayudante, registro):
    """Runs the uninstall key's QuietUninstallString exactly as read from
    the registry, as "Apps & features" or a deployment tool runs it, and
    waits for it: its exit code."""
    return wine.correr(ayudante, "registrada", CLAVE_EN_HKCU, "QuietUninstallString", registro=registro)


@contextlib.contextmanager
def retenido(wine, ayudante, archivo):
    """Another program (a virus scanner, a backup tool) holds `archivo`
    open for as long as the block runs."""
    proceso = wine.lanzar(ayudante, "retener", ruta_windows(archivo), registro=f"retener-{archivo.name}")
    try:
        assert esperar(lambda: "abierto" in Path(proceso.registro).read_text(errors="replace")
                       or proceso.poll() is not None, PLAZO) and proceso.poll() is None, \
            f"the holder did not open {archivo} (see {proceso.registro})"
        yield
    finally:
        os.killpg(proceso.pid, signal.SIGKILL)
        proceso.wait(PLAZO)


# ----------------------------------------------------------- the program

def test_el_programa_es_grafico(programa):
    cabecera = salida("x86_64-w64-mingw32-objdump", "-p", str(programa), text=True)
    assert re.search(r"^Subsystem\s+0*2\s+\(Windows GUI\)", cabecera, re.M), \
        "sodoku.exe is not a Windows GUI program: " + " ".join(re.findall(r"^Subsystem.*", cabecera, re.M))


def test_el_icono_tiene_las_imagenes_de_32_bits_de_cada_lado(recursos):
    icono, _ = recursos
    lista = salida("icotool", "-l", str(icono), text=True)
    lados = sorted(int(m) for m in re.findall(r"--width=(\d+).*--bit-depth=32", lista))
    assert lados == [16, 24, 32, 48, 256], f"the icon holds the 32-bit images of {lados}: {lista}"


@pytest.mark.parametrize("lado", [16, 24, 32, 48, 256])
def test_cada_imagen_del_icono_es_la_de_linux(recursos, request, lado):
    """Pixel for pixel the PNG of resources/iconos (the 24 px one, drawn
    for Windows' small icons at 150 %, is not installed on Linux)."""
    _, imagenes = recursos
    imagen = next(imagenes.glob(f"*_{lado}x{lado}x32.png"), None)
    assert imagen, f"no 32-bit image of {lado} px in the icon"
    linux = Path(request.config.getoption("--fuentes")) / "resources" / "iconos" / f"{lado}x{lado}" / "sodoku.png"
    diferentes = subprocess.run(["compare", "-metric", "AE", str(linux), str(imagen), "null:"],
                                capture_output=True, text=True).stderr.strip()
    assert diferentes == "0", f"the {lado} px image differs from {linux} in {diferentes} pixels"


def test_solo_la_imagen_de_256_se_guarda_como_png(programa):
    nombres = re.findall(r"--name=(\d+) ", salida("wrestool", "-l", "--type=3", str(programa), text=True))
    en_png = []
    for nombre in nombres:
        datos = recurso(programa, "--type=3", f"--name={nombre}")
        if datos.startswith(b"\x89PNG\r\n\x1a\n"):
            en_png.append(int.from_bytes(datos[16:20], "big"))  # the width, in the IHDR chunk
    assert en_png == [256], f"the images stored as PNG are of {en_png} px, not 256 alone"


def test_el_manifiesto(programa):
    raiz = ET.fromstring(recurso(programa, "--type=24", "--name=1"))

    def todos(nombre):
        return [e for e in raiz.iter() if e.tag.rsplit("}", 1)[-1] == nombre]

    assert "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in [e.get("Id") for e in todos("supportedOS")], \
        "no supportedOS of Windows 10/11"
    assert [(e.text or "").strip() for e in todos("dpiAwareness")] == ["PerMonitorV2"]
    assert ("Microsoft.Windows.Common-Controls", "6.0.0.0") in [(e.get("name"), e.get("version"))
                                                                 for e in todos("assemblyIdentity")]
    assert [e.get("level") for e in todos("requestedExecutionLevel")] == ["asInvoker"]


def test_la_version_y_la_licencia(programa):
    cadenas = subprocess.run(["strings", "-el"], input=recurso(programa, "--type=16"),
                             capture_output=True).stdout.decode().splitlines()
    assert "ProductVersion" in cadenas and "FileDescription" in cadenas, f"version information: {cadenas}"
    version = cadenas[cadenas.index("ProductVersion") + 1]
    assert any("GPL-3.0-or-later" in c for c in cadenas), f"no licence in the version information: {cadenas}"
    assert os.environ["PAQUETE_ZIP"].endswith(f"-{version}-win64.zip"), \
        f"version {version} is not the zip's: {os.environ['PAQUETE_ZIP']}"


def test_los_textos_en_espanol_estan_enteros(programa):
    """"Difícil" as Qt keeps a string literal: UTF-16, little-endian."""
    assert "Difícil".encode("utf-16-le") in programa.read_bytes(), \
        '"Difícil" is not in the program as UTF-16: the sources were not read as UTF-8'


# ------------------------------------------------------------------ zip

@pytest.fixture(scope="module")
def wine_del_zip(escritorio):
    with Wine(escritorio) as w:
        yield w


@pytest.fixture(scope="module")
def zip_abierto(tmp_path_factory):
    carpeta = tmp_path_factory.mktemp("zip")
    subprocess.run(["unzip", "-q", os.environ["PAQUETE_ZIP"], "-d", str(carpeta)], capture_output=True)
    return carpeta / "Sodoku"


def test_el_zip_trae_sodoku_exe(zip_abierto):
    assert (zip_abierto / "sodoku.exe").is_file(), "the zip does not unpack into Sodoku\\sodoku.exe"


def test_el_juego_del_zip_arranca_y_termina(wine_del_zip, zip_abierto):
    jugar_y_terminar(wine_del_zip, zip_abierto / "sodoku.exe", "zip")


def test_ni_la_ventana_ni_la_dedicatoria_se_pueden_estirar_ni_maximizar(wine_del_zip, zip_abierto, ayudante):
    """A thin fixed border on both: no resizing frame, no maximise box."""
    with jugando(wine_del_zip, zip_abierto / "sodoku.exe", "estilos") as juego:
        estilos = {"main window": estilo(wine_del_zip, ayudante, TITULO)}
        juego.pedir_dedicatoria()
        assert esperar(lambda: juego.ventanas(TITULO_DEDICATORIA), PLAZO), f'"{TITULO_DEDICATORIA}" did not open'
        estilos["dedication"] = estilo(wine_del_zip, ayudante, TITULO_DEDICATORIA)
        assert juego.cerrar(TITULO_DEDICATORIA, "Escape"), f'Escape did not close "{TITULO_DEDICATORIA}"'
        juego.terminar()
    for ventana, bits in estilos.items():
        assert not bits & WS_THICKFRAME, f"the {ventana}'s style {bits:#010x} has a resizing frame (WS_THICKFRAME)"
        assert not bits & WS_MAXIMIZEBOX, f"the {ventana}'s style {bits:#010x} has a maximise box"


def test_pedir_al_gestor_que_maximice_deja_la_ventana_en_su_tamano(wine_del_zip, zip_abierto):
    """What a double click on the title bar asks of the window manager:
    _NET_WM_STATE with both maximised states. The client stays 480x291."""
    with jugando(wine_del_zip, zip_abierto / "sodoku.exe", "maximizar") as juego:
        servidor = juego.servidor
        pedido = event.ClientMessage(window=servidor.d.create_resource_object("window", juego.ventana),
                                     client_type=servidor.atomo("_NET_WM_STATE"),
                                     data=(32, [1, servidor.atomo("_NET_WM_STATE_MAXIMIZED_VERT"),
                                                servidor.atomo("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0]))
        servidor.raiz.send_event(pedido, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        servidor.d.sync()
        cambiado = esperar(lambda: juego.tamano() != (480, 291), 5)
        assert not cambiado, f"a maximise request made the client {juego.tamano()}"
        juego.terminar()


def test_un_toque_de_return_cierra_el_mensaje_y_el_siguiente_pulsa_el_boton(wine_del_zip, zip_abierto):
    """Return pressed and released within 20 ms closes the completion
    message on its press, the release coming as the box goes; the next tap
    presses "Nuevo", which has the focus: a new board, its open cells
    emptied. Three rounds."""
    with jugando(wine_del_zip, zip_abierto / "sodoku.exe", "toque") as juego:
        for vez in range(1, 4):
            juego.clic("Resolver")
            juego.clic("Fila 1, columna 1")
            # Leaving a cell of the full board brings the message; the click
            # moves the focus to "Nuevo".
            juego.clic("Nuevo")
            hallada = esperar(lambda: juego.ventanas(TITULO_MENSAJE), PLAZO)
            assert hallada, f'no "{TITULO_MENSAJE}" message (round {vez})'
            juego.activar(hallada[0])
            juego.servidor.tocar("Return")
            assert esperar(lambda: not juego.ventanas(TITULO_MENSAJE), PLAZO), \
                f"a tap of Return did not close the message (round {vez})"
            if not esperar(lambda: juego.xdotool("getwindowfocus") == str(juego.ventana), 10):
                juego.activar(juego.ventana)
            antes = juego.fondos()
            juego.servidor.tocar("Return")
            assert esperar(lambda: juego.fondos() != antes, 20), \
                f'after the message closed, a tap of Return on "Nuevo" started no new game (round {vez})'
        juego.terminar()


def test_sin_el_complemento_de_plataforma_una_caja_lo_dice_en_espanol(escritorio, wine_del_zip, zip_abierto):
    """Before Qt starts, one box titled "Sodoku" (not Qt's English one,
    titled after the executable) names the missing file, its folder and
    reinstalling as the cure; once it is closed the program ends with code
    1, the same sentence on standard error, in UTF-8 (not the ANSI code
    page, which loses the folder's accents and other scripts). Wine's msgbox
    channel gives the box's text as the box is laid out, cut after some 300
    characters: the folder is a short one of its own."""
    carpeta = Path(tempfile.mkdtemp(prefix="sodoku-ñandú-日本-"))
    try:
        copia = carpeta / "Sodoku"
        shutil.copytree(zip_abierto, copia)
        shutil.rmtree(copia / "plugins" / "platforms")
        proceso = wine_del_zip.lanzar(copia / "sodoku.exe", entorno={"WINEDEBUG": "+msgbox"}, registro="sin-plataforma")
        texto = esperar(lambda: texto_de_caja(proceso.registro), PLAZO)
        assert texto, "without plugins\\platforms no message box appeared"
        assert texto == CAJA_SIN_PLATAFORMA.format(carpeta=ruta_windows(copia / "plugins" / "platforms"))
        assert esperar(lambda: visibles(escritorio, "^Sodoku$")), "the box is not titled \"Sodoku\""
        assert cerrar_y_esperar(escritorio, proceso, "^Sodoku$", "Return") == 1
        registro = Path(proceso.registro).read_text(encoding="utf-8", errors="replace")
        assert "This application failed to start" not in registro, "Qt's own box was shown"
        frase = " ".join(CAJA_SIN_PLATAFORMA.format(carpeta=ruta_windows(copia / "plugins" / "platforms")).split())
        assert frase in registro.splitlines(), "the sentence is not on standard error as UTF-8"
    finally:
        shutil.rmtree(carpeta, ignore_errors=True)


# ------------------------------------------------------------ installer

class Instalacion:
    """The installer's prefix and where the install goes in it."""

    def __init__(self, escritorio):
        self.wine = Wine(escritorio)
        self.instalador = os.environ["PAQUETE_INSTALADOR"]
        usuario = next(u.name for u in (self.wine.prefijo / "drive_c" / "users").iterdir()
                       if u.is_dir() and u.name != "Public")
        casa = self.wine.prefijo / "drive_c" / "users" / usuario / "AppData"
        self.carpeta = casa / "Local" / "Programs" / "Sodoku"
        self.atajo = casa / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Sodoku.lnk"
        self.desinstalador = self.carpeta / "Desinstalar Sodoku.exe"
        self.antes = self.archivos_del_prefijo()

    def carpeta_windows(self):
        """The install's folder as Windows programs in the prefix name it."""
        return "C:\\" + str(self.carpeta.relative_to(self.wine.prefijo / "drive_c")).replace("/", "\\")

    def archivos_del_prefijo(self):
        """The prefix's files but its temporary folders and Windows' own;
        %LOCALAPPDATA%\\Programs, which Windows keeps, may be made by the
        install and stays."""
        unidad = self.wine.prefijo / "drive_c"
        archivos = set()
        for carpeta, hijas, nombres in os.walk(unidad):
            hijas[:] = [h for h in hijas if h != "Temp" and Path(carpeta, h) != unidad / "windows"]
            for nombre in hijas + nombres:
                archivos.add(str(Path(carpeta, nombre).relative_to(unidad)))
        return {a for a in archivos if not re.fullmatch(r"users/[^/]*/AppData/Local/Programs", a)}

    def clave(self):
        """The uninstaller's key as reg prints it, None when it is not there."""
        proceso = self.wine.lanzar("reg", "query", CLAVE, registro="reg")
        codigo = proceso.wait(PLAZO)
        texto = Path(proceso.registro).read_text(encoding="utf-8", errors="replace")
        return texto.replace("\r", "") if codigo == 0 else None

    def entera(self):
        """What an install that was not touched keeps: the key, each file
        with its size, COPYING.txt's sum, the shortcut."""
        archivos = sorted((str(a.relative_to(self.carpeta)), a.stat().st_size)
                          for a in self.carpeta.rglob("*")) if self.carpeta.exists() else []
        copying = self.carpeta / "COPYING.txt"
        suma = hashlib.md5(copying.read_bytes()).hexdigest() if copying.exists() else None
        return self.clave(), archivos, suma, self.atajo.exists()


@pytest.fixture(scope="module")
def instalacion(escritorio):
    i = Instalacion(escritorio)
    yield i
    i.wine.cerrar()


def test_a_mano_el_instalador_habla_espanol(escritorio, instalacion):
    """Its window is "Instalación de Sodoku" (NSIS's Spanish texts); it is
    stopped there, before installing."""
    proceso = instalacion.wine.lanzar(instalacion.instalador, registro="instalador-ventana")
    hallada = esperar(lambda: visibles(escritorio, TITULO_INSTALADOR), PLAZO)
    proceso.kill()
    instalacion.wine.wineserver("-k")
    instalacion.wine.esperar_servidor()
    assert hallada, f'no window "Instalación de Sodoku": {escritorio.salida(["xdotool", "search", "--name", "."])}'


def test_en_silencio_instala_el_programa_el_atajo_y_la_clave(instalacion):
    instalacion.wine.correr(instalacion.instalador, "/S", registro="instalador")
    instalacion.wine.esperar_servidor()
    for archivo in ("sodoku.exe", "qt.conf", "plugins/platforms/qwindows.dll"):
        assert (instalacion.carpeta / archivo).is_file(), f"/S did not install {archivo} into {instalacion.carpeta}"
    assert instalacion.atajo.is_file(), "no Start-menu shortcut Sodoku.lnk"
    destino = subprocess.run(["strings", "-el", str(instalacion.atajo)], capture_output=True, text=True).stdout
    assert "sodoku.exe" in destino.lower(), "the shortcut Sodoku.lnk does not point at sodoku.exe"
    clave = instalacion.clave()
    assert clave and re.search(r"DisplayName.*Sodoku", clave) and "QuietUninstallString" in clave, \
        f"no uninstall key {CLAVE} with its name and quiet uninstall: {clave}"


def test_el_juego_instalado_arranca_y_termina(instalacion):
    jugar_y_terminar(instalacion.wine, instalacion.carpeta / "sodoku.exe", "instalado")


class TestConElJuegoAbierto:
    """With the game running, neither the installer nor the uninstaller
    touches the install. COPYING.txt gets a mark of the "old install": an
    install that replaced the files would take it away, and one that went
    ahead should fail on the locked sodoku.exe and DLLs anyway."""

    @pytest.fixture(scope="class")
    def abierto(self, instalacion):
        with open(instalacion.carpeta / "COPYING.txt", "a", newline="") as f:
            f.write(MARCA + "\r\n")
        entera = instalacion.entera()
        juego = instalacion.wine.jugar(instalacion.carpeta / "sodoku.exe", "en-marcha")
        return juego, entera

    def test_en_silencio_el_instalador_acaba_mal_y_no_toca_nada(self, instalacion, abierto):
        codigo = instalacion.wine.correr(instalacion.instalador, "/S", registro="instalador-en-marcha")
        assert codigo != 0, "/S over the running game ended with code 0"
        assert instalacion.entera() == abierto[1], "/S over the running game changed the install"

    def test_a_mano_pide_cerrar_el_juego_y_cancelar_no_toca_nada(self, escritorio, instalacion, abierto):
        proceso = instalacion.wine.lanzar(instalacion.instalador, entorno={"WINEDEBUG": "+msgbox"},
                                          registro="instalador-caja")
        texto = esperar(lambda: texto_de_caja(proceso.registro), PLAZO)
        assert texto == CAJA_EN_MARCHA.format(carpeta=instalacion.carpeta_windows()), \
            f"no box asked to close the game: {texto}"
        assert cerrar_y_esperar(escritorio, proceso, TITULO_INSTALADOR, "Escape") == 2, \
            f"Cancelar ended the installer with code {proceso.returncode}"
        assert instalacion.entera() == abierto[1], "the install changed"

    def test_la_desinstalacion_en_silencio_acaba_mal_y_no_toca_nada(self, instalacion, ayudante, abierto):
        """The registered quiet command waits for the uninstall and ends
        with its code (plain "/S" hands the work to a copy of the
        uninstaller and ends at once with 0)."""
        codigo = desinstalar_en_silencio(instalacion.wine, ayudante, "desinstalador-en-marcha")
        assert codigo != 0, "the registered quiet uninstall with the game running ended with code 0"
        assert instalacion.entera() == abierto[1], "the silent uninstall with the game running changed the install"

    def test_cerrado_el_juego_en_silencio_instala_encima(self, instalacion, abierto):
        abierto[0].terminar()
        assert instalacion.wine.correr(instalacion.instalador, "/S", registro="instalador-encima") == 0
        assert MARCA not in (instalacion.carpeta / "COPYING.txt").read_text(encoding="utf-8", errors="replace"), \
            "/S did not replace the old install's files"


class TestConUnArchivoRetenido:
    """The game is closed, but another program holds a file of the install
    open: neither the uninstaller nor the installer begins, and both end
    badly in silence, the install whole."""

    def test_la_desinstalacion_en_silencio_acaba_mal_y_no_quita_nada(self, instalacion, ayudante):
        entera = instalacion.entera()
        with retenido(instalacion.wine, ayudante, instalacion.carpeta / "sodoku.exe"):
            codigo = desinstalar_en_silencio(instalacion.wine, ayudante, "desinstalador-retenido")
            assert codigo != 0, "the silent uninstall with sodoku.exe held open ended with code 0"
            assert instalacion.entera() == entera, \
                "the silent uninstall with sodoku.exe held open changed the install (files, key or shortcut)"

    def test_la_instalacion_en_silencio_acaba_mal_y_deja_la_anterior(self, instalacion, ayudante):
        with open(instalacion.carpeta / "COPYING.txt", "a", newline="") as f:
            f.write(MARCA + "\r\n")
        entera = instalacion.entera()
        with retenido(instalacion.wine, ayudante, instalacion.carpeta / "qt.conf"):
            codigo = instalacion.wine.correr(instalacion.instalador, "/S", registro="instalador-retenido")
            assert codigo != 0, "/S over an install with qt.conf held open ended with code 0"
            assert instalacion.entera() == entera, "/S over an install with qt.conf held open changed it"


    def test_a_mano_dice_que_archivo_tiene_otro_programa_y_cancelar_no_toca_nada(self, escritorio, instalacion,
                                                                                 ayudante):
        entera = instalacion.entera()
        with retenido(instalacion.wine, ayudante, instalacion.carpeta / "qt.conf"):
            proceso = instalacion.wine.lanzar(instalacion.instalador, entorno={"WINEDEBUG": "+msgbox"},
                                              registro="instalador-retenido-caja")
            texto = esperar(lambda: texto_de_caja(proceso.registro), PLAZO)
            esperado = CAJA_RETENIDO.format(archivo=instalacion.carpeta_windows() + "\\qt.conf")
            assert texto == esperado, f"the box does not name the held file: {texto}"
            assert cerrar_y_esperar(escritorio, proceso, TITULO_INSTALADOR, "Escape") == 3, \
                f"Cancelar ended the installer with code {proceso.returncode}"
            assert instalacion.entera() == entera, "the install changed"


def test_una_copia_del_zip_abierta_no_impide_instalar(instalacion, tmp_path):
    """The game from the zip, unpacked elsewhere and running, locks none of
    the install's files: a silent install goes ahead."""
    subprocess.run(["unzip", "-q", os.environ["PAQUETE_ZIP"], "-d", str(tmp_path)], check=True)
    with jugando(instalacion.wine, tmp_path / "Sodoku" / "sodoku.exe", "zip-abierto") as juego:
        codigo = instalacion.wine.correr(instalacion.instalador, "/S", registro="instalador-zip-abierto")
        assert codigo == 0, f"/S with the zip's game running elsewhere ended with code {codigo}"
        assert juego.vivo()
        juego.terminar()


def quitado_del_todo(instalacion):
    """Once the registered quiet uninstall has ended with 0, and its last
    step, which removes the uninstaller and the folder, has had a generous
    while: no file, folder or shortcut of the game in the prefix, no
    uninstall key, and the registry names Sodoku nowhere."""
    esperar(lambda: not instalacion.carpeta.exists(), PLAZO)
    instalacion.wine.esperar_servidor()
    cambios = instalacion.archivos_del_prefijo() ^ instalacion.antes
    assert not instalacion.carpeta.exists() and not instalacion.atajo.exists() and not cambios, \
        f"the prefix's files differ after the uninstall: {sorted(cambios)[:5]}"
    assert instalacion.clave() is None, f"the uninstall key {CLAVE} is still there"
    instalacion.wine.esperar_servidor()
    for registro in ("user.reg", "system.reg"):
        texto = (instalacion.wine.prefijo / registro).read_text(encoding="utf-8", errors="replace")
        assert "sodoku" not in texto.lower(), f"the registry ({registro}) still names Sodoku"


def test_la_desinstalacion_en_silencio_acaba_bien_y_no_deja_nada(instalacion, ayudante):
    codigo = desinstalar_en_silencio(instalacion.wine, ayudante, "desinstalador")
    assert codigo == 0, f"the registered quiet uninstall ended with code {codigo}"
    quitado_del_todo(instalacion)


# A folder whose name a command line could misread: spaces, accents, other
# scripts, cmd's operators and quoting characters, and a variable's name.
CARPETA_RARA = "Juegos & más (ñandú 日本) %TEMP% ^!x! 50% ;,="


def test_desde_una_carpeta_de_nombre_raro_la_desinstalacion_no_deja_nada(escritorio, ayudante):
    """In a fresh prefix, installed with /S /D= into CARPETA_RARA: the
    registered quiet uninstall ends with 0 and leaves nothing, so that no
    character of the folder's name changed what its last step does."""
    instalacion = Instalacion(escritorio)
    try:
        instalacion.carpeta = instalacion.wine.prefijo / "drive_c" / CARPETA_RARA
        instalacion.desinstalador = instalacion.carpeta / "Desinstalar Sodoku.exe"
        codigo = orden(instalacion.wine, ayudante,
                       f'"{ruta_windows(instalacion.instalador)}" /S /D=C:\\{CARPETA_RARA}', "instalador-raro")
        assert codigo == 0, f"/S /D= into the odd folder ended with code {codigo}"
        assert instalacion.desinstalador.is_file(), f"nothing was installed into {instalacion.carpeta}"
        assert desinstalar_en_silencio(instalacion.wine, ayudante, "desinstalador-raro") == 0
        quitado_del_todo(instalacion)
    finally:
        instalacion.wine.cerrar()
