#!/usr/bin/env bash
# escritorio_real.sh - the pause, its keys and the focus, and the digits under
# a dark desktop theme, in the real game window.
#
# Usage: tests/escritorio_real.sh path/to/sodoku
#
# Starts its own Xvfb at 120 dpi (Xft.dpi 120: the design resolution, where
# the window is 600x364 pixels and a design unit is a pixel) with openbox
# managing it, and runs the built game on the xcb platform once for each
# part, driving it with xdotool as a player would:
#
#   nuevo     click "Nuevo" (a new board shows and settles), then the
#             clock picture twice (pause, resume), then Return: the board
#             was hidden and shown again, Return pressed "Nuevo" once more
#             (a new board), and the game still runs. Before the pause kept
#             the focus, it sat on "Terminar" after the resume and Return
#             ended the game.
#   corregir  click "Corregir", then the clock twice, then Space: the button
#             shows "Volver" with the focus as before the pause and
#             "Terminar" has no focus; Space presses "Volver" (the caption
#             changes back) and the game still runs.
#   resolver  click "Resolver" (the board fills and settles), then Return:
#             the button gave the focus to "Nuevo", so Return deals a new
#             board and the game still runs (Qt used to pass it to
#             "Terminar", and Return ended the game).
#   teclas    click an open cell, press P: the 81 cells are hidden; P again:
#             shown, and the focus is back in that cell (a digit typed then
#             goes into it). Click a given cell, press Pause: hidden; Pause
#             again: shown.
#   oscuro    under GTK's dark theme (QT_QPA_PLATFORMTHEME=gtk3
#             GTK_THEME=Adwaita:dark), every given cell (on silver) and,
#             after "Resolver", every red cell has a digit whose contrast
#             with the cell's background is at least 4.5:1 (WCAG AA): the
#             pixel of the cell's middle that stands out most from the
#             background is compared with it. Skipped when Qt's GTK theme
#             plugin (qt6-gtk-platformtheme) is not installed.
#
# A screenshot kept to compare with waits for the window to settle: the
# board and the buttons the same in two screenshots in a row, but for the
# text cursor that blinks in the cell with the focus (a line at most 2
# units wide and a cell high; anything else that changes counts). After a
# click it first waits for the click to show. A key or click that must
# change part of the window is judged by a change greater than that cursor.
# Each wait has a deadline that fits a machine busy building (15 s for a
# key or click to show, 30 s for the game to start or the window to settle)
# and ends as soon as what it waits for is seen, so the test takes no
# longer on an idle machine.
#
# Each part ends the game with "Terminar" and checks exit code 0. Every
# check prints "ok - ..." or "not ok - ..."; the last line counts them, and
# the exit code is non-zero if one failed. Screenshots and the game's output
# go to a temporary directory that is kept, and named, when something fails
# or when ESCRITORIO_REAL_CONSERVAR=1. Needs Xvfb, openbox, xdotool, xrdb,
# xprop and ImageMagick. Takes about 15 s.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../scripts/lib/juego.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/juego.sh"
empezar_prueba escritorio_real "screenshots and logs" -- "$@"
arrancar_escritorio --dpi 120 --openbox QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME

# ---------------------------------------------------------- screenshots

# Takes screenshot $TMP/$1.png of the game's window.
foto() { captura "$WID" "$TMP/$1.png"; }

# A cell is shown when its background is white, silver or red (the game's
# colours on the light default palette), hidden on the panel's grey.
casillas_a_la_vista() {
    fondos_de_casillas "$1" | awk '
        ($3 >= 240 && $4 >= 240 && $5 >= 240) || ($3 == 192 && $4 == 192 && $5 == 192) \
            || ($3 == 255 && $4 == 0 && $5 == 0) { n++ } END { print n + 0 }'
}
tablero_oculto() { foto ahora && [[ "$(casillas_ocultas "$TMP/ahora.png")" == 81 ]]; }
tablero_a_la_vista() { foto ahora && [[ "$(casillas_a_la_vista "$TMP/ahora.png")" == 81 ]]; }

