#!/usr/bin/env bash
# paquetes_windows.sh - checks what a Windows player downloads, under Wine.
#
# Usage: tests/paquetes_windows.sh sodoku.exe Sodoku-VERSION-win64.zip Sodoku-VERSION-setup.exe
#
#   programa     sodoku.exe is a GUI program (no console window) that carries
#                the game's icon (the same image as resources/sodoku.ico) and
#                its version information (version, licence), and whose
#                Spanish texts were read as UTF-8 ("Difícil" in UTF-16, as Qt
#                keeps it).
#   zip          unpacked anywhere, its sodoku.exe starts in a fresh Wine
#                prefix, with nothing but what the zip holds, shows its window
#                and ends with code 0 on "Terminar"; without its
#                plugins\platforms folder Qt shows its error in a message
#                box, and the program then says why in one sentence and ends
#                with code 1.
#   instalador   in another fresh prefix, started by hand the installer
#                opens in Spanish ("Instalación de Sodoku"); "setup.exe /S"
#                installs for the
#                user without questions: the program in
#                %LOCALAPPDATA%\Programs\Sodoku, the Start-menu shortcut, the
#                uninstaller's key in HKCU; the installed program starts; the
#                uninstaller with /S leaves no file of the game (the prefix's
#                files are as before the install) and no registry key.
#
# The windows run on a private Xvfb under openbox. The closing line counts
# the checks; the exit code is non-zero if one failed. Needs wine, Xvfb,
# openbox, xdotool, wrestool (icoutils), unzip and the MinGW-w64 objdump.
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

# The icon: wrestool rebuilds an .ico from the group icon and its images;
# its images, as icotool writes them out, are those of resources/sodoku.ico.
mkdir -p "$TMP/recursos/exe" "$TMP/recursos/ico"
wrestool -x --type=14 -o "$TMP/recursos/" "$programa" 2>/dev/null || true
icono="$(find "$TMP/recursos" -maxdepth 1 -name '*.ico' -print -quit)"
[[ -z "$icono" ]] || icotool -x -o "$TMP/recursos/exe" "$icono" 2>/dev/null || true
icotool -x -o "$TMP/recursos/ico" "$raiz/resources/sodoku.ico" 2>/dev/null || true
mismas() {
    local imagen otra n=0
    for imagen in "$TMP/recursos/ico"/*.png; do
        otra="$(find "$TMP/recursos/exe" -name "*_${imagen##*_}" -print -quit)"
        [[ -n "$otra" ]] && cmp -s "$imagen" "$otra" || return 1
        n=$((n + 1))
    done
    ((n > 0))
}
if mismas; then
    ok "$p: its icon is that of resources/sodoku.ico ($(find "$TMP/recursos/ico" -name '*.png' -printf '%f ' | sed 's/sodoku_[0-9]*_//g; s/\.png//g'))"
else
    no_ok "$p: its icon is missing or differs from resources/sodoku.ico ($(wrestool -l "$programa" 2>&1 | tr '\n' ' '))"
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

    # The start-up guard on Windows: without its platform plugin, Qt shows
    # the error in a message box named after the program (a GUI program has
    # no console to write to); once it is closed, the program says why in one
    # sentence on standard error and ends with code 1.
    cp -r "$TMP/zip/Sodoku" "$TMP/sin-plataforma"
    rm -rf "$TMP/sin-plataforma/plugins/platforms"
    wine "$TMP/sin-plataforma/sodoku.exe" >"$TMP/sin-plataforma.log" 2>&1 &
    JUEGO_PID=$!
    if esperar "$ESPERA" hay_ventana '^sodoku$'; then
        ok "$p: without plugins\\platforms Qt shows its error in a message box"
        caja="$(ventana_visible '^sodoku$')"
        captura "$caja" "$TMP/sin-plataforma.png" || true
        timeout 5 xdotool windowfocus --sync "$caja" 2>/dev/null || true
        xdotool key Return
    else
        no_ok "$p: without plugins\\platforms no message box appeared"
    fi
    rc=0
    if esperar 30 juego_muerto; then wait "$JUEGO_PID" || rc=$?; else rc=colgado; fi
    JUEGO_PID=""
    if [[ "$rc" == 1 ]] && grep -q '^Sodoku no puede abrir su ventana: .*"windows"' "$TMP/sin-plataforma.log"; then
        ok "$p: then it says why in one sentence and ends with code 1"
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

desinstalador="$carpeta/Desinstalar Sodoku.exe"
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
