#!/usr/bin/env bash
# paquetes_windows.sh - checks what a Windows player downloads, under Wine.
#
# Usage: tests/paquetes_windows.sh sodoku.exe Sodoku-VERSION-win64.zip Sodoku-VERSION-setup.exe
#
#   programa     sodoku.exe is a GUI program (no console window) whose icon
#                holds 16, 24, 32, 48 and 256 px images (the 256 as a PNG),
#                those of the Linux icons in resources/iconos; whose
#                manifest supports Windows 10 and 11, is DPI-aware per
#                monitor (v2), asks for common controls 6 and runs as the
#                invoker; with its version information (version, licence);
#                and whose Spanish texts were read as UTF-8 ("Difícil" in
#                UTF-16, as Qt keeps it).
#   zip          unpacked anywhere, its sodoku.exe starts in a fresh Wine
#                prefix, with nothing but what the zip holds, shows its window
#                and ends with code 0 on "Terminar"; without its
#                plugins\platforms folder the program shows, before Qt
#                starts, one Spanish message box "Sodoku" naming the missing
#                qwindows.dll, its folder and reinstalling as the cure, then
#                ends with code 1.
#   instalador   in another fresh prefix, started by hand the installer
#                opens in Spanish ("Instalación de Sodoku"); "setup.exe /S"
#                installs for the user without questions: the program in
#                %LOCALAPPDATA%\Programs\Sodoku, the Start-menu shortcut, the
#                uninstaller's key in HKCU; the installed program starts.
#                With the game running: "/S" ends with a non-zero code and
#                the old install whole; by hand, a Spanish box asks to close
#                the game, and Cancelar ends it with code 2; the silent
#                uninstall ends with a non-zero code and leaves the entry,
#                the shortcut and every file. Once the game is closed, "/S"
#                installs over the old install; the uninstaller with /S
#                leaves no file of the game (the prefix's files are as
#                before the install) and no registry key.
#
# The windows run on a private Xvfb under openbox. The closing line counts
# the checks; the exit code is non-zero if one failed. Needs wine, Xvfb,
# openbox, xdotool, wrestool and icotool (icoutils), ImageMagick's compare
# and identify, python3, unzip and the MinGW-w64 objdump.
set -euo pipefail