# The window has settled: the board and the buttons (not the clock, which
# runs) are the same in two screenshots in a row, but for a blinking text
# cursor; the last is $TMP/quieta.png. (On a busy machine two screenshots
# in a row are a second or more apart, longer than the cursor stays on or
# off: without that allowance they could keep landing on both and never be
# the same.)
ventana_quieta() {
    foto quieta || return 1
    if [[ -f "$TMP/previa.png" ]] && igual_salvo_cursor "$TMP/previa.png" "$TMP/quieta.png" "$(recorte_de 0 0 280 364)" \
        && igual_salvo_cursor "$TMP/previa.png" "$TMP/quieta.png" "$(recorte_de 440 0 160 364)"; then
        return 0
    fi
    mv "$TMP/quieta.png" "$TMP/previa.png"
    return 1
}
# Waits up to 30 s for the window to settle and keeps that screenshot as
# $TMP/$1.png.
foto_quieta() {
    rm -f "$TMP/previa.png" "$TMP/quieta.png"
    esperar 30 ventana_quieta || return 1
    mv "$TMP/quieta.png" "$TMP/$1.png"
}

# The design rectangle $2..$5 differs between the window now (kept as
# $TMP/ahora.png) and screenshot $TMP/$1.png by more than a blinking text
# cursor.
cambio() {
    local antes=$1
    shift
    foto ahora && ! igual_salvo_cursor "$TMP/ahora.png" "$TMP/$antes.png" "$(recorte_de "$@")"
}

# A click at the centre of design rectangle $2..$5 (a button), the pointer
# then put away; waits until the click has visibly done its work, part $1
# of the window differing from before by more than a cursor (design
# rectangle $6..$9), then for the window to settle, and keeps that
# screenshot as $TMP/$1.png. Else it says why in MOTIVO. Without the first
# wait, on a busy machine the window could "settle" before the game has
# even seen the click.
clic_y_foto_quieta() {
    local foto=$1
    foto "$foto-previa" || { MOTIVO="no screenshot before the click"; return 1; }
    pulsar_y_apartar "$2" "$3" "$4" "$5"
    shift 5
    if ! esperar 15 cambio "$foto-previa" "$@"; then
        MOTIVO="the window did not change within 15 s"
        return 1
    fi
    foto_quieta "$foto" || { MOTIVO="the window never settled"; return 1; }
}

# ------------------------------------------------------------ the pause

# Starts part $1 with the assignments $2... and waits for the whole board.
empezar() {
    arrancar "$@" || return 1
    if ! esperar 30 tablero_a_la_vista; then
        no_ok "$1: the 81 cells never showed (window ${ANCHO}x${ALTO})"
        return 1
    fi
}

# A click on the clock picture, the pointer then put away so that no hint
# comes up over the window; waits for the board to be hidden (pausa) or
# shown (sigue) as check $1.
clic_en_reloj() {
    pulsar_y_apartar "${RECT_RELOJ[@]}"
    if [[ "$2" == pausa ]]; then
        esperar 15 tablero_oculto && { ok "$1: a click on the clock picture hides the 81 cells"; return 0; }
        no_ok "$1: a click on the clock picture did not hide the cells ($(casillas_ocultas "$TMP/ahora.png") of 81 hidden)"
    else
        esperar 15 tablero_a_la_vista && { ok "$1: a second click on the clock picture shows the 81 cells again"; return 0; }
        no_ok "$1: a second click on the clock picture did not bring the cells back"
    fi
    cp "$TMP/ahora.png" "$TMP/$1-reloj-$2.png"
    return 1
}

# The game must still run a second after key $2 of part $1.
sigue_vivo() {
    if juego_muerto || esperar 1 juego_muerto; then
        local rc=0
        wait "$JUEGO_PID" || rc=$?
        JUEGO_PID=""
        no_ok "$1: $2 ended the game (exit code $rc): the focus had gone to \"Terminar\""
        return 1
    fi
    ok "$1: the game still runs after $2"
}

# The game has ended, or cambio "$@" holds.
muerto_o_cambio() { juego_muerto || cambio "$@"; }

