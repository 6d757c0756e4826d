# shellcheck shell=bash
# escritorio.sh - a small private desktop for a script: an Xvfb server (at a
# chosen DPI if asked), the session bus, the AT-SPI accessibility bus, the
# openbox window manager (what a test needs of them in one call,
# arrancar_escritorio), xev watching its windows come and go, and
# screenshots of its windows.
#
# Sourced, not run; sources comun.sh. Call crear_temporal first: the
# servers' files and logs go to $TMP. Every server started here is noted
# and ends at exit (limpiar_al_salir), the last started first.

# shellcheck disable=SC2034 # MOTIVO and the ids are read by the scripts
[[ -z "${_SODOKU_LIB_ESCRITORIO:-}" ]] || return 0
_SODOKU_LIB_ESCRITORIO=1
# shellcheck source-path=SCRIPTDIR source=comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/comun.sh"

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

# The frame of top-level window $1 as the window manager drew it, in root
# coordinates: "left top width height". The client's place and size come
# from xwininfo, the borders and title bar from _NET_FRAME_EXTENTS (none
# without a window manager).
marco_de_ventana() {
    local x y ancho alto izq der arr aba
    read -r x y ancho alto < <(xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }')
    if [[ -z "$alto" ]]; then
        MOTIVO="xwininfo could not read window $1"
        return 1
    fi
    read -r izq der arr aba < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null \
        | awk -F'= ' '/=/ { gsub(/,/, "", $2); print $2 }')
    echo "$((x - ${izq:-0})) $((y - ${arr:-0})) $((ancho + ${izq:-0} + ${der:-0})) $((alto + ${arr:-0} + ${aba:-0}))"
}

# The size of the screen (the root window): "width height".
tamano_de_pantalla() { xwininfo -root | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }'; }

# The id of a visible tooltip window (_NET_WM_WINDOW_TYPE_TOOLTIP) of
# process $1, if it shows one; Qt's tooltips are such windows, unmanaged
# (override-redirect) and named after the program.
pista_visible() {
    local ventana
    for ventana in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        if xprop -id "$ventana" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP; then
            echo "$ventana"
            return 0
        fi
    done
    return 1
}

# ------------------------------------------------ watching the top windows

# The xev process that watches the screen's top-level windows, if any.
VIGIA_PID=""

# Starts xev on the root window, its report in file $1: from then on every
# top-level window created, mapped, unmapped, moved or destroyed (tooltips
# and menus included) is written down as it happens, however seldom the
# script looks and however busy the machine. Waits up to $2 seconds until
# xev is seen watching: a property set on the root window then shows in the
# report. One watcher at a time; it ends with dejar_de_vigilar, or at exit.
vigilar_ventanas() {
    dejar_de_vigilar
    xev -root -event substructure -event property >"$1" 2>&1 &
    VIGIA_PID=$!
    if esperar "$2" _vigia_atento "$1" && grep -q '(_SODOKU_VIGILADA)' "$1"; then
        return 0
    fi
    MOTIVO="xev could not watch the screen ($(ultimas_lineas "$1"))"
    dejar_de_vigilar
    return 1
}
# Sets the property again; true once xev has reported it, or has ended.
_vigia_atento() {
    xprop -root -f _SODOKU_VIGILADA 8s -set _SODOKU_VIGILADA 1 2>/dev/null || true
    grep -q '(_SODOKU_VIGILADA)' "$1" || ! proceso_vivo "$VIGIA_PID"
}
# True when report $1 of vigilar_ventanas shows window $2 (its id) neither
# unmapped nor destroyed. xev writes each event as a paragraph, the window
# it is about after "event <root>, window".
ventana_intacta() {
    local ventana
    printf -v ventana '0x%x' "$2"
    awk -v ventana="$ventana" 'BEGIN { RS = "" }
        /^(UnmapNotify|DestroyNotify) / && $0 ~ ("event 0x[0-9a-f]+, window " ventana "([, \n]|$)") { ida = 1 }
        END { exit ida }' "$1"
}
# The ids (hex, one a line) of the windows that no window manager frames
# (override-redirect: tooltips, menus) shown in report $1 after its first
# $2 bytes (its size, stat -c %s, before what is awaited). An event xev is
# still writing is left for the next look.
ventanas_sueltas_mostradas() {
    tail -c +$(($2 + 1)) "$1" | awk 'BEGIN { RS = "" }
        /^MapNotify / && /override YES/ {
            ventana = $0
            sub(/.*event 0x[0-9a-f]+, window /, "", ventana)
            sub(/[, \n].*/, "", ventana)
            if (ventana ~ /^0x[0-9a-f]+$/) print ventana
        }'
}
# Waits up to $2 seconds until report $1 has caught up with the present:
# the property set on the root window now shows in it, so every event
# before it (an unmap, say) is there too, however far behind xev was.
vigia_al_dia() {
    local antes
    antes="$(_marcas "$1")"
    xprop -root -f _SODOKU_VIGILADA 8s -set _SODOKU_VIGILADA 1 2>/dev/null || return 1
    esperar "$2" _mas_marcas "$1" "$antes"
}
# How often report $1 shows the property set; more than $2 times.
_marcas() { grep -c '(_SODOKU_VIGILADA)' "$1" || true; }
_mas_marcas() { (($(_marcas "$1") > $2)); }
dejar_de_vigilar() {
    terminar_procesos "$VIGIA_PID"
    VIGIA_PID=""
}
al_salir dejar_de_vigilar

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

