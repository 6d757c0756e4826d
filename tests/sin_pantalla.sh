#!/usr/bin/env bash
# sin_pantalla.sh - the built game started where no window can open.
#
# Usage: tests/sin_pantalla.sh path/to/sodoku
#
# Runs the game four times, each in an empty working directory of its own
# with core dumps allowed (ulimit -c unlimited), and no X server anywhere:
#
#   sin_variables  neither DISPLAY nor WAYLAND_DISPLAY is set
#   sin_servidor   DISPLAY names a display where no server listens
#   mal_formado    DISPLAY is not a display name at all ("garbage")
#   wayland_muerto only WAYLAND_DISPLAY is set, to a socket where no
#                  compositor listens ("wayland-77" in an empty runtime
#                  directory): Qt's own "Failed to create wl_display" must
#                  not show either
#
# Each run must end by itself within 20 s with exit code 1 (not 134, the
# abort Qt ends with), print nothing on standard output and exactly one
# line on standard error: "Sodoku no puede abrir su ventana: ..." naming
# the reason (the variables, or the display it tried), without Qt's list of
# platform plugins, and leave no core file behind.
#
# Then one run where a window can open after all:
#
#   de_wayland_a_x the session says Wayland (XDG_SESSION_TYPE=wayland) and
#                  WAYLAND_DISPLAY names the dead socket, but DISPLAY has
#                  an X server (an Xvfb of the test's own): the game falls
#                  back to X and shows its window, and Qt's line about the
#                  socket comes out as Qt writes it, "Failed to create
#                  wl_display (...)", with no line of the game's output
#                  starting with ": " (an empty category's mark). "Terminar"
#                  then ends the game with exit code 0.
#
# Every check prints "ok - ..." or "not ok - ..."; the last line counts them.
# The outputs are kept in a temporary directory, named, when a check fails
# or when SIN_PANTALLA_CONSERVAR=1.
# The first four runs need no X server and take well under a second; the
# last starts Xvfb and xdotool, a few seconds.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../scripts/lib/juego.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/juego.sh"
empezar_prueba sin_pantalla outputs -- "$@"

# Whatever could give the game a window system or another platform goes.
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME XAUTHORITY
export XDG_RUNTIME_DIR="$TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A display number with no server: no socket in /tmp/.X11-unix, no lock.
sin_servidor=""
for n in 93 94 95 96 97 98 99; do
    if [[ ! -e "/tmp/.X11-unix/X$n" && ! -e "/tmp/.X$n-lock" ]]; then
        sin_servidor=":$n"
        break
    fi
done
[[ -n "$sin_servidor" ]] || abortar "every display from :93 to :99 has a server or a lock"

# Where the kernel writes core dumps: "core" or a name without a directory
# lands in the working directory, where the check looks; anything else (a
# handler program, another directory) is out of sight, and only the exit
# code tells.
patron_core="$(cat /proc/sys/kernel/core_pattern 2>/dev/null || echo core)"
core_visible=1
if [[ "$patron_core" == '|'* || "$patron_core" == */* ]]; then
    core_visible=0
    echo "# note: core dumps go to \"$patron_core\", not to the working directory; only the exit code shows an abort"
fi

# Runs case $1 with the environment assignments $2... in $TMP/$1/, as the
# reason the sentence must name is in $MENCION.
caso() {
    local nombre=$1 dir="$TMP/$1" rc=0 lineas
    shift
    mkdir "$dir"
    # The outer braces keep the shell's own word on a killed job ("Aborted")
    # out of the test's output.
    {
        (
            cd "$dir"
            ulimit -c unlimited
            exec timeout -k 5 20 env "$@" "$SODOKU"
        ) >"$dir/stdout" 2>"$dir/stderr" || rc=$?
    } 2>/dev/null
    echo "$rc" >"$dir/rc"

    if [[ "$rc" -eq 124 || "$rc" -eq 137 ]]; then
        no_ok "$nombre: the game was still running after 20 s"
        return 0
    fi
    if [[ "$rc" -eq 1 ]]; then
        ok "$nombre: exit code 1"
    elif [[ "$rc" -eq 134 ]]; then
        no_ok "$nombre: exit code 134, an abort (SIGABRT)"
    else
        no_ok "$nombre: exit code $rc, expected 1"
    fi

    lineas="$(wc -l <"$dir/stderr")"
    if [[ "$lineas" -eq 1 ]] && grep -q '^Sodoku no puede abrir su ventana: ' "$dir/stderr"; then
        ok "$nombre: one line on stderr: $(cat "$dir/stderr")"
    else
        no_ok "$nombre: $lineas lines on stderr, expected one that starts \"Sodoku no puede abrir su ventana: \""
        sed -n '1,12s/^/#   /p' "$dir/stderr"
    fi
    if grep -Fq "$MENCION" "$dir/stderr"; then
        ok "$nombre: the sentence names $MENCION"
    else
        no_ok "$nombre: the sentence does not name $MENCION"
    fi
    if grep -qi 'available platform plugins\|platform plugin' "$dir/stderr"; then
        no_ok "$nombre: Qt's list of platform plugins was printed"
    else
        ok "$nombre: no list of platform plugins"
    fi
    if [[ -s "$dir/stdout" ]]; then
        no_ok "$nombre: something was printed on stdout: $(head -c 200 "$dir/stdout")"
    else
        ok "$nombre: nothing on stdout"
    fi

    local cores
    cores="$(find "$dir" -maxdepth 1 -name 'core*' -printf ' %f')"
    if [[ "$rc" -ge 128 ]]; then
        no_ok "$nombre: ended by signal $((rc - 128))${cores:+, leaving a core file:$cores}"
    elif [[ -n "$cores" ]]; then
        no_ok "$nombre: left a core file:$cores"
    elif [[ "$core_visible" -eq 1 ]]; then
        ok "$nombre: no signal, no core file"
    else
        ok "$nombre: no signal"
    fi
    # A core file is large: once counted it is not kept.
    find "$dir" -maxdepth 1 -name 'core*' -delete
}

MENCION="WAYLAND_DISPLAY"
caso sin_variables
MENCION="$sin_servidor"
caso sin_servidor "DISPLAY=$sin_servidor"
MENCION="garbage"
caso mal_formado DISPLAY=garbage
MENCION='WAYLAND_DISPLAY="wayland-77"'
caso wayland_muerto WAYLAND_DISPLAY=wayland-77

# The Wayland session whose compositor is gone, with an X server at hand.
# The desktop asks Qt for xcb; the game is left to choose as it would.
p=de_wayland_a_x
arrancar_escritorio
if arrancar $p -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-77; then
    ok "$p: the game falls back to X and shows its window"
    if grep -q '^Failed to create wl_display' "$TMP/$p.log"; then
        ok "$p: Qt's line about the Wayland socket starts as Qt writes it: $(grep -m1 'wl_display' "$TMP/$p.log")"
    else
        no_ok "$p: no line starts \"Failed to create wl_display\""
        salida_del_juego $p
    fi
    if grep -q '^: ' "$TMP/$p.log"; then
        no_ok "$p: a line starts with \": \": $(grep -m1 '^: ' "$TMP/$p.log")"
    else
        ok "$p: no line starts with \": \""
    fi
    pulsar_terminar $p
fi

cerrar_cuenta