# Presses key $2 in part $1: within 15 s it must change the design rectangle
# $5..$8 against screenshot $3 (the key did $4) and leave the game running.
tecla_que_cambia() {
    local p=$1 tecla=$2 antes=$3 hecho=$4
    shift 4
    xdotool key "$tecla"
    esperar 15 muerto_o_cambio "$antes" "$@" || true
    if juego_vivo && ! igual_salvo_cursor "$TMP/ahora.png" "$TMP/$antes.png" "$(recorte_de "$@")"; then
        ok "$p: $tecla $hecho"
    elif juego_vivo; then
        no_ok "$p: $tecla changed nothing: the control that should have had the focus did not"
    fi
    sigue_vivo "$p" "$tecla"
}


parte_nuevo() {
    local p=nuevo
    empezar $p || return 1
    if ! clic_y_foto_quieta $p-antes "${RECT_NUEVO[@]}" "${RECT_TABLERO[@]}"; then
        no_ok "$p: after a click on Nuevo, the board: $MOTIVO"
        return 1
    fi
    clic_en_reloj $p pausa || return 1
    clic_en_reloj $p sigue || return 1
    foto $p-reanudado
    # Return on "Nuevo" deals a new board; on "Terminar" it ends the game.
    tecla_que_cambia $p Return $p-antes 'after the resume pressed "Nuevo" again: a new board' \
        "${RECT_TABLERO[@]}" || return 1
    pulsar_terminar $p
}

parte_corregir() {
    local p=corregir
    empezar $p || return 1
    foto $p-inicio
    pulsar_y_apartar "${RECT_CORREGIR[@]}"
    # The caption reads "Volver" now: the button differs from the start.
    if ! esperar 15 cambio $p-inicio "${RECT_CORREGIR[@]}"; then
        no_ok "$p: the button \"Corregir\" did not change after a click"
        return 1
    fi
    foto_quieta $p-volver || { no_ok "$p: the window never settled after Corregir"; return 1; }
    clic_en_reloj $p pausa || return 1
    clic_en_reloj $p sigue || return 1
    foto_quieta $p-reanudado || { no_ok "$p: the window never settled after the resume"; return 1; }
    if igual "$TMP/$p-volver.png" "$TMP/$p-reanudado.png" "$(recorte_de "${RECT_CORREGIR[@]}")"; then
        ok "$p: after the resume \"Volver\" looks as before the pause, focus frame included"
    else
        no_ok "$p: after the resume \"Volver\" does not look as before the pause"
    fi
    if igual "$TMP/$p-volver.png" "$TMP/$p-reanudado.png" "$(recorte_de "${RECT_TERMINAR[@]}")"; then
        ok "$p: \"Terminar\" has not taken the focus"
    else
        no_ok "$p: \"Terminar\" looks different after the resume (it took the focus)"
    fi
    tecla_que_cambia $p space $p-volver 'after the resume pressed "Volver": its caption changed back' \
        "${RECT_CORREGIR[@]}" || return 1
    pulsar_terminar $p
}

# "Resolver" disables itself; Return then must not reach "Terminar".
parte_resolver() {
    local p=resolver
    empezar $p || return 1
    if ! clic_y_foto_quieta $p-resuelto "${RECT_RESOLVER[@]}" "${RECT_TABLERO[@]}"; then
        no_ok "$p: after a click on Resolver, the board: $MOTIVO"
        return 1
    fi
    tecla_que_cambia $p Return $p-resuelto 'after Resolver pressed "Nuevo": a new board' \
        "${RECT_TABLERO[@]}" || return 1
    pulsar_terminar $p
}

# The first cell of screenshot $1 whose background has the colour of awk
# condition $2, leaving out cell 1,1 (it has the focus at the start) and the
# last one.
primera_casilla() {
    fondos_de_casillas "$1" | awk "!(\$1 == 1 && \$2 == 1) && !(\$1 == 9 && \$2 == 9) && ($2) { print \$1, \$2; exit }"
}

