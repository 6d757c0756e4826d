# shellcheck shell=bash
# x11_comun.sh - what the scripts that drive the real game window share:
# tests/ventana_real.sh, tests/accesible_real.sh and scripts/capturas.sh.
#
# Sourced, not run. Before calling these functions a script sets SODOKU (the
# game, an executable) and TMP (a private directory for the X server's files
# and the game's logs). The functions set XVFB_PID, JUEGO_PID, WID, ANCHO and
# ALTO, and count checks in pasadas and fallidas. A function that can fail
# without reporting it leaves the reason in MOTIVO and returns 1; the caller
# reports it its own way.

TITULO='^Sudoku \(por Quelmo\)$'
XVFB_PID=""
JUEGO_PID=""
WID=""
MOTIVO=""
CONSERVAR=0
pasadas=0
fallidas=0
# How often esperar tries: this many times a second.
ESPERAR_POR_SEGUNDO=10

# A check: "ok - ..." or "not ok - ...", counted. A failure keeps $TMP.
ok() { echo "ok - $*"; pasadas=$((pasadas + 1)); }
no_ok() { echo "not ok - $*"; fallidas=$((fallidas + 1)); CONSERVAR=1; }

# Runs a command ESPERAR_POR_SEGUNDO times a second until it succeeds, at
# most $1 seconds.
esperar() {
    local limite=$(($1 * ESPERAR_POR_SEGUNDO)) i paso
    printf -v paso '0.%03d' $((1000 / ESPERAR_POR_SEGUNDO))
    shift
    for ((i = 0; i < limite; i++)); do
        "$@" && return 0
        sleep "$paso"
    done
    return 1
}

# The last three lines of file $1, on one line.
ultimas_lineas() { tail -n3 "$1" | tr '\n' ' '; }

# Prints the game's output logged in $TMP/$1.log, on one line.
salida_del_juego() { echo "# game output: $(tr '\n' ' ' <"$TMP/$1.log")"; }

# Ends the processes $@ in that order, then waits for those of them that are
# children of this shell. Empty ids are skipped.
terminar_procesos() {
    local pid
    for pid in "$@"; do
        if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    done
    for pid in "$@"; do
        if [[ -n "$pid" ]]; then wait "$pid" 2>/dev/null || true; fi
    done
}

# Removes $TMP, or names it ("# $1 kept in ...") when CONSERVAR is 1.
conservar_o_borrar() {
    if [[ "$CONSERVAR" -eq 1 ]]; then
        echo "# $1 kept in $TMP"
    else
        rm -rf "$TMP"
    fi
}

# ------------------------------------------------------------- X server

# Clears whatever could change the game's scale or platform, and the
# variables named in $@; gives Qt the xcb platform and a private runtime
# directory.
# shellcheck disable=SC2120 # the extra variables are optional
preparar_entorno() {
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
        QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_USE_PHYSICAL_DPI QT_SCALE_FACTOR_ROUNDING_POLICY \
        XAUTHORITY "$@"
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# True once the X server has written its display number and a newline.
pantalla_lista() { [[ "$(tail -c1 "$TMP/display" 2>/dev/null | od -An -c | tr -d ' ')" == '\n' ]]; }

# Starts a private Xvfb, 1280x1024x24 with the extra options $@, waits up to
# 10 s for it and exports DISPLAY.
# shellcheck disable=SC2120 # the extra options are optional
arrancar_xvfb() {
    # -displayfd: the server picks a free display and writes its number once
    # it accepts connections.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 "$@" -nolisten tcp -noreset 3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
    # shellcheck disable=SC2034 # used by the sourcing script's cleanup
    XVFB_PID=$!
    if ! esperar 10 pantalla_lista; then
        MOTIVO="Xvfb did not start ($(ultimas_lineas "$TMP/xvfb.log"))"
        return 1
    fi
    DISPLAY=":$(tr -d '[:space:]' <"$TMP/display")"
    export DISPLAY
}

# ----------------------------------------------------------------- game

ventana_visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
hay_ventana() { [[ -n "$(ventana_visible "$1")" ]]; }
no_hay_ventana() { ! hay_ventana "$1"; }
# A game that has ended but not been waited for is a zombie: not alive.
juego_vivo() {
    kill -0 "$JUEGO_PID" 2>/dev/null && [[ "$(awk '{ print $3 }' "/proc/$JUEGO_PID/stat" 2>/dev/null)" != Z ]]
}
juego_muerto() { ! juego_vivo; }

# Starts the game, its output in $TMP/$1.log and the assignments $2...
# (NAME=value) added to its environment, and waits up to 15 s for its
# window. Sets WID and the window's size ANCHO x ALTO in pixels, and gives
# it the keyboard focus, as a window manager would. A game that shows no
# window in time is stopped.
arrancar_juego() {
    local registro="$1"
    shift
    env "$@" "$SODOKU" >"$TMP/$registro.log" 2>&1 &
    JUEGO_PID=$!
    # shellcheck disable=SC2016 # expanded by eval, on every try
    esperar 15 eval 'hay_ventana "$TITULO" || juego_muerto' || true
    WID="$(ventana_visible "$TITULO")"
    if [[ -z "$WID" ]]; then
        if juego_muerto; then
            local rc=0
            wait "$JUEGO_PID" || rc=$?
            JUEGO_PID=""
            MOTIVO="the game ended with code $rc before showing its window"
        else
            MOTIVO="window \"Sudoku (por Quelmo)\" did not appear"
            parar_juego
        fi
        return 1
    fi
    # shellcheck disable=SC2034 # used by the sourcing scripts
    read -r ANCHO ALTO < <(xdotool getwindowgeometry --shell "$WID" \
        | awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w, h }')
    timeout 5 xdotool windowfocus --sync "$WID" || true
}

# arrancar_juego as a check of part $1 (its name is also the log's).
arrancar() {
    arrancar_juego "$@" && return 0
    no_ok "$1: $MOTIVO"
    return 1
}

# Waits up to $1 seconds for the game to end, with exit code 0.
fin_del_juego() {
    if ! esperar "$1" juego_muerto; then
        MOTIVO="the game is still running ${1} s after Terminar"
        return 1
    fi
    local rc=0
    wait "$JUEGO_PID" || rc=$?
    JUEGO_PID=""
    if [[ "$rc" -ne 0 ]]; then
        MOTIVO="the game exited with code $rc"
        return 1
    fi
}

# fin_del_juego as a check of part $1, waiting up to $2 seconds.
esperar_fin() {
    if ! fin_del_juego "$2"; then
        no_ok "$1: $MOTIVO"
        return 1
    fi
    ok "$1: Terminar ends the game with exit code 0"
}

parar_juego() {
    terminar_procesos "$JUEGO_PID"
    JUEGO_PID=""
}

# -------------------------------------------------------- board and pictures

# Design position of cell row or column $1 (its left or top edge).
casilla() { echo $((32 + 24 * ($1 - 1) + 4 * (($1 - 1) / 3))); }

# Number of differing pixels in crop $3 of images $1 and $2 (ImageMagick).
diferencia() {
    local ae
    ae="$(compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 >/dev/null)" || true
    echo "${ae%% *}"
}
igual() { [[ "$(diferencia "$1" "$2" "$3")" == 0 ]]; }
