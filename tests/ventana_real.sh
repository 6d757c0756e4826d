#!/usr/bin/env bash
# ventana_real.sh - drives the real game window on a private X server.
#
# Usage: tests/ventana_real.sh path/to/sodoku [--sin-dedicatoria]
#
# Starts its own Xvfb (a free display chosen by the server, 1280x1024x24, no
# window manager), runs the built game on the xcb platform three times and
# drives it with xdotool, the way a player would:
#
#   teclado      the window "Sudoku (por Quelmo)" appears with a client size
#                of 480x291 pixels (600x364 design units at 96 DPI); in an
#                open cell the letter "a" is refused and the digit "5" is
#                accepted (seen by comparing screenshots of the cell);
#                "Terminar" ends the program with exit code 0.
#   partida      "Resolver", then Tab out of a cell, opens the "Sodoku" message
#                box ("Partida terminada"); Return closes it and it does not
#                come back by itself; "Terminar" ends the program with code 0.
#   dedicatoria  Shift+Ctrl+Alt with a right click on the centre cell opens
#                the "So doku" dialog; Escape closes it; "Terminar" ends the
#                program with code 0. --sin-dedicatoria skips this part.
#
# Every check prints "ok - ..." or "not ok - ..."; the last line counts the
# checks, e.g. "11 passed, 0 failed". The exit code is non-zero if a check
# failed. Screenshots (the message box, the dialog) and the game's output go
# to a temporary directory that is kept, and named, when something fails or
# when VENTANA_REAL_CONSERVAR=1. Needs Xvfb, xdotool and ImageMagick
# (import, compare, convert). Takes about 3 s.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../scripts/lib/juego.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/juego.sh"
empezar_prueba ventana_real "screenshots and logs" --sin-dedicatoria -- "$@"
arrancar_escritorio

TITULO_MENSAJE='^Sodoku$'
TITULO_DEDICATORIA='^So doku$'
# How long a key, a click or a window may take to show, and the board to
# settle, on a machine busy building; each wait ends as soon as what it
# waits for is seen.
PLAZO=15
PLAZO_TABLERO=30

# ---------------------------------------------------------- screenshots

# Crop geometry (pixels) of cell row $1, column $2, without its outer pixel:
# neighbouring cells overlap by one pixel at 96 DPI.
recorte() { echo "$(($(px_de 25) - 2))x$(($(px_de 25) - 2))+$(($(px_de "$(casilla "$2")") + 1))+$(($(px_de "$(casilla "$1")") + 1))"; }

# Takes screenshot $1 and tells whether crop $3 equals (=) or differs
# from (!=) the same crop of $2, according to $4.
captura_con() {
    captura "$WID" "$1" || return 1
    if igual "$1" "$2" "$3"; then [[ "$4" == "=" ]]; else [[ "$4" == "!=" ]]; fi
}

# The board is painted when its area is the same in two screenshots in a row,
# but for the text cursor that blinks in cell 1,1 (it has the focus), and
# cell 1,1 is not black.
tablero_pintado() {
    local tablero
    tablero="$(recorte_de "${RECT_TABLERO[@]}")"
    captura "$WID" "$TMP/base.png" || return 1
    if [[ -f "$TMP/previa.png" ]] && igual_salvo_cursor "$TMP/previa.png" "$TMP/base.png" "$tablero" \
        && [[ "$(convert "$TMP/base.png" -format "%[fx:p{$(($(px_de 32) + 3)),$(($(px_de 32) + 3))}.r>0.5]" info:)" == 1 ]]; then
        return 0
    fi
    mv "$TMP/base.png" "$TMP/previa.png"
    return 1
}

# Cells to try, at most 12: the ones that look open (white background)
# first, then the rest. Cell 1,1 (focused at start) and 9,9 (its successor
# in the tab order is not a cell) are left out.
candidatas() {
    local formato="" r c x y
    for r in 1 2 3 4 5 6 7 8 9; do
        for c in 1 2 3 4 5 6 7 8 9; do
            x=$(($(px_de "$(casilla "$c")") + 3)) y=$(($(px_de "$(casilla "$r")") + 3))
            formato+="$r $c %[fx:min(p{$x,$y}.r,min(p{$x,$y}.g,p{$x,$y}.b))>0.9]\n"
        done
    done
    convert "$1" -format "$formato" info: \
        | awk '!($1 == 1 && $2 == 1) && !($1 == 9 && $2 == 9) { print (1 - $3), $1, $2 }' \
        | sort -s -n -k1,1 | head -n12 | cut -d' ' -f2,3
}

# ------------------------------------------------------------------ parts

