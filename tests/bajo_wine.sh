#!/usr/bin/env bash
# bajo_wine.sh - runs a Windows program of the cross build under Wine; CTest
# puts it in front of every test program (CMAKE_CROSSCOMPILING_EMULATOR,
# given by scripts/windows.sh).
#
# Usage: tests/bajo_wine.sh WINE_PREFIX DLL_FOLDERS PROGRAM.exe [ARGUMENT...]
#
# WINE_PREFIX is made on first use; programs in real windows (any platform
# but offscreen) run in WINE_PREFIX-ventanas instead. DLL_FOLDERS (Unix folders separated by
# ":", the Qt for Windows and MinGW's run-time) are searched for the DLLs.
# The test's QT_ variables reach the program (Wine drops them otherwise);
# Qt's messages go to standard error, since a program without a console
# would send them to the debugger channel; the offscreen platform, which
# on Windows reads fonts from one folder, gets the DejaVu and Liberation
# faces of the Linux build, gathered in a folder beside the prefix.
set -euo pipefail
(($# >= 3)) || { echo "usage: $0 WINE_PREFIX DLL_FOLDERS PROGRAM.exe [ARGUMENT...]" >&2; exit 2; }
# shellcheck source-path=SCRIPTDIR source=../scripts/lib/windows.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/windows.sh"

prefijo="$1"
IFS=: read -r -a carpetas <<<"$2"
shift 2

# Wine ties a prefix's desktop to the display of the first program that
# starts its server: programs on Qt's offscreen platform get the prefix with
# no display at all, programs in real windows one of their own beside it,
# so that both kinds can run at once.
if [[ "${QT_QPA_PLATFORM:-}" == offscreen* ]]; then
    unset DISPLAY WAYLAND_DISPLAY
else
    prefijo="$prefijo-ventanas"
fi

preparar_wine "$prefijo" "${carpetas[@]}"
MOTIVO=""
crear_prefijo_wine || { echo "bajo_wine.sh: $MOTIVO" >&2; exit 1; }

if [[ "${QT_QPA_PLATFORM:-}" == offscreen* && -z "${QT_QPA_FONTDIR:-}" ]]; then
    fuentes="$prefijo-fuentes"
    if [[ ! -d "$fuentes" ]]; then
        mkdir -p "$fuentes.nuevo"
        find /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/liberation \
            /usr/share/fonts/truetype/liberation2 -name '*.ttf' -exec ln -sf {} "$fuentes.nuevo/" \; 2>/dev/null || true
        mv -T "$fuentes.nuevo" "$fuentes" 2>/dev/null || rm -rf "$fuentes.nuevo"
    fi
    QT_QPA_FONTDIR="$(ruta_windows "$fuentes")"
    export QT_QPA_FONTDIR
fi
export QT_FORCE_STDERR_LOGGING=1
pasar_variables_qt
exec "$WINE" "$@"
