# shellcheck shell=bash
# escritorio.sh - the private desktop the benchmarks measure on: an Xvfb
# server (at a chosen DPI if asked), the session bus, the AT-SPI
# accessibility bus, the openbox window manager, the game's window found by
# its title, and screenshots compared.
#
# Sourced, not run; sources scripts/lib/comun.sh. Call crear_temporal first:
# the servers' files and logs go to $TMP. Every server started here is noted
# and ends at exit (limpiar_al_salir), the last started first; so does the
# game whose process is JUEGO_PID.

# shellcheck disable=SC2034 # MOTIVO and the ids are read by the scripts
[[ -z "${_SODOKU_BANCO_ESCRITORIO:-}" ]] || return 0
_SODOKU_BANCO_ESCRITORIO=1
# shellcheck source-path=SCRIPTDIR source=../scripts/lib/comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/comun.sh"

XVFB_PID=""
BUS_PID=""
BUS_A11Y=""
OPENBOX_PID=""

# Clears whatever could change the game's scale or platform, and the
# variables named in $@; gives Qt the xcb platform and a private runtime
# directory, $TMP/runtime.
# shellcheck disable=SC2120 # the extra variables are optional
preparar_entorno() {
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
        QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_USE_PHYSICAL_DPI QT_SCALE_FACTOR_ROUNDING_POLICY \
        XAUTHORITY "$@"
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$TMP/runtime"
    [[ -d "$XDG_RUNTIME_DIR" ]] || mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# True once file $1 holds a whole line: a server writes its address and a
# newline when it accepts connections.
linea_escrita() { [[ "$(tail -c1 "$1" 2>/dev/null | od -An -c | tr -d ' ')" == '\n' ]]; }

# Notes server process $1 (named $2 in the message) and waits up to 30 s
# for its address in file $3; its log is file $4.
esperar_servidor() {
    anotar_proceso "$1"
    esperar 30 linea_escrita "$3" && return 0
    MOTIVO="$2 did not start ($(ultimas_lineas "$4"))"
    return 1
}

# --------------------------------------------------------------- X server

# Starts a private Xvfb, 1280x1024x24 with the extra options $@, waits up to
# 30 s for it and exports DISPLAY. With --dpi N first, the server reports N
# dots per inch and its Xft.dpi resource is N, as a desktop set to that DPI
# has it (poner_dpi). One server per script.
# shellcheck disable=SC2120 # the options are optional
arrancar_xvfb() {
    local dpi="" opciones=()
    if [[ "${1:-}" == --dpi ]]; then
        dpi="$2"
        opciones=(-dpi "$dpi")
        shift 2
    fi
    # -displayfd: the server picks a free display and writes its number once
    # it accepts connections.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 "${opciones[@]}" "$@" -nolisten tcp -noreset \
        3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    esperar_servidor "$XVFB_PID" Xvfb "$TMP/display" "$TMP/xvfb.log" || return 1
    DISPLAY=":$(tr -d '[:space:]' <"$TMP/display")"
    export DISPLAY
    [[ -z "$dpi" ]] || poner_dpi "$dpi"
}

# Sets the X resource Xft.dpi to $1, which Qt reads as the screen's logical
# DPI when a program starts. Needs xrdb (x11-xserver-utils).
poner_dpi() {
    if ! printf 'Xft.dpi: %s\n' "$1" | xrdb -nocpp -merge 2>"$TMP/xrdb.log"; then
        MOTIVO="xrdb could not set Xft.dpi to $1 ($(ultimas_lineas "$TMP/xrdb.log"))"
        return 1
    fi
    if [[ "$(xrdb -query | awk '$1 == "Xft.dpi:" { print $2 }')" != "$1" ]]; then
        MOTIVO="Xft.dpi did not become $1"
        return 1
    fi
}

# --------------------------------------------------------- window manager

# True when a window manager has said so on the root window (EWMH).
hay_gestor_de_ventanas() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts openbox on the private server, with its configuration and cache
# under $TMP (the system's rc.xml is read), and waits up to 30 s until it
# manages the screen.
arrancar_openbox() {
    mkdir -p "$TMP/openbox/config" "$TMP/openbox/cache"
    XDG_CONFIG_HOME="$TMP/openbox/config" XDG_CACHE_HOME="$TMP/openbox/cache" \
        openbox --sm-disable >"$TMP/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    anotar_proceso "$OPENBOX_PID"
    if ! esperar 30 hay_gestor_de_ventanas; then
        MOTIVO="openbox did not take the screen ($(ultimas_lineas "$TMP/openbox.log"))"
        return 1
    fi
}

# The size of the screen (the root window): "width height".
tamano_de_pantalla() { xwininfo -root | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }'; }

# ------------------------------------------------------------------ buses

# Starts a private session bus and exports DBUS_SESSION_BUS_ADDRESS.
arrancar_bus_sesion() {
    unset DBUS_SESSION_BUS_PID
    dbus-daemon --session --nofork --print-address=4 4>"$TMP/bus" 2>"$TMP/dbus.log" &
    BUS_PID=$!
    esperar_servidor "$BUS_PID" dbus-daemon "$TMP/bus" "$TMP/dbus.log" || return 1
    DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$TMP/bus")"
    export DBUS_SESSION_BUS_ADDRESS
}

# $1 = bus option of dbus-send; true when name $2 has an owner on that bus.
tiene_dueno() {
    dbus-send "$1" --print-reply=literal --reply-timeout=1000 --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q true
}

# Starts the AT-SPI accessibility bus the way a desktop session does: the
# launcher owns org.a11y.Bus on the session bus (arrancar_bus_sesion first)
# and runs the bus daemon; then the registry daemon is activated on it, as
# the first client would do. Sets BUS_A11Y to the bus address, which is not
# exported: programs find it through org.a11y.Bus, as on a desktop.
arrancar_bus_accesibilidad() {
    local lanzador="" candidato pid
    for candidato in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
        /usr/lib/*/at-spi2-core/at-spi-bus-launcher /usr/lib/at-spi2/at-spi-bus-launcher; do
        if [[ -x "$candidato" ]]; then lanzador="$candidato"; break; fi
    done
    if [[ -z "$lanzador" ]]; then
        MOTIVO="at-spi-bus-launcher not found (package at-spi2-core)"
        return 1
    fi
    "$lanzador" --launch-immediately >"$TMP/at-spi.log" 2>&1 &
    pid=$!
    anotar_proceso "$pid"
    if ! esperar 10 tiene_dueno --session org.a11y.Bus; then
        MOTIVO="at-spi-bus-launcher did not take org.a11y.Bus ($(ultimas_lineas "$TMP/at-spi.log"))"
        return 1
    fi
    BUS_A11Y="$(dbus-send --session --print-reply=literal --reply-timeout=5000 --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>>"$TMP/at-spi.log" | tr -d '[:space:]')" || true
    if [[ "$BUS_A11Y" != unix:* ]]; then
        MOTIVO="org.a11y.Bus gave no accessibility bus address ($BUS_A11Y)"
        return 1
    fi
    pid="$(pgrep -P "$pid" dbus-daemon | head -n1)" || true
    [[ -z "$pid" ]] || anotar_proceso "$pid"

    dbus-send "--bus=$BUS_A11Y" --print-reply=literal --reply-timeout=10000 --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.StartServiceByName string:org.a11y.atspi.Registry uint32:0 \
        >/dev/null 2>>"$TMP/at-spi.log" || true
    if ! esperar 10 tiene_dueno "--bus=$BUS_A11Y" org.a11y.atspi.Registry; then
        MOTIVO="the AT-SPI registry did not start ($(ultimas_lineas "$TMP/at-spi.log"))"
        return 1
    fi
    pid="$(dbus-send "--bus=$BUS_A11Y" --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry 2>/dev/null \
        | awk '{ print $NF }')" || true
    [[ -z "$pid" ]] || anotar_proceso "$pid"
}

# ------------------------------------------------------------ screenshots

# Screenshot of window $1 (an X window id, or root) into file $2; a format
# prefix such as png: may stand before the file name. Fails after 5 s: import
# waits for ever on a window that has gone.
captura() { timeout -k 2 5 import -silent -window "$1" "$2"; }
# Number of differing pixels in crop $3 of images $1 and $2 (ImageMagick).
diferencia() {
    local ae
    ae="$(compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 >/dev/null)" || true
    echo "${ae%% *}"
}
igual() { [[ "$(diferencia "$1" "$2" "$3")" == 0 ]]; }

# ------------------------------------------------------------------ the game

TITULO='^Sudoku \(por Quelmo\)$'
JUEGO_PID=""

ventana_visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
hay_ventana() { [[ -n "$(ventana_visible "$1")" ]]; }

juego_vivo() { proceso_vivo "$JUEGO_PID"; }
juego_muerto() { ! juego_vivo; }

parar_juego() {
    terminar_procesos "$JUEGO_PID"
    JUEGO_PID=""
}
al_salir parar_juego