parte_teclado() {
    local p=teclado
    arrancar $p || return 1
    if [[ "$ANCHO" == 480 && "$ALTO" == 291 ]]; then
        ok "$p: window \"Sudoku (por Quelmo)\" is 480x291"
    else
        no_ok "$p: window is ${ANCHO}x${ALTO}, expected 480x291"
        return 1
    fi
    rm -f "$TMP/previa.png"
    if ! esperar "$PLAZO_TABLERO" tablero_pintado; then
        no_ok "$p: the board never settled on screen"
        return 1
    fi

    # For each candidate cell T, its successor S in the tab order shows
    # whether the keys have been handled: S gets the focus frame on Tab and
    # loses it when T is clicked.
    local abierta="" letra_ok=0 r c rs cs T S
    while read -r r c; do
        if ((c < 9)); then rs=$r cs=$((c + 1)); else rs=$((r + 1)) cs=1; fi
        T="$(recorte "$r" "$c")" S="$(recorte "$rs" "$cs")"
        # shellcheck disable=SC2046 # the cell's rectangle, four numbers
        pulsar_en $(rect_casilla "$r" "$c")
        xdotool key a Tab
        if ! esperar "$PLAZO" captura_con "$TMP/letra.png" "$TMP/base.png" "$S" '!='; then
            no_ok "$p: Tab did not move the focus from cell $r,$c"
            return 1
        fi
        igual "$TMP/letra.png" "$TMP/base.png" "$T" && letra_ok=1 || letra_ok=0
        # shellcheck disable=SC2046 # the cell's rectangle, four numbers
        pulsar_en $(rect_casilla "$r" "$c")
        if ! esperar "$PLAZO" captura_con "$TMP/clic.png" "$TMP/base.png" "$S" '='; then
            no_ok "$p: a click did not bring the focus back to cell $r,$c"
            return 1
        fi
        xdotool key 5 Tab
        if ! esperar "$PLAZO" captura_con "$TMP/digito.png" "$TMP/base.png" "$S" '!='; then
            no_ok "$p: Tab did not move the focus from cell $r,$c"
            return 1
        fi
        if ! igual "$TMP/digito.png" "$TMP/base.png" "$T"; then
            abierta="$r,$c"
            break
        fi
        # A given cell refuses everything; try the next one.
    done < <(candidatas "$TMP/base.png")

    if [[ -z "$abierta" ]]; then
        no_ok "$p: no cell accepted the digit 5"
        return 1
    fi
    ok "$p: the open cell $abierta accepts the digit 5"
    if [[ "$letra_ok" -eq 1 ]]; then
        ok "$p: the open cell $abierta refuses the letter a"
    else
        no_ok "$p: the letter a changed the open cell $abierta"
        return 1
    fi

    pulsar_terminar $p
}

parte_partida() {
    local p=partida caja
    arrancar $p || return 1
    pulsar_en "${RECT_RESOLVER[@]}"
    # shellcheck disable=SC2046 # the cell's rectangle, four numbers
    pulsar_en $(rect_casilla 1 1)
    xdotool key Tab
    if ! esperar_ventana "$TITULO_MENSAJE" "$PLAZO"; then
        no_ok "$p: no \"Sodoku\" message box after Resolver and Tab"
        return 1
    fi
    caja="$VENTANA"
    local cuantas
    cuantas="$(xdotool search --onlyvisible --name "$TITULO_MENSAJE" | wc -l)"
    if [[ "$cuantas" -ne 1 ]]; then
        no_ok "$p: $cuantas \"Sodoku\" message boxes at once"
        return 1
    fi
    ok "$p: Resolver and Tab open the \"Sodoku\" message box"
    captura "$caja" "$TMP/$p-mensaje.png" || true
    captura root "$TMP/$p-pantalla.png" || true

    enfocar "$caja"
    xdotool key Return
    if ! esperar "$PLAZO" no_hay_ventana "$TITULO_MENSAJE"; then
        no_ok "$p: Return did not close the message box"
        return 1
    fi
    sleep 0.5
    if hay_ventana "$TITULO_MENSAJE"; then
        no_ok "$p: the message box came back by itself after Return"
        return 1
    fi
    ok "$p: Return closes the message box and it stays closed"

    # The click on Terminar moves the focus out of a cell of the solved
    # board, which shows the message once more and uses up that click.
    pulsar_en "${RECT_TERMINAR[@]}"
    # shellcheck disable=SC2016 # expanded by eval, on every try
    esperar "$PLAZO" eval 'juego_muerto || hay_ventana "$TITULO_MENSAJE"' || true
    if juego_vivo && hay_ventana "$TITULO_MENSAJE"; then
        echo "# note: $p: the click on Terminar opened the message box again; closing it and clicking once more"
        captura root "$TMP/$p-terminar.png" || true
        caja="$(ventana_visible "$TITULO_MENSAJE")"
        enfocar "$caja"
        xdotool key Return
        if ! esperar "$PLAZO" no_hay_ventana "$TITULO_MENSAJE"; then
            no_ok "$p: Return did not close the message box opened by Terminar"
            return 1
        fi
        pulsar_en "${RECT_TERMINAR[@]}"
    fi
    esperar_fin $p 20
}

parte_dedicatoria() {
    local p=dedicatoria dialogo
    arrancar $p || return 1
    pedir_dedicatoria
    if ! esperar_ventana "$TITULO_DEDICATORIA" "$PLAZO"; then
        no_ok "$p: Shift+Ctrl+Alt and a right click on cell 5,5 did not open \"So doku\""
        return 1
    fi
    dialogo="$VENTANA"
    ok "$p: Shift+Ctrl+Alt and a right click on cell 5,5 open \"So doku\""
    captura "$dialogo" "$TMP/$p.png" || true

    enfocar "$dialogo"
    xdotool key Escape
    if ! esperar "$PLAZO" no_hay_ventana "$TITULO_DEDICATORIA"; then
        no_ok "$p: Escape did not close \"So doku\""
        return 1
    fi
    ok "$p: Escape closes \"So doku\""

    pulsar_terminar $p
}

# ------------------------------------------------------------------- main

for parte in teclado partida dedicatoria; do
    if [[ "$parte" == dedicatoria && -n "${OPCION[--sin-dedicatoria]:-}" ]]; then
        echo "ok - dedicatoria # SKIP --sin-dedicatoria was given"
        continue
    fi
    "parte_$parte" || salida_del_juego "$parte"
    parar_juego
done

cerrar_cuenta
