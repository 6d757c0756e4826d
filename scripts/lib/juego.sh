# shellcheck shell=bash
# juego.sh - the real game window on the private desktop of escritorio.sh:
# start the game and wait for its window, end it and check how it ended,
# find and wait for windows by title and give them the focus, the board's
# design positions, clicks on the cells and buttons, and screenshots
# compared but for the text cursor that blinks.
#
# Sourced, not run; sources escritorio.sh. Before calling these functions a
# script sets SODOKU (the game, an executable). The functions set JUEGO_PID,
# WID and the window's size ANCHO x ALTO. The game is ended at exit, before
# the servers.

# shellcheck disable=SC2034 # the window's size is read by the scripts
[[ -z "${_SODOKU_LIB_JUEGO:-}" ]] || return 0
_SODOKU_LIB_JUEGO=1
# shellcheck source-path=SCRIPTDIR source=escritorio.sh
source "$(dirname "${BASH_SOURCE[0]}")/escritorio.sh"

TITULO='^Sudoku \(por Quelmo\)$'
SODOKU="${SODOKU:-}"
JUEGO_PID=""
WID=""
ANCHO=""
ALTO=""

# Prints the game's output logged in $TMP/$1.log, on one line.
salida_del_juego() { echo "# game output: $(tr '\n' ' ' <"$TMP/$1.log")"; }

# ---------------------------------------------------------------- windows

ventana_visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
hay_ventana() { [[ -n "$(ventana_visible "$1")" ]]; }
no_hay_ventana() { ! hay_ventana "$1"; }

# Waits up to $2 seconds for a visible window whose title matches $1, and
# sets VENTANA to its id.
VENTANA=""
esperar_ventana() {
    VENTANA=""
    esperar "$2" hay_ventana "$1" || return 1
    VENTANA="$(ventana_visible "$1")"
    [[ -n "$VENTANA" ]]
}

# Gives window $1 the keyboard focus: waits up to 3 s for it to come by
# itself, then sets it, as a window manager would.
con_foco() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }
enfocar() { esperar 3 con_foco "$1" || timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || true; }

# ------------------------------------------------------------------- game

# A game that has ended but not been waited for is a zombie: not alive.
juego_vivo() { proceso_vivo "$JUEGO_PID"; }
juego_muerto() { ! juego_vivo; }