(($# == 3)) || { echo "usage: $0 sodoku.exe Sodoku-VERSION-win64.zip Sodoku-VERSION-setup.exe" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=../scripts/lib/juego.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/juego.sh"
# shellcheck source-path=SCRIPTDIR source=../scripts/lib/windows.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/windows.sh"
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
absoluta() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
programa="$(absoluta "$1")"
zip="$(absoluta "$2")"
instalador="$(absoluta "$3")"

crear_temporal paquetes_windows "Wine prefixes and logs"
# shellcheck disable=SC2034 # read by the cleanup in scripts/lib/comun.sh
CONSERVAR="${PAQUETES_WINDOWS_CONSERVAR:-0}"
al_salir terminar_wine
limpiar_al_salir

ESPERA=90
CLAVE='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sodoku'

# ------------------------------------------------------------ the program

p=programa
cabecera="$("$OBJDUMP_WINDOWS" -p "$programa")"
if grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]+\(Windows GUI\)' <<<"$cabecera"; then
    ok "$p: sodoku.exe is a Windows GUI program (no console window)"
else
    no_ok "$p: sodoku.exe is not a Windows GUI program: $(grep '^Subsystem' <<<"$cabecera")"
fi

# The icon, read back from the executable: wrestool rebuilds an .ico from the
# group icon and its images, icotool lists and writes them out. It holds the
# 16, 24, 32, 48 and 256 px images, as 32-bit images; all but the 24 px one
# (made from the 48) are, pixel for pixel, the PNGs of the Linux icons; the
# 256 px one is stored as a PNG, as Windows expects that size.
mkdir -p "$TMP/recursos/exe"
wrestool -x --type=14 -o "$TMP/recursos/" "$programa" 2>/dev/null || true
icono="$(find "$TMP/recursos" -maxdepth 1 -name '*.ico' -print -quit)"
[[ -z "$icono" ]] || icotool -x -o "$TMP/recursos/exe" "$icono" 2>/dev/null || true
lados="$(icotool -l "$icono" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*--bit-depth=32.*/\1/p' | sort -n | paste -sd' ')"
if [[ "$lados" == "16 24 32 48 256" ]]; then
    ok "$p: its icon holds the 32-bit images of 16, 24, 32, 48 and 256 px"
else
    no_ok "$p: its icon holds the 32-bit images of [$lados], not 16 24 32 48 256 ($(icotool -l "$icono" 2>&1 | tr '\n' ' '))"
fi
distintos=""
for lado in 16 32 48 256; do
    imagen="$(find "$TMP/recursos/exe" -name "*_${lado}x${lado}x32.png" -print -quit)"
    [[ -n "$imagen" && "$(compare -metric AE "$raiz/resources/iconos/${lado}x${lado}/sodoku.png" "$imagen" null: 2>&1)" == 0 ]] \
        || distintos+=" $lado"
done
if [[ -z "$distintos" ]]; then
    ok "$p: its 16, 32, 48 and 256 px images are those of resources/iconos"
else
    no_ok "$p: its images of$distintos px differ from resources/iconos"
fi
# The icon images as stored: the one that begins with PNG's signature.
en_png=""
while IFS= read -r nombre; do
    wrestool -x --raw --type=3 --name="$nombre" "$programa" 2>/dev/null >"$TMP/recursos/imagen.bin" || continue
    [[ "$(head -c 8 "$TMP/recursos/imagen.bin" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] \
        && en_png+=" $(identify -format '%w' "png:$TMP/recursos/imagen.bin" 2>/dev/null)"
done < <(wrestool -l --type=3 "$programa" 2>/dev/null | sed -n 's/.*--name=\([0-9]*\) .*/\1/p')
if [[ "$en_png" == " 256" ]]; then
    ok "$p: the 256 px image, and only it, is stored as a PNG"
else
    no_ok "$p: the images stored as PNG are of [$en_png ] px, not 256 alone"
fi

# The application manifest, read back from the executable (resource 1 of
# type 24) and parsed as XML: Windows 10 and 11 supported, DPI awareness per
# monitor, version 2, as Qt sets it, and the common controls of version 6.
wrestool -x --raw --type=24 --name=1 "$programa" 2>/dev/null >"$TMP/recursos/manifiesto.xml" || true
if faltas="$(/usr/bin/python3 - "$TMP/recursos/manifiesto.xml" <<'PYTHON'
import sys
import xml.etree.ElementTree as ET

raiz = ET.parse(sys.argv[1]).getroot()
def todos(nombre):
    return [e for e in raiz.iter() if e.tag.rsplit('}', 1)[-1] == nombre]
faltas = []
if '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' not in [e.get('Id') for e in todos('supportedOS')]:
    faltas.append('supportedOS of Windows 10/11')
if [(e.text or '').strip() for e in todos('dpiAwareness')] != ['PerMonitorV2']:
    faltas.append('dpiAwareness PerMonitorV2')
if ('Microsoft.Windows.Common-Controls', '6.0.0.0') not in [(e.get('name'), e.get('version')) for e in todos('assemblyIdentity')]:
    faltas.append('Common-Controls 6.0.0.0')
if [e.get('level') for e in todos('requestedExecutionLevel')] != ['asInvoker']:
    faltas.append('requestedExecutionLevel asInvoker')
print(', '.join(faltas))
sys.exit(1 if faltas else 0)
PYTHON
)"; then
    ok "$p: its manifest supports Windows 10 and 11, is DPI-aware per monitor (v2), asks for common controls 6 and runs as the invoker"
else
    no_ok "$p: its manifest lacks: ${faltas:-a readable manifest (resource 24/1)}"
fi

wrestool -x --raw --type=16 "$programa" 2>/dev/null >"$TMP/recursos/version.bin" || true
strings -el "$TMP/recursos/version.bin" >"$TMP/recursos/version.txt" 2>/dev/null || true
version="$(sed -n '/^ProductVersion$/{n;p;q}' "$TMP/recursos/version.txt")"
if [[ -n "$version" ]] && grep -qx "FileDescription" "$TMP/recursos/version.txt" \
    && grep -q "GPL-3.0-or-later" "$TMP/recursos/version.txt" && [[ "$zip" == *"-$version-win64.zip" ]]; then
    ok "$p: its version information gives version $version and the licence GPL-3.0-or-later"
else
    no_ok "$p: its version information is missing or wrong: $(tr '\n' '|' <"$TMP/recursos/version.txt")"
fi

# "Difícil" as Qt keeps a string literal, UTF-16 little-endian, in hex.
if od -An -v -tx1 "$programa" | tr -d ' \n' | grep -q '440069006600ed00630069006c00'; then
    ok "$p: the Spanish texts are intact (\"Difícil\" in UTF-16)"
else
    no_ok "$p: \"Difícil\" is not in the program as UTF-16: the sources were not read as UTF-8"
fi

# ---------------------------------------------- the desktop for the rest

preparar_entorno
arrancar_xvfb || abortar "$MOTIVO"
arrancar_openbox || abortar "$MOTIVO"

# Runs Windows program $1 of the current prefix to its window, then
# "Terminar"; part $2.
jugar_y_terminar() {
    local exe="$1" p="$2"
    juego_windows "$exe" wine
    if ! PLAZO_DEL_JUEGO="$ESPERA" arrancar_juego "$p"; then
        no_ok "$p: $MOTIVO"
        salida_del_juego "$p"
        return 1
    fi
    ok "$p: $(basename "$exe") starts and shows \"Sudoku (por Quelmo)\" (${ANCHO}x${ALTO})"
    pulsar_en "${RECT_TERMINAR[@]}"
    esperar_fin "$p" "$ESPERA" || salida_del_juego "$p"
}

# The text of the last message box shown by a program run with
# WINEDEBUG=+msgbox, from its log $1: Wine writes it as a C string with
# \\XXXX for the characters beyond ASCII.
texto_de_caja() {
    /usr/bin/python3 - "$1" <<'PYTHON'
import re
import sys

textos = re.findall(r'trace:msgbox:MSGBOX_OnInit L"((?:[^"\\]|\\.)*)"',
                    open(sys.argv[1], encoding='utf-8', errors='replace').read())
if textos:
    escapes = {'n': '\n', 'r': '\r', 't': '\t'}
    print(re.sub(r'\\([0-9a-fA-F]{4}|.)',
                 lambda m: chr(int(m[1], 16)) if len(m[1]) == 4 else escapes.get(m[1], m[1]), textos[-1]))
PYTHON
}

# A fresh prefix $1 for part $2.
prefijo_nuevo() {
    preparar_wine "$TMP/$1"
    crear_prefijo_wine || abortar "$2: $MOTIVO"
}

# ------------------------------------------------------------------- zip

p=zip
prefijo_nuevo prefijo-zip $p
mkdir -p "$TMP/zip"
if unzip -q "$zip" -d "$TMP/zip" && [[ -f "$TMP/zip/Sodoku/sodoku.exe" ]]; then
    ok "$p: unpacks into Sodoku\\ with sodoku.exe"
    jugar_y_terminar "$TMP/zip/Sodoku/sodoku.exe" $p || true

    # Without its platform plugin the program says so before Qt starts: one
    # message box titled "Sodoku" (not Qt's English one, titled after the
    # executable) names the missing file, its folder and reinstalling as the
    # cure, in Spanish; once it is closed the program ends with code 1.
    # Wine's msgbox channel gives the box's text as the box is laid out.
    cp -r "$TMP/zip/Sodoku" "$TMP/sin-plataforma"
    rm -rf "$TMP/sin-plataforma/plugins/platforms"
    WINEDEBUG=+msgbox wine "$TMP/sin-plataforma/sodoku.exe" >"$TMP/sin-plataforma.log" 2>&1 &
    JUEGO_PID=$!
    if esperar "$ESPERA" eval 'texto_de_caja "$TMP/sin-plataforma.log" | grep -q .'; then
        texto="$(texto_de_caja "$TMP/sin-plataforma.log")"
        carpeta_windows="$(ruta_windows "$TMP/sin-plataforma/plugins/platforms")"
        esperado="Sodoku no puede abrir su ventana: falta el archivo qwindows.dll, el complemento de Qt que dibuja las ventanas, en la carpeta \"$carpeta_windows\".

Vuelve a instalar Sodoku para reponerlo."
        if [[ "$texto" == "$esperado" ]] && esperar 10 hay_ventana '^Sodoku$'; then
            ok "$p: without plugins\\platforms a box \"Sodoku\" says in Spanish that qwindows.dll is missing, where, and to reinstall"
        else
            no_ok "$p: without plugins\\platforms the box says \"$texto\" (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
        fi
        caja="$(ventana_visible '^Sodoku$')"
        [[ -z "$caja" ]] || captura "$caja" "$TMP/sin-plataforma.png" || true
        [[ -z "$caja" ]] || timeout 5 xdotool windowfocus --sync "$caja" 2>/dev/null || true
        xdotool key Return
    else
        no_ok "$p: without plugins\\platforms no message box appeared ($(ultimas_lineas "$TMP/sin-plataforma.log"))"
    fi
    rc=0
    if esperar 30 juego_muerto; then wait "$JUEGO_PID" || rc=$?; else rc=colgado; fi
    JUEGO_PID=""
    if [[ "$rc" == 1 ]] && ! grep -q 'This application failed to start' "$TMP/sin-plataforma.log" \
        && grep -q '^Sodoku no puede abrir su ventana: falta el archivo qwindows.dll' "$TMP/sin-plataforma.log"; then
        ok "$p: once the box is closed the program ends with code 1, the same sentence on standard error, Qt's own box never shown"
    else
        no_ok "$p: without plugins\\platforms: exit code $rc, output: $(ultimas_lineas "$TMP/sin-plataforma.log")"
    fi
else
    no_ok "$p: $(basename "$zip") does not unpack into Sodoku\\sodoku.exe"
fi
terminar_wine

# ------------------------------------------------------------- installer

p=instalador
prefijo_nuevo prefijo-instalador $p
# The prefix's files, without its temporary folders and Windows' own, to
# compare after the uninstall. %LOCALAPPDATA%\Programs, the user's folder
# for programs that Windows keeps, may be made by the install and stays.
archivos_del_prefijo() {
    (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -path './windows' -prune -o -print \
        | grep -v '^\./users/[^/]*/AppData/Local/Programs$' | sort)
}
archivos_del_prefijo >"$TMP/antes.txt"

# Started by hand, the installer speaks Spanish: its window is "Instalación
# de Sodoku" (NSIS's Spanish texts). It is stopped there, before installing.
wine "$instalador" >"$TMP/instalador-ventana.log" 2>&1 &
JUEGO_PID=$!
if esperar "$ESPERA" hay_ventana '^Instalaci.*n de Sodoku$'; then
    ok "$p: started by hand, its window is \"Instalación de Sodoku\""
    captura "$(ventana_visible '^Instalaci.*n de Sodoku$')" "$TMP/instalador.png" || true
else
    no_ok "$p: no window \"Instalación de Sodoku\" ($(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
fi
parar_juego
wineserver -k 2>/dev/null || true
wineserver -w

wine "$instalador" /S >"$TMP/instalador.log" 2>&1 || true
wineserver -w
usuario="$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public -printf '%f\n' | head -n1)"
carpeta="$WINEPREFIX/drive_c/users/$usuario/AppData/Local/Programs/Sodoku"
atajo="$WINEPREFIX/drive_c/users/$usuario/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Sodoku.lnk"
if [[ -f "$carpeta/sodoku.exe" && -f "$carpeta/qt.conf" && -f "$carpeta/plugins/platforms/qwindows.dll" ]]; then
    ok "$p: /S installs the program into %LOCALAPPDATA%\\Programs\\Sodoku"
else
    no_ok "$p: /S did not install sodoku.exe into $carpeta ($(ultimas_lineas "$TMP/instalador.log"))"
fi
if [[ -f "$atajo" ]] && strings -el "$atajo" | grep -qi 'sodoku\.exe'; then
    ok "$p: the Start-menu shortcut Sodoku.lnk points at sodoku.exe"
else
    no_ok "$p: no Start-menu shortcut Sodoku.lnk to sodoku.exe"
fi
if wine reg query "$CLAVE" >"$TMP/clave.txt" 2>&1 && grep -q 'DisplayName.*Sodoku' "$TMP/clave.txt" \
    && grep -q 'QuietUninstallString' "$TMP/clave.txt"; then
    ok "$p: the uninstaller is registered in HKCU (Apps & features)"
else
    no_ok "$p: no uninstall key $CLAVE ($(tr '\r\n' '  ' <"$TMP/clave.txt"))"
fi
[[ ! -f "$carpeta/sodoku.exe" ]] || jugar_y_terminar "$carpeta/sodoku.exe" "$p" || true

# With the game running, neither the installer nor the uninstaller touches
# the install. COPYING.txt gets a mark of the "old install": an install that
# replaced the files would take it away, and one that went ahead should fail
# on the locked sodoku.exe and DLLs anyway.
clave_y_archivos() {
    wine reg query "$CLAVE" 2>/dev/null | tr -d '\r' | grep -v '^$'
    (cd "$carpeta" && find . -printf '%P %s\n' | sort && md5sum COPYING.txt)
    [[ -f "$atajo" ]] && echo "atajo"
}
desinstalador="$carpeta/Desinstalar Sodoku.exe"
if [[ -f "$carpeta/sodoku.exe" && -f "$desinstalador" ]]; then
    printf 'marca de la instalación anterior\r\n' >>"$carpeta/COPYING.txt"
    clave_y_archivos >"$TMP/instalacion-entera.txt"
    juego_windows "$carpeta/sodoku.exe" wine
    if PLAZO_DEL_JUEGO="$ESPERA" arrancar_juego en-marcha; then
        rc=0
        wine "$instalador" /S >"$TMP/instalador-en-marcha.log" 2>&1 || rc=$?
        if [[ "$rc" != 0 ]] && clave_y_archivos | cmp -s - "$TMP/instalacion-entera.txt"; then
            ok "$p: /S over the running game ends with code $rc and leaves the old install whole"
        else
            no_ok "$p: /S over the running game: exit code $rc, the install $(clave_y_archivos | cmp -s - "$TMP/instalacion-entera.txt" && echo whole || echo changed)"
        fi

        # By hand, the installer asks in Spanish to close the game; Cancelar
        # ends it, changing nothing.
        WINEDEBUG=+msgbox wine "$instalador" >"$TMP/instalador-caja.log" 2>&1 &
        instalando=$!
        if esperar "$ESPERA" eval 'texto_de_caja "$TMP/instalador-caja.log" | grep -q .' \
            && [[ "$(texto_de_caja "$TMP/instalador-caja.log")" == "Sodoku está abierto. Ciérralo para poder instalar esta versión y pulsa Reintentar." ]]; then
            ok "$p: started by hand over the running game, it asks: \"$(texto_de_caja "$TMP/instalador-caja.log")\""
        else
            no_ok "$p: started by hand over the running game, no box asked to close it ($(texto_de_caja "$TMP/instalador-caja.log"))"
        fi
        caja="$(ventana_visible '^Instalaci.*n de Sodoku$')"
        [[ -z "$caja" ]] || timeout 5 xdotool windowfocus --sync "$caja" 2>/dev/null || true
        xdotool key Escape
        rc=0
        if esperar 30 eval '! proceso_vivo "$instalando"'; then wait "$instalando" || rc=$?; else rc=colgado; fi
        if [[ "$rc" == 2 ]] && clave_y_archivos | cmp -s - "$TMP/instalacion-entera.txt"; then
            ok "$p: Cancelar there ends it with code 2, the install whole"
        else
            no_ok "$p: Cancelar on the box: exit code $rc, the install $(clave_y_archivos | cmp -s - "$TMP/instalacion-entera.txt" && echo whole || echo changed)"
            terminar_procesos "$instalando"
        fi

        # The silent uninstall Apps & features runs (QuietUninstallString)
        # starts a copy of the uninstaller in the temporary folder and ends at
        # once; the copy finds the game and ends too, the install whole. Run
        # in place ("_?=", the form that waits), it gives the exit code.
        wine "$desinstalador" /S >"$TMP/desinstalador-en-marcha.log" 2>&1 || true
        esperar "$ESPERA" eval '! pgrep -f "Au_\.exe" >/dev/null' || true
        rc=0
        wine "$desinstalador" /S "_?=$(ruta_windows "$carpeta")" >>"$TMP/desinstalador-en-marcha.log" 2>&1 || rc=$?
        if [[ "$rc" != 0 ]] && clave_y_archivos | cmp -s - "$TMP/instalacion-entera.txt"; then
            ok "$p: the silent uninstall with the game running ends with code $rc: entry, shortcut and every file stay"
        else
            no_ok "$p: the silent uninstall with the game running: exit code $rc; what changed: $(clave_y_archivos | diff - "$TMP/instalacion-entera.txt" | grep '^[<>]' | head -n5 | tr '\n' ' ')"
        fi

        pulsar_en "${RECT_TERMINAR[@]}"
        esperar_fin "$p" "$ESPERA" || salida_del_juego en-marcha
        # The game closed, /S installs: the marked file is replaced.
        rc=0
        wine "$instalador" /S >>"$TMP/instalador-en-marcha.log" 2>&1 || rc=$?
        if [[ "$rc" == 0 ]] && ! grep -q 'marca de la instalación anterior' "$carpeta/COPYING.txt"; then
            ok "$p: once the game is closed, /S installs over the old install (code 0)"
        else
            no_ok "$p: with the game closed, /S ended with code $rc, COPYING.txt $(grep -q 'marca' "$carpeta/COPYING.txt" && echo "not replaced" || echo replaced)"
        fi
    else
        no_ok "$p: the installed game did not start: $MOTIVO"
    fi
fi

if [[ -f "$desinstalador" ]]; then
    wine "$desinstalador" /S >"$TMP/desinstalador.log" 2>&1 || true
    # The uninstaller runs from a copy in the temporary folder: wait for it.
    wineserver -w
fi
archivos_del_prefijo >"$TMP/despues.txt"
if [[ ! -e "$carpeta" && ! -e "$atajo" ]] && diff "$TMP/antes.txt" "$TMP/despues.txt" >"$TMP/diferencia.txt"; then
    ok "$p: the silent uninstall leaves no file of the game"
else
    no_ok "$p: files left after the uninstall: $(grep '^>' "$TMP/diferencia.txt" 2>/dev/null | head -n5 | tr '\n' ' ')"
fi
if wine reg query "$CLAVE" >/dev/null 2>&1; then
    no_ok "$p: the uninstall key $CLAVE is still there"
else
    wineserver -w
    if grep -qi 'sodoku' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg"; then
        no_ok "$p: the registry still names Sodoku: $(grep -i sodoku "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" | head -n3 | tr '\n' ' ')"
    else
        ok "$p: the silent uninstall leaves no registry key of the game"
    fi
fi
terminar_wine

cerrar_cuenta
