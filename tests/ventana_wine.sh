#!/usr/bin/env bash
# ventana_wine.sh - the Windows build of the game in a real window under
# Wine, on Qt's windows platform, driven with xdotool on a private Xvfb with
# openbox.
#
# Usage: tests/ventana_wine.sh path/to/sodoku.exe [RUNNER...]
#
# RUNNER is the command that runs a Windows program, the program's path
# appended: wine by default; in the cross build CTest passes
# tests/bajo_wine.sh with the build's Wine prefix and DLL folders. Parts:
#
#   ventana      the window "Sudoku (por Quelmo)" opens with a client size
#                of 480x291 pixels (600x364 design units at Wine's 96 dpi)
#                and shows the board (81 cells, none hidden).
#   partida      "Resolver", then Tab out of a cell, opens the "Sodoku"
#                message box ("Partida terminada"); Return closes it.
#   pausa        P hides every cell and stops the game; P again shows them.
#   dedicatoria  Shift+Ctrl+Alt with a right click on the centre cell opens
#                "So doku", which shows its photograph (thousands of
#                colours); Escape closes it; "Terminar" ends the program with
#                exit code 0.
#
# With VENTANA_WINE_CAPTURA=file.png, a screenshot of the window during the
# game (some cells typed) is written there (docs/capturas/windows.png). The
# closing line counts the checks; the exit code is non-zero if one failed.
set -euo pipefail