# ------------------------------------------------------ the whole desktop

# What a test's desktop needs, started in one go; a server that does not
# start ends the script as a failed check (abortar). The options: --dpi N
# (the X server at N dots per inch, as arrancar_xvfb), --openbox (the window
# manager), --accesibilidad (the session bus and the AT-SPI bus). Any other
# words name more variables for preparar_entorno to clear; with
# --accesibilidad those of the buses go too. A note names what runs.
arrancar_escritorio() {
    local dpi=() openbox=0 accesibilidad=0 variables=() nota
    while [[ $# -gt 0 ]]; do
        case "$1" in
        --dpi) dpi=(--dpi "$2"); shift ;;
        --openbox) openbox=1 ;;
        --accesibilidad) accesibilidad=1 ;;
        *) variables+=("$1") ;;
        esac
        shift
    done
    ((accesibilidad == 0)) || variables+=(AT_SPI_BUS_ADDRESS NO_AT_BRIDGE QT_ACCESSIBILITY
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID)
    preparar_entorno "${variables[@]}"
    arrancar_xvfb "${dpi[@]}" || abortar "$MOTIVO"
    nota="# display $DISPLAY${dpi[1]:+ at ${dpi[1]} dpi}"
    if ((openbox == 1)); then
        arrancar_openbox || abortar "$MOTIVO"
        nota+=", openbox"
    fi
    if ((accesibilidad == 1)); then
        arrancar_bus_sesion || abortar "$MOTIVO"
        arrancar_bus_accesibilidad || abortar "$MOTIVO"
        nota+=", accessibility bus $BUS_A11Y"
    fi
    echo "$nota"
}

# ------------------------------------------------------------ screenshots

# Screenshot of window $1 (an X window id, or root) into file $2; a format
# prefix such as png: may stand before the file name. Fails after 5 s: import
# waits for ever on a window that has gone.
captura() { timeout -k 2 5 import -silent -window "$1" "$2"; }
# Screenshot of crop $3 (WIDTHxHEIGHT+LEFT+TOP) of window $1 into file $2.
captura_recorte() { timeout -k 2 5 import -silent -window "$1" -crop "$3" +repage "$2"; }

# Number of differing pixels in crop $3 of images $1 and $2 (ImageMagick).
diferencia() {
    local ae
    ae="$(compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 >/dev/null)" || true
    echo "${ae%% *}"
}
igual() { [[ "$(diferencia "$1" "$2" "$3")" == 0 ]]; }

# The size "width height" of the smallest box that holds every pixel that
# differs in crop $3 of images $1 and $2; "0 0" when none does. (A black
# border keeps ImageMagick from taking a differing corner for the
# background it trims.)
caja_de_diferencias() {
    local caja
    caja="$(convert "$1[$3]" "$2[$3]" +repage -compose difference -composite -threshold 0 \
        -bordercolor black -border 1 -format '%@' info: 2>/dev/null)" || return 1
    [[ "$caja" =~ ^([0-9]+)x([0-9]+)\+ ]] || return 1
    if ((BASH_REMATCH[1] == 0 || BASH_REMATCH[2] == 0)); then
        echo "0 0"
    else
        echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
    fi
}

# The colour of pixel $2,$3 of image $1 as "R G B", 0 to 255.
color_en() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]\n" info:; }

# Every pixel of crop $2 (WIDTHxHEIGHT+LEFT+TOP) of image $1 as lines
# "X Y R G B" (0 to 255), X and Y in the crop, row by row, for awk to read.
pixeles() {
    convert "$1[$2]" +repage -depth 8 rgb:- | od -An -v -tu1 -w3 \
        | awk -v ancho="${2%%x*}" '{ i = NR - 1; print i % ancho, int(i / ancho), $1, $2, $3 }'
}