parte_teclas() {
    local p=teclas r c abierta dada
    empezar $p || return 1
    foto_quieta $p-inicio || { no_ok "$p: the window never settled"; return 1; }
    # shellcheck disable=SC2016 # awk conditions
    abierta="$(primera_casilla "$TMP/$p-inicio.png" '$3 >= 240 && $4 >= 240 && $5 >= 240')"
    # shellcheck disable=SC2016 # awk conditions
    dada="$(primera_casilla "$TMP/$p-inicio.png" '$3 == 192 && $4 == 192 && $5 == 192')"
    if [[ -z "$abierta" || -z "$dada" ]]; then
        no_ok "$p: no open or no given cell found on the board"
        return 1
    fi

    read -r r c <<<"$abierta"
    # shellcheck disable=SC2046 # the rectangle is four words
    pulsar_y_apartar $(rect_casilla "$r" "$c")
    xdotool key p
    if esperar 15 tablero_oculto; then
        ok "$p: P in the open cell $r,$c hides the 81 cells"
    else
        cp "$TMP/ahora.png" "$TMP/$p-p.png"
        no_ok "$p: P in the open cell $r,$c did not hide the cells"
        return 1
    fi
    xdotool key p
    if esperar 15 tablero_a_la_vista; then
        ok "$p: P again shows the 81 cells"
    else
        cp "$TMP/ahora.png" "$TMP/$p-p2.png"
        no_ok "$p: P again did not show the cells"
        return 1
    fi
    # The digit goes in only if the focus came back to the cell; Tab takes
    # the focus (and its blinking cursor) out of it before it is compared.
    xdotool key 5 Tab
    # shellcheck disable=SC2046 # the rectangle is four words
    if esperar 15 cambio $p-inicio $(rect_casilla "$r" "$c"); then
        ok "$p: the focus is back in cell $r,$c after the resume: the digit 5 went in"
    else
        no_ok "$p: a digit typed after the resume did not go into cell $r,$c"
    fi

    read -r r c <<<"$dada"
    # shellcheck disable=SC2046 # the rectangle is four words
    pulsar_y_apartar $(rect_casilla "$r" "$c")
    xdotool key Pause
    if esperar 15 tablero_oculto; then
        ok "$p: Pause in the given cell $r,$c hides the 81 cells"
    else
        cp "$TMP/ahora.png" "$TMP/$p-pausa.png"
        no_ok "$p: Pause in the given cell $r,$c did not hide the cells"
        return 1
    fi
    xdotool key Pause
    if esperar 15 tablero_a_la_vista; then
        ok "$p: Pause again shows the 81 cells"
    else
        cp "$TMP/ahora.png" "$TMP/$p-pausa2.png"
        no_ok "$p: Pause again did not show the cells"
        return 1
    fi
    pulsar_terminar $p
}

# ------------------------------------------------------ the dark theme

