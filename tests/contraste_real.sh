#!/usr/bin/env bash
# contraste_real.sh - every cell and every level's radio button can be made
# out in the real game window, in a light, a dark and a high-contrast
# palette, at several pixel densities.
#
# Usage: tests/contraste_real.sh path/to/sodoku
#
# Builds a small desktop of its own with scripts/lib/escritorio.sh: an Xvfb
# server, a private session D-Bus and the AT-SPI accessibility bus. The game
# runs on the xcb platform with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, once for
# each part, at the screen's DPI (Xft.dpi) the part names:
#
#   claro           Qt's own light palette, at 120 dpi.
#   oscuro          GTK's dark theme (QT_QPA_PLATFORMTHEME=gtk3
#                   GTK_THEME=Adwaita:dark), at 96, 120 and 192 dpi: one,
#                   one and a quarter and two screen pixels to the logical
#                   pixel. Skipped when Qt's GTK theme plugin
#                   (qt6-gtk-platformtheme) is not installed.
#   contraste-alto  a high-contrast scheme, white and yellow on black, as a
#                   KDE desktop hands it to Qt (QT_QPA_PLATFORMTHEME=kde
#                   with a kdeglobals of its own), at 120 dpi. GTK's
#                   HighContrast themes give Qt 6.4 no palette of their own.
#
# In each, tests/contraste_real.py (run by /usr/bin/python3, which has
# pyatspi) finds the cells and the radio buttons through the accessibility
# tree, takes screenshots of the whole screen with ImageMagick until the
# window has settled, and checks on the last one that between every two
# neighbouring open cells a line contrasts at least 3:1 with their fill, and
# that the ring of each radio button contrasts at least 3:1 with the
# background all round (WCAG 2, non-text contrast).
#
# Every check prints "ok - ..." or "not ok - ..."; the last line counts
# them, and the exit code is non-zero if one failed. Screenshots and logs go
# to a temporary directory that is kept, and named, when something fails or
# when CONTRASTE_REAL_CONSERVAR=1. Needs Xvfb, xrdb, xdotool, dbus-daemon,
# at-spi2-core, python3-pyatspi and ImageMagick. Takes about 30 s on an idle
# machine, a minute and a half on one busy building.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../scripts/lib/juego.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/juego.sh"
empezar_prueba contraste_real "screenshots and logs" -- "$@"
arrancar_escritorio --dpi 120 --accesibilidad QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME \
    KDE_SESSION_VERSION XDG_CURRENT_DESKTOP XDG_CONFIG_HOME
CLIENTE="$(cd "$(dirname "$0")" && pwd)/contraste_real.py"
PYTHON=/usr/bin/python3

# The high-contrast scheme, in the place and the form KDE keeps it: for each
# group of colours its background and its text, as red,green,blue.
mkdir -p "$TMP/kde"
for grupo in "Window 0,0,0 255,255,0" "View 0,0,0 255,255,255" "Button 0,0,0 255,255,255" \
    "Selection 0,255,255 0,0,0"; do
    read -r nombre fondo letra <<<"$grupo"
    printf '[Colors:%s]\nBackgroundNormal=%s\nForegroundNormal=%s\n\n' "$nombre" "$fondo" "$letra"
done >"$TMP/kde/kdeglobals"

# Part $1 at $2 dpi, whose open cells are $3 (claro or oscuro), with the
# assignments $4... added to the game's environment.
parte() {
    local p=$1 ppp=$2 clase=$3 rc=0
    shift 3
    if ! poner_dpi "$ppp"; then
        no_ok "$p: $MOTIVO"
        return 0
    fi
    arrancar "$p" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || return 0
    "$PYTHON" "$CLIENTE" "$p" "$clase" "$JUEGO_PID" "$ANCHO" "$TMP/$p.png" 2>"$TMP/$p.err" \
        | tee "$TMP/$p.out" || rc=$?
    contar_lineas "$TMP/$p.out"
    if [[ "$rc" -ne 0 ]] && { ! grep -q '^not ok - ' "$TMP/$p.out" || grep -q '^Traceback' "$TMP/$p.err"; }; then
        no_ok "$p: the client ended with code $rc ($(ultimas_lineas "$TMP/$p.err"))"
    fi
    [[ "$rc" -eq 0 ]] || salida_del_juego "$p"
    parar_juego
}

# ------------------------------------------------------------------- main

parte claro 120 claro
if compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null; then
    for ppp in 96 120 192; do
        parte "oscuro-${ppp}ppp" "$ppp" oscuro QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    done
else
    echo "ok - oscuro # SKIP Qt's GTK theme plugin libqgtk3.so is not installed (qt6-gtk-platformtheme)"
fi
parte contraste-alto 120 oscuro QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$TMP/kde"

cerrar_cuenta
