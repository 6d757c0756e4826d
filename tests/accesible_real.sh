#!/usr/bin/env bash
# accesible_real.sh - plays the real game the way assistive technology does.
#
# Usage: tests/accesible_real.sh path/to/sodoku
#
# Builds a small desktop of its own with scripts/lib/escritorio.sh: an Xvfb
# server (a free display chosen by the server, no window manager), a private
# session D-Bus, and the AT-SPI accessibility bus started by
# at-spi-bus-launcher, with the registry daemon activated on it. The game
# runs on the xcb platform with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and finds
# the accessibility bus through the session bus (org.a11y.Bus), as on a
# desktop: AT_SPI_BUS_ADDRESS is never given to it. The game is started three times; each time
# tests/accesible_real.py (run by /usr/bin/python3, which has pyatspi) checks
# one part through the accessibility tree:
#
#   lector    a screen reader's view: the window, the 81 named cells with
#             their descriptions and states, the labels and buttons, the
#             "Pausa" button pressed through its action, a digit typed into
#             an open cell, "Resolver" pressed through its action and the
#             "Sodoku" message box opened by moving the focus out of a cell;
#             "Terminar" pressed through its action.
#   teclado   a keyboard-only player (xdotool keys, no mouse): arrow keys
#             between cells, Shift+Tab to "Resolver", Space, an arrow out of
#             a cell of the solved board opens the message box, Return closes
#             it, Shift+Tab to "Terminar" and Space.
#   partida   a short keyboard game: arrow keys to an open cell, a letter is
#             refused and a digit shows, the whole tab order backwards and
#             forwards, Return on "Terminar".
#
# Each part ends the game with "Terminar"; the script checks exit code 0.
# Every check prints "ok - ..." or "not ok - ...". The last line counts the
# checks, e.g. "91 passed, 0 failed"; the exit code is non-zero if a check
# failed. Logs go to a temporary directory
# that is kept, and named, when something fails or when
# ACCESIBLE_REAL_CONSERVAR=1. Needs Xvfb, xdotool, dbus-daemon, dbus-send,
# at-spi2-core and python3-pyatspi. Takes about 10 s.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../scripts/lib/juego.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/juego.sh"
empezar_prueba accesible_real logs -- "$@"
arrancar_escritorio --accesibilidad
CLIENTE="$(cd "$(dirname "$0")" && pwd)/accesible_real.py"
PYTHON=/usr/bin/python3

# ----------------------------------------------------------------- game

# Runs part $1 of the client against the running game, showing its lines as
# they come, and adds them up. The client leaves the game ended (or ending)
# when it succeeds.
parte() {
    local p="$1" rc=0
    arrancar "$p" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || return 0
    "$PYTHON" "$CLIENTE" "$p" "$JUEGO_PID" 2>"$TMP/$p.err" | tee "$TMP/$p.out" || rc=$?
    contar_lineas "$TMP/$p.out"
    if [[ "$rc" -ne 0 ]]; then
        if ! grep -q '^not ok - ' "$TMP/$p.out" || grep -q '^Traceback' "$TMP/$p.err"; then
            no_ok "$p: the accessibility client ended with code $rc ($(ultimas_lineas "$TMP/$p.err"))"
        fi
        salida_del_juego "$p"
        parar_juego
        return 0
    fi
    esperar_fin "$p" 5 || salida_del_juego "$p"
    parar_juego
}

# ------------------------------------------------------------------- main

for p in lector teclado partida; do
    parte "$p"
done

cerrar_cuenta