# Starts the game, its output in $TMP/$1.log and the assignments $2...
# (NAME=value) added to its environment, and waits up to PLAZO_DEL_JUEGO
# seconds (30 unless set) for its window (a game built with the sanitizers,
# on a machine busy building, takes its time; Wine more). Sets WID and the
# window's size ANCHO x ALTO in pixels, and gives it the keyboard focus, as a
# window manager would. A game that shows no window in time is stopped.
arrancar_juego() {
    local registro="$1" plazo="${PLAZO_DEL_JUEGO:-30}"
    shift
    env "$@" "$SODOKU" >"$TMP/$registro.log" 2>&1 &
    JUEGO_PID=$!
    # shellcheck disable=SC2016 # expanded by eval, on every try
    esperar "$plazo" eval 'hay_ventana "$TITULO" || juego_muerto' || true
    WID="$(ventana_visible "$TITULO")"
    if [[ -z "$WID" ]]; then
        if juego_muerto; then
            local rc=0
            wait "$JUEGO_PID" || rc=$?
            JUEGO_PID=""
            MOTIVO="the game ended with code $rc before showing its window"
        else
            MOTIVO="window \"Sudoku (por Quelmo)\" did not appear within $plazo s"
            parar_juego
        fi
        return 1
    fi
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

# Clicks "Terminar" and, as a check of part $1, waits up to 20 s for the
# game to end with exit code 0.
pulsar_terminar() {
    pulsar_en "${RECT_TERMINAR[@]}"
    esperar_fin "$1" 20
}

parar_juego() {
    terminar_procesos "$JUEGO_PID"
    JUEGO_PID=""
}
al_salir parar_juego

# ------------------------------------------------------------------ board

# Design position of cell row or column $1 (its left or top edge).
casilla() { echo $((32 + 24 * ($1 - 1) + 4 * (($1 - 1) / 3))); }

# ----------------------------------------------------------- design units
#
# The window is 600x364 design units, which are pixels at 120 dpi; its width
# in pixels (ANCHO, set by arrancar_juego) gives the scale. Rectangles are
# given as four numbers: left, top, width, height, in design units.

RECT_NUEVO=(448 24 129 33)
RECT_RESOLVER=(448 72 129 33)
RECT_CORREGIR=(448 120 129 33)
RECT_TERMINAR=(448 216 129 33)
RECT_PAUSA=(310 200 90 140)
# The clock's pictures inside the pause panel.
RECT_RELOJ=(320 210 70 120)
RECT_TABLERO=(24 24 241 241)
# A spot of the bare window, far from every control and hint.
RECT_FONDO=(130 310 40 30)

# Design position or length $1 in window pixels.
px_de() { echo $((($1 * ANCHO * 2 + 600) / 1200)); }
# The centre of the design span from $1, $2 long, in window pixels.
centro_de() { echo $((((2 * $1 + $2) * ANCHO + 600) / 1200)); }
# ImageMagick crop geometry of the design rectangle $1..$4 in a screenshot of
# the window.
recorte_de() { echo "$(px_de "$3")x$(px_de "$4")+$(px_de "$1")+$(px_de "$2")"; }
# The design rectangle of cell row $1, column $2.
rect_casilla() { echo "$(casilla "$2") $(casilla "$1") 25 25"; }

# Crop $3 of screenshots $1 and $2 of the window is the same but for, at
# most, the text cursor that blinks in the cell with the focus: a line at
# most 2 design units wide and a cell high. Whatever else changes is more
# than that. (On a busy machine two screenshots in a row are a second or
# more apart, longer than the cursor stays on or off: compared whole they
# could keep landing on both and never be the same.)
igual_salvo_cursor() {
    local ancho alto
    read -r ancho alto < <(caja_de_diferencias "$@") || return 1
    [[ -n "$alto" ]] && ((ancho <= $(px_de 2) && alto <= $(px_de 25)))
}

# Moves the pointer to the centre of the design rectangle $1..$4 of the
# game's window; pulsar_en also clicks there with the left button.
apuntar_a() { xdotool mousemove --window "$WID" "$(centro_de "$1" "$3")" "$(centro_de "$2" "$4")"; }
pulsar_en() { xdotool mousemove --window "$WID" "$(centro_de "$1" "$3")" "$(centro_de "$2" "$4")" click 1; }

# pulsar_en, then the pointer to the bare window (RECT_FONDO), so that no
# control is painted as hovered and no hint comes up.
pulsar_y_apartar() {
    pulsar_en "$@"
    apuntar_a "${RECT_FONDO[@]}"
}

# Shift+Ctrl+Alt with a right click on the centre cell: what opens the
# dedication.
pedir_dedicatoria() {
    xdotool keydown shift ctrl alt \
        mousemove --window "$WID" "$(centro_de "$(casilla 5)" 25)" "$(centro_de "$(casilla 5)" 25)" click 3 \
        keyup alt ctrl shift
}

# casilla and px_de for awk programs, which get ANCHO as the variable ancho.
_AWK_CASILLAS='
    function px(d) { return int((d * ancho * 2 + 600) / 1200) }
    function casilla(n) { return 32 + 24 * (n - 1) + 4 * int((n - 1) / 3) }'

# One line per cell of a screenshot $1 of the window, row by row: "R C red
# green blue", the colour of the cell's background five design units in
# from its top left corner (where no digit, cursor, frame or focus is
# drawn). A cell on the board's grey panel colour is hidden.
fondos_de_casillas() {
    pixeles "$1" "$(recorte_de "${RECT_TABLERO[@]}")" | awk -v ancho="$ANCHO" \
        -v x0="$(px_de "${RECT_TABLERO[0]}")" -v y0="$(px_de "${RECT_TABLERO[1]}")" "$_AWK_CASILLAS"'
        BEGIN {
            for (r = 1; r <= 9; r++)
                for (c = 1; c <= 9; c++)
                    cual[(px(casilla(c) + 5) - x0) "," (px(casilla(r) + 5) - y0)] = r " " c
        }
        ($1 "," $2) in cual { print cual[$1 "," $2], $3, $4, $5 }'
}

# How many cells of screenshot $1 show the grey of the board's panel
# (128,128,128), that is are hidden: 81 while paused, 0 otherwise.
casillas_ocultas() { fondos_de_casillas "$1" | awk '$3 == 128 && $4 == 128 && $5 == 128 { n++ } END { print n + 0 }'; }