# For each cell of screenshot $1 whose background (fondos_de_casillas) has
# the colour $2 (R G B), a line "R C contrast": the WCAG contrast ratio
# between that background and the pixel of the cell's middle (its outer
# fifth left out: frame and focus) that stands out most from it.
contrastes() {
    local lado margen
    lado=$(px_de 25) margen=$(($(px_de 25) / 5))
    {
        fondos_de_casillas "$1" | awk -v color="$2" '{ print "fondo", $0, ($3 " " $4 " " $5 == color) }'
        pixeles "$1" "$(recorte_de "${RECT_TABLERO[@]}")"
    } | awk -v ancho="$ANCHO" -v x0="$(px_de "${RECT_TABLERO[0]}")" -v y0="$(px_de "${RECT_TABLERO[1]}")" \
        -v lado="$lado" -v margen="$margen" "$_AWK_CASILLAS"'
        function lineal(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
        function luz(R, G, B) { return 0.2126 * lineal(R) + 0.7152 * lineal(G) + 0.0722 * lineal(B) }
        BEGIN {
            # Which cell, if any, has each column and each row of the crop
            # in its middle.
            for (n = 1; n <= 9; n++)
                for (d = margen; d < lado - margen; d++) {
                    columna[px(casilla(n)) + d - x0] = n
                    fila[px(casilla(n)) + d - y0] = n
                }
        }
        $1 == "fondo" {
            if ($7) { fondo[$2, $3] = luz($4, $5, $6); minima[$2, $3] = 2; maxima[$2, $3] = -1 }
            next
        }
        ($2 in fila) && ($1 in columna) && ((fila[$2], columna[$1]) in fondo) {
            k = fila[$2] SUBSEP columna[$1]
            l = luz($3, $4, $5)
            if (l < minima[k]) minima[k] = l
            if (l > maxima[k]) maxima[k] = l
        }
        END {
            for (k in fondo) {
                split(k, rc, SUBSEP)
                a = (fondo[k] + 0.05) / (minima[k] + 0.05)
                b = (maxima[k] + 0.05) / (fondo[k] + 0.05)
                printf "%d %d %.2f\n", rc[1], rc[2], (a > b ? a : b)
            }
        }' | sort -k1,1n -k2,2n
}

# Checks the cells of colour $2 (named $3) in screenshot $TMP/$1.png: at
# least $4 of them, each with a contrast of 4.5 or more.
comprobar_contrastes() {
    local p=oscuro foto=$1 color=$2 nombre=$3 minimo=$4 lineas cuantas peores
    lineas="$(contrastes "$TMP/$foto.png" "$color")"
    cuantas="$(grep -c . <<<"$lineas" || true)"
    if ((cuantas < minimo)); then
        no_ok "$p: only $cuantas $nombre cells found in $foto.png, expected at least $minimo"
        return 1
    fi
    peores="$(awk '$3 < 4.5 { if (++n <= 8) printf " %d,%d (%s:1)", $1, $2, $3 }
        END { if (n > 8) printf " and %d more", n - 8 }' <<<"$lineas")"
    if [[ -z "$peores" ]]; then
        ok "$p: the digits of all $cuantas $nombre cells have a contrast of at least 4.5:1 (lowest $(sort -k3,3n <<<"$lineas" | head -n1 | cut -d' ' -f3):1)"
    else
        no_ok "$p: $nombre cells whose digit has a contrast under 4.5:1:$peores"
    fi
}

parte_oscuro() {
    local p=oscuro tema="" candidato fondo_ventana luz
    for candidato in /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so; do
        if [[ -e "$candidato" ]]; then tema="$candidato"; break; fi
    done
    if [[ -z "$tema" ]]; then
        echo "ok - $p # SKIP Qt's GTK theme plugin libqgtk3.so is not installed (qt6-gtk-platformtheme)"
        return 0
    fi
    arrancar $p QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark || return 1
    foto_quieta $p-dadas || { no_ok "$p: the window never settled"; return 1; }
    # The theme took: the bare window is dark.
    fondo_ventana="$(color_en "$TMP/$p-dadas.png" "$(centro_de "${RECT_FONDO[0]}" "${RECT_FONDO[2]}")" \
        "$(centro_de "${RECT_FONDO[1]}" "${RECT_FONDO[3]}")")"
    read -r -a luz <<<"$fondo_ventana"
    if ((luz[0] + luz[1] + luz[2] < 3 * 96)); then
        ok "$p: the window is dark under Adwaita:dark (background $fondo_ventana)"
    else
        no_ok "$p: the dark theme did not take: the window background is $fondo_ventana"
        return 1
    fi
    comprobar_contrastes $p-dadas "192 192 192" given 17
    if ! clic_y_foto_quieta $p-resuelto "${RECT_RESOLVER[@]}" "${RECT_TABLERO[@]}"; then
        no_ok "$p: after a click on Resolver, the board: $MOTIVO"
        return 1
    fi
    comprobar_contrastes $p-resuelto "255 0 0" "red (solved)" 1
    comprobar_contrastes $p-resuelto "192 192 192" "given (solved)" 17
    pulsar_terminar $p
}

# ------------------------------------------------------------------- main

for parte in nuevo corregir resolver teclas oscuro; do
    "parte_$parte" || salida_del_juego "$parte"
    parar_juego
done

cerrar_cuenta
