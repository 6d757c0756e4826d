#!/usr/bin/env bash
# accesible_real.sh - plays the real game the way assistive technology does.
#
# Usage: tests/accesible_real.sh path/to/sodoku
#
# Builds a small desktop of its own: an Xvfb server (a free display chosen by
# the server, no window manager), a private session D-Bus, and the AT-SPI
# accessibility bus started by at-spi-bus-launcher, with the registry daemon
# activated on it. The game runs on the xcb platform with
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and finds the accessibility bus through
# the session bus (org.a11y.Bus), as on a desktop: AT_SPI_BUS_ADDRESS is never
# given to it. The game is started three times; each time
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
# Every check prints "ok - ..." or "not ok - ...". The last line counts the checks, e.g. "40 passed, 0 failed"; the
# exit code is non-zero if a check failed. Logs go to a temporary directory
# that is kept, and named, when something fails or when
# ACCESIBLE_REAL_CONSERVAR=1. Needs Xvfb, xdotool, dbus-launch, dbus-send,
# at-spi2-core and python3-pyatspi. Takes about 10 s.
set -euo pipefail

uso() { echo "usage: $0 path/to/sodoku" >&2; exit 2; }

[[ $# -eq 1 && "$1" != -* ]] || uso
SODOKU="$1"
if [[ ! -x "$SODOKU" ]]; then
    echo "not ok - game not found or not executable: $SODOKU"
    echo "0 passed, 1 failed"
    exit 1
fi
SODOKU="$(cd "$(dirname "$SODOKU")" && pwd)/$(basename "$SODOKU")"
CLIENTE="$(cd "$(dirname "$0")" && pwd)/accesible_real.py"
PYTHON=/usr/bin/python3
# shellcheck source-path=SCRIPTDIR source=x11_comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/x11_comun.sh"

TMP="$(mktemp -d "${TMPDIR:-/tmp}/accesible_real.XXXXXX")"
CONSERVAR="${ACCESIBLE_REAL_CONSERVAR:-0}"
DBUS_PID=""
LANZADOR_PID=""
BUS_A11Y_PID=""
REGISTRO_PID=""

# Ends every process this script started, the game first, the X server last.
limpiar() {
    terminar_procesos "$JUEGO_PID" "$REGISTRO_PID" "$LANZADOR_PID" "$BUS_A11Y_PID" "$DBUS_PID" "$XVFB_PID"
    conservar_o_borrar logs
}
trap limpiar EXIT
# An interrupted run (a test timeout) keeps its logs.
trap 'CONSERVAR=1; exit 130' INT TERM

# Stops the whole run before any part could start.
abortar() {
    no_ok "$*"
    echo "$pasadas passed, $fallidas failed"
    exit 1
}

# ------------------------------------------------------------- X server

preparar_entorno AT_SPI_BUS_ADDRESS NO_AT_BRIDGE QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
    DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
arrancar_xvfb || abortar "$MOTIVO"

# ------------------------------------------------ session bus and AT-SPI

# A private session bus; only its daemon stays running.
eval "$(dbus-launch --sh-syntax 2>>"$TMP/dbus.log")" || abortar "dbus-launch failed ($(tr '\n' ' ' <"$TMP/dbus.log"))"
DBUS_PID="${DBUS_SESSION_BUS_PID:-}"
[[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" && -n "$DBUS_PID" ]] || abortar "dbus-launch gave no session bus"
export DBUS_SESSION_BUS_ADDRESS
unset DBUS_SESSION_BUS_PID

# The accessibility bus, started the way a desktop session starts it: the
# launcher owns org.a11y.Bus on the session bus and runs the bus daemon.
LANZADOR=""
for candidato in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
    /usr/lib/*/at-spi2-core/at-spi-bus-launcher /usr/lib/at-spi2/at-spi-bus-launcher; do
    if [[ -x "$candidato" ]]; then LANZADOR="$candidato"; break; fi
done
[[ -n "$LANZADOR" ]] || abortar "at-spi-bus-launcher not found (package at-spi2-core)"
"$LANZADOR" --launch-immediately >"$TMP/at-spi.log" 2>&1 &
LANZADOR_PID=$!

# $1 = bus option of dbus-send; true when name $2 has an owner on that bus.
tiene_dueno() {
    dbus-send "$1" --print-reply=literal --reply-timeout=1000 --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q true
}
esperar 10 tiene_dueno --session org.a11y.Bus \
    || abortar "at-spi-bus-launcher did not take org.a11y.Bus ($(ultimas_lineas "$TMP/at-spi.log"))"
BUS_A11Y="$(dbus-send --session --print-reply=literal --reply-timeout=5000 --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>>"$TMP/at-spi.log" | tr -d '[:space:]')" || true
[[ "$BUS_A11Y" == unix:* ]] || abortar "org.a11y.Bus gave no accessibility bus address ($BUS_A11Y)"
BUS_A11Y_PID="$(pgrep -P "$LANZADOR_PID" dbus-daemon | head -n1)" || true

# The registry is activated on the accessibility bus, as the first client
# would do; its process id is kept for the cleanup.
dbus-send "--bus=$BUS_A11Y" --print-reply=literal --reply-timeout=10000 --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.StartServiceByName string:org.a11y.atspi.Registry uint32:0 \
    >/dev/null 2>>"$TMP/at-spi.log" || true
esperar 10 tiene_dueno "--bus=$BUS_A11Y" org.a11y.atspi.Registry \
    || abortar "the AT-SPI registry did not start ($(ultimas_lineas "$TMP/at-spi.log"))"
REGISTRO_PID="$(dbus-send "--bus=$BUS_A11Y" --print-reply=literal --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry 2>/dev/null \
    | awk '{ print $NF }')" || true
echo "# display $DISPLAY, accessibility bus $BUS_A11Y"

# ----------------------------------------------------------------- game

# Runs part $1 of the client against the running game, showing its lines as
# they come, and adds them up. The client leaves the game ended (or ending)
# when it succeeds.
parte() {
    local p="$1" rc=0 linea
    arrancar "$p" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || return 0
    "$PYTHON" "$CLIENTE" "$p" "$JUEGO_PID" 2>"$TMP/$p.err" | tee "$TMP/$p.out" || rc=$?
    while IFS= read -r linea; do
        case "$linea" in
        "not ok - "*) fallidas=$((fallidas + 1)); CONSERVAR=1 ;;
        "ok - "*) pasadas=$((pasadas + 1)) ;;
        esac
    done <"$TMP/$p.out"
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

echo "$pasadas passed, $fallidas failed"
[[ "$fallidas" -eq 0 ]]