(($# >= 1)) || { echo "usage: $0 path/to/sodoku.exe [RUNNER...]" >&2; exit 2; }
programa="$1"
shift
corredor=("$@")
((${#corredor[@]} > 0)) || corredor=(wine)
# shellcheck source-path=SCRIPTDIR source=../scripts/lib/juego.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/juego.sh"
# shellcheck source-path=SCRIPTDIR source=../scripts/lib/windows.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/windows.sh"
[[ -f "$programa" ]] || abortar "program not found: $programa"
programa="$(cd "$(dirname "$programa")" && pwd)/$(basename "$programa")"

TITULO_MENSAJE='^Sodoku$'
TITULO_DEDICATORIA='^So doku$'

crear_temporal ventana_wine "screenshots and logs"
# shellcheck disable=SC2034 # read by the cleanup in scripts/lib/comun.sh
CONSERVAR="${VENTANA_WINE_CONSERVAR:-0}"
limpiar_al_salir

preparar_entorno
arrancar_xvfb || abortar "$MOTIVO"
arrancar_openbox || abortar "$MOTIVO"
juego_windows "$programa" "${corredor[@]}"

# Wine starts slowly on a busy machine: generous deadlines throughout.
ESPERA=60

# Shows the board: a screenshot in which no cell is hidden and every cell has
# been painted (none black).
tablero_visible() {
    captura "$WID" "$TMP/tablero.png" || return 1
    [[ "$(fondos_de_casillas "$TMP/tablero.png" | awk '$3 + $4 + $5 > 0 && !($3 == 128 && $4 == 128 && $5 == 128) { n++ } END { print n + 0 }')" == 81 ]]
}
ocultas() {
    captura "$WID" "$TMP/pausa.png" || return 1
    [[ "$(casillas_ocultas "$TMP/pausa.png")" == "$1" ]]
}

# Starts the game under Wine for part $1: the window with its size and its
# board, then the keyboard focus on it.
arrancar_en_wine() {
    local p="$1"
    if ! PLAZO_DEL_JUEGO="$ESPERA" arrancar_juego "$p"; then
        no_ok "$p: $MOTIVO"
        return 1
    fi
    if ! esperar 20 tablero_visible; then
        no_ok "$p: the board was not painted"
        return 1
    fi
    enfocar "$WID"
}

parte_ventana() {
    local p=ventana celda
    arrancar_en_wine $p || return 1
    if [[ "$ANCHO" == 480 && "$ALTO" == 291 ]]; then
        ok "$p: window \"Sudoku (por Quelmo)\" is 480x291 with its board"
    else
        no_ok "$p: window is ${ANCHO}x${ALTO}, expected 480x291"
    fi
    if [[ -n "${VENTANA_WINE_CAPTURA:-}" ]]; then
        # A game in progress: a few digits in the first open cells.
        read -r -a celda < <(rect_casilla 1 1)
        pulsar_en "${celda[@]}"
        xdotool type --delay 80 "5" ; xdotool key Tab
        xdotool type --delay 80 "3" ; xdotool key Tab Tab
        xdotool type --delay 80 "7" ; xdotool key Tab
        sleep 1
        captura "$WID" "$VENTANA_WINE_CAPTURA" && echo "# screenshot: $VENTANA_WINE_CAPTURA"
    fi
    pulsar_en "${RECT_TERMINAR[@]}"
    esperar_fin $p "$ESPERA"
}

parte_partida() {
    local p=partida caja celda
    arrancar_en_wine $p || return 1
    pulsar_en "${RECT_RESOLVER[@]}"
    read -r -a celda < <(rect_casilla 1 1)
    pulsar_en "${celda[@]}"
    xdotool key Tab
    if ! esperar_ventana "$TITULO_MENSAJE" "$ESPERA"; then
        no_ok "$p: no \"Sodoku\" message box after Resolver and Tab"
        return 1
    fi
    ok "$p: Resolver and Tab open the \"Sodoku\" message box"
    caja="$VENTANA"
    captura "$caja" "$TMP/$p-mensaje.png" || true
    enfocar "$caja"
    xdotool key Return
    if ! esperar 10 no_hay_ventana "$TITULO_MENSAJE"; then
        no_ok "$p: Return did not close the message box"
        return 1
    fi
    ok "$p: Return closes the message box"
    parar_juego
}

parte_pausa() {
    local p=pausa
    arrancar_en_wine $p || return 1
    xdotool key p
    if esperar 10 ocultas 81; then
        ok "$p: P hides all 81 cells"
    else
        no_ok "$p: after P, $(casillas_ocultas "$TMP/pausa.png") cells are hidden, not 81"
        return 1
    fi
    xdotool key p
    if esperar 10 ocultas 0; then
        ok "$p: P again shows the board"
    else
        no_ok "$p: after P again, $(casillas_ocultas "$TMP/pausa.png") cells are still hidden"
        return 1
    fi
    parar_juego
}

parte_dedicatoria() {
    local p=dedicatoria dialogo colores
    arrancar_en_wine $p || return 1
    pedir_dedicatoria
    if ! esperar_ventana "$TITULO_DEDICATORIA" "$ESPERA"; then
        no_ok "$p: Shift+Ctrl+Alt and a right click on cell 5,5 did not open \"So doku\""
        return 1
    fi
    dialogo="$VENTANA"
    ok "$p: Shift+Ctrl+Alt and a right click on cell 5,5 open \"So doku\""
    # The photograph is decoded when the dialog opens: wait until it shows.
    # shellcheck disable=SC2016 # expanded by eval, on every try
    esperar 20 eval 'captura "$dialogo" "$TMP/$p.png" && (($(colores_de_imagen "$TMP/$p.png") > 1000))' || true
    colores="$(colores_de_imagen "$TMP/$p.png" 2>/dev/null || echo 0)"
    if ((${colores:-0} > 1000)); then
        ok "$p: \"So doku\" shows its photograph ($colores colours)"
    else
        no_ok "$p: \"So doku\" shows ${colores:-no} colours, not a photograph"
    fi
    enfocar "$dialogo"
    xdotool key Escape
    if ! esperar 10 no_hay_ventana "$TITULO_DEDICATORIA"; then
        no_ok "$p: Escape did not close \"So doku\""
        return 1
    fi
    ok "$p: Escape closes \"So doku\""
    pulsar_en "${RECT_TERMINAR[@]}"
    esperar_fin $p "$ESPERA"
}

for parte in ventana partida pausa dedicatoria; do
    "parte_$parte" || salida_del_juego "$parte"
    parar_juego
done

cerrar_cuenta
