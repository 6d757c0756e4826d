#!/usr/bin/env bash
# gestor_real.sh - what only a window manager and a real pointer decide: the
# pause panel's hint over the running clock, the dedication centred on the
# game's monitor and the completion message centred over the game, with
# their frames, on one monitor and on the second of two.
#
# Usage: tests/gestor_real.sh path/to/sodoku
#
# Starts its own Xvfb with openbox managing it and runs the built game on
# the xcb platform, driven with xdotool:
#
#   pista        at 120 dpi, while the clock runs (its two pictures swap
#                every 500 ms), the pointer rests on the clock picture ten
#                times, coming in five times while imgReloj1 shows and five
#                times while imgReloj2 shows (the picture on screen is told
#                apart by comparing it with resources/reloj1.bmp and
#                reloj2.bmp). Each time the panel's hint ("Hacer una
#                pausa...", a tooltip window of the game) must come up,
#                after Qt's usual delay (each try waits until the last hint
#                has been gone for 2 s), and stay up while the pictures are
#                seen to swap twice: xev watches the screen's top-level
#                windows, the first one shown after the pointer came in
#                must be a tooltip of the game, and it must be neither
#                unmapped nor destroyed from then until after the last look
#                at the pictures, and still be the one on screen then.
#                The pictures are looked at until two swaps are seen, for
#                up to 20 s (a game held back by a busy machine holds its
#                swaps and Qt's 10 s for a hint back with it). Every hint
#                must look like the first one. Before the pictures let the
#                pointer through, no hint came up, or it went within 0.6 s.
#   centrado_96  at 96 dpi (Xft.dpi), Shift+Ctrl+Alt with a right click on
#   centrado_120 the centre cell opens "So doku"; the centre of its frame
#                (the client window from xwininfo plus _NET_FRAME_EXTENTS)
#                must be within 2 px of the centre of the screen, and
#                stay there. Centred by its client area alone it would sit
#                10.5 px low at 96 dpi and 12.5 px low at 120 dpi.
#   monitores    at 120 dpi, the X screen split into two monitors side by
#                side, 640 x 1024 each (RandR monitors, which Qt takes for
#                two screens, as on a desktop with two outputs). The game
#                opens on the first; xdotool drags it onto the second, as a
#                player would. Then the dedication must open centred on
#                the second monitor, and the completion message
#                ("Sodoku", opened by "Resolver" and Tab out of a cell)
#                centred over the game, on the second monitor: not at that
#                monitor's corner, not on the first. The message shows again at every click out of a
#                cell of the solved board, so this game is stopped rather
#                than ended with "Terminar". It is the last part: the
#                monitors stay until the X server ends.
#
# Each wait has a deadline that fits a machine busy building (several
# seconds, up to 30 s for the game to start) and ends as soon as what it
# waits for is seen, and each check judges what was seen, not how fast: the
# test passes with the machine loaded and takes no longer when it is idle.
#
# Each other part ends the game with "Terminar" and checks exit code 0. Every
# check prints "ok - ..." or "not ok - ..."; the last line counts them, and
# the exit code is non-zero if one failed. Screenshots and the game's output
# go to a temporary directory that is kept, and named, when something fails
# or when GESTOR_REAL_CONSERVAR=1. Needs Xvfb, openbox, xdotool, xrdb,
# xrandr, xprop, xwininfo, xev and ImageMagick. Takes about 60 s.
set -euo pipefail

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=../scripts/lib/juego.sh
source "$RAIZ/scripts/lib/juego.sh"
empezar_prueba gestor_real "screenshots and logs" -- "$@"
for n in 1 2; do
    [[ -r "$RAIZ/resources/reloj$n.bmp" ]] || abortar "picture not found: $RAIZ/resources/reloj$n.bmp"
done
arrancar_escritorio --dpi 120 --openbox QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME

TITULO_DEDICATORIA='^So doku$'
TITULO_MENSAJE='^Sodoku$'

# ------------------------------------------------------------ the hint

# The top third of the clock picture (the cat's eyes, which move between the
# two pictures; the hint comes up lower down, below the pointer).
RECT_OJOS=(320 210 70 40)

# The references: the top third of each picture as the game draws it,
# scaled to the picture's size on screen.
preparar_cuadros() {
    local n
    for n in 1 2; do
        convert "$RAIZ/resources/reloj$n.bmp" -resize "$(px_de 70)x$(px_de 120)!" \
            -crop "$(px_de 70)x$(px_de 40)+0+0" +repage "$TMP/ojos$n.png"
    done
}

# The picture that shows now, in CUADRO: 1 or 2, the one the screen is
# nearer to, or 0 when it is like neither (covered, not drawn yet). Each look
# is one screenshot of the eyes; a look seen before is known by its
# checksum, so that a look costs no more than that screenshot.
declare -A CUADROS=()
CUADRO=0
leer_cuadro() {
    local suma n distancia menor=1
    CUADRO=0
    suma="$(captura_recorte "$WID" ppm:- "$(recorte_de "${RECT_OJOS[@]}")" | tee "$TMP/ojos.ppm" | md5sum)" || return 0
    suma="${suma%% *}"
    if [[ -n "${CUADROS[$suma]:-}" ]]; then
        CUADRO=${CUADROS[$suma]}
        return 0
    fi
    for n in 1 2; do
        distancia="$(compare -metric RMSE "$TMP/ojos.ppm" "$TMP/ojos$n.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')"
        if [[ -n "$distancia" ]] && awk -v d="$distancia" -v m="$menor" 'BEGIN { exit !(d < m && d < 0.1) }'; then
            CUADRO=$n menor=$distancia
        fi
    done
    # Only the two pictures are remembered, not a look half drawn.
    [[ "$CUADRO" == 0 ]] || CUADROS[$suma]=$CUADRO
}
muestra_cuadro() { leer_cuadro; [[ "$CUADRO" == "$1" ]]; }

sin_pista() { ! pista_visible "$JUEGO_PID" >/dev/null; }
# xev has seen an unframed window shown after the first $1 bytes of its
# report.
ventana_suelta_desde() { [[ -n "$(ventanas_sueltas_mostradas "$VIGIA" "$1")" ]]; }

# Try $1: the pointer comes onto the picture while picture $2 shows; the
# hint must come up, and the same hint must stay up while the pictures are
# seen to swap twice. Returns 1 when the try fails, 2 when it fails after
# waiting out a deadline (the tries after it would wait as long).
intento() {
    local p=pista i=$1 cuadro=$2 inicio visto pista desde cambios=0 miradas=0 ultimo fin pausa
    apuntar_a "${RECT_FONDO[@]}"
    if ! esperar 10 sin_pista; then
        no_ok "$p $i: the hint of the try before stayed up with the pointer away"
        return 2
    fi
    # For 2 s after a hint goes, Qt shows the next one at once; past that it
    # waits its usual delay, longer than a picture stays, as for a player
    # who comes to the clock afresh. The looks go on meanwhile, so that the
    # pointer comes in right after one that saw imgReloj$cuadro, once the 2 s
    # are over.
    local despierta=$(($(microsegundos) + 2200000))
    fin=$((despierta + 10000000))
    until muestra_cuadro "$cuadro" && (($(microsegundos) >= despierta)); do
        if (($(microsegundos) >= fin)); then
            no_ok "$p $i: imgReloj$cuadro never showed in 10 s (the clock does not run?)"
            return 2
        fi
        sleep 0.05
    done
    # Low on the picture: the hint comes up below the pointer, clear of the
    # eyes that tell the pictures apart. The hint is the first unframed
    # window that xev sees shown after that, however short its life.
    desde="$(stat -c %s "$VIGIA")"
    xdotool mousemove --window "$WID" "$(centro_de "${RECT_RELOJ[0]}" "${RECT_RELOJ[2]}")" \
        "$(px_de $((RECT_RELOJ[1] + RECT_RELOJ[3] * 3 / 4)))"
    inicio=$(microsegundos)
    if ! esperar 15 ventana_suelta_desde "$desde"; then
        captura "$WID" "$TMP/$p-$i.png" || true
        no_ok "$p $i: pointer in while imgReloj$cuadro showed: no hint within 15 s"
        return 2
    fi
    visto=$(($(microsegundos) - inicio))
    pista=$(($(ventanas_sueltas_mostradas "$VIGIA" "$desde" | head -n1)))
    if ! xprop -id "$pista" _NET_WM_WINDOW_TYPE _NET_WM_PID >"$TMP/$p-$i-ventana.txt" 2>&1; then
        no_ok "$p $i: pointer in while imgReloj$cuadro showed: a window came up after $((visto / 1000)) ms and went before it could be looked at"
        return 1
    fi
    if ! grep -q _NET_WM_WINDOW_TYPE_TOOLTIP "$TMP/$p-$i-ventana.txt" \
        || [[ "$(sed -n 's/^_NET_WM_PID(CARDINAL) = //p' "$TMP/$p-$i-ventana.txt")" != "$JUEGO_PID" ]]; then
        no_ok "$p $i: pointer in while imgReloj$cuadro showed: the window that came up is no tooltip of the game ($(tr '\n' ' ' <"$TMP/$p-$i-ventana.txt"))"
        return 1
    fi

    # Looks at the pictures until they have been seen to swap twice, while
    # xev says the hint is there, at most 20 s. A look takes a few tens of
    # ms on an idle machine and up to a second or so on a busy one, where
    # the game itself may stall for seconds (the swaps and Qt's 10 s for a
    # hint stall with it): the pause between looks varies, so that they
    # cannot keep step with the swaps and miss them all.
    leer_cuadro
    ultimo=$CUADRO
    fin=$(($(microsegundos) + 20000000))
    while ((cambios < 2 && $(microsegundos) < fin)) && ventana_intacta "$VIGIA" "$pista"; do
        printf -v pausa '0.%03d' $((RANDOM % 150))
        sleep "$pausa"
        leer_cuadro
        miradas=$((miradas + 1))
        if [[ "$CUADRO" != 0 && "$CUADRO" != "$ultimo" ]]; then
            # The first picture seen may have been 0 (not told yet).
            [[ "$ultimo" == 0 ]] || cambios=$((cambios + 1))
            ultimo=$CUADRO
        fi
    done
    ! ventana_intacta "$VIGIA" "$pista" || captura "$pista" "$TMP/$p-$i-pista.png" || true
    # The same tooltip window, never unmapped nor destroyed from when it
    # was shown until xev has caught up with the present, after the last
    # look, and on screen then: it was up through every swap seen.
    vigia_al_dia "$VIGIA" 10 || true
    if ! ventana_intacta "$VIGIA" "$pista" || [[ "$(pista_visible "$JUEGO_PID")" != "$pista" ]]; then
        captura root "$TMP/$p-$i-sin-pista.png" || true
        no_ok "$p $i: pointer in while imgReloj$cuadro showed: the hint came up after $((visto / 1000)) ms and went (or was shown anew) at most $((($(microsegundos) - inicio - visto) / 1000)) ms later, after $cambios swaps seen in $miradas looks"
        return 1
    fi
    if ((cambios < 2)); then
        no_ok "$p $i: the hint stayed up, but in $miradas looks over $((($(microsegundos) - inicio - visto) / 1000)) ms the pictures were seen to swap only $cambios times (the clock does not run?)"
        return 2
    fi
    ok "$p $i: pointer in while imgReloj$cuadro showed: the hint came up after $((visto / 1000)) ms and stayed while the pictures swapped $cambios times ($miradas looks)"
    if [[ ! -f "$TMP/$p-$i-pista.png" ]]; then
        no_ok "$p $i: no screenshot of the hint"
    elif [[ ! -f "$TMP/$p-primera.png" ]]; then
        cp "$TMP/$p-$i-pista.png" "$TMP/$p-primera.png"
    elif ! compare -metric AE "$TMP/$p-primera.png" "$TMP/$p-$i-pista.png" null: 2>/dev/null; then
        no_ok "$p $i: this hint looks different from the first one ($p-$i-pista.png, $p-primera.png)"
    fi
}

# xev's report of the screen's top-level windows, the hints among them.
VIGIA="$TMP/ventanas.xev"

parte_pista() {
    local p=pista i rc
    poner_dpi 120 || { no_ok "$p: $MOTIVO"; return 1; }
    vigilar_ventanas "$VIGIA" 30 || { no_ok "$p: $MOTIVO"; return 1; }
    arrancar $p || return 1
    preparar_cuadros
    for i in 1 2 3 4 5 6 7 8 9 10; do
        rc=0
        intento "$i" $((2 - i % 2)) || rc=$?
        if ((rc == 2 && i < 10)); then
            echo "# $p: tries $((i + 1)) to 10 left out: each would wait as long"
            break
        fi
    done
    # The hint's look, once: its size is that of a one-line text.
    if [[ -f "$TMP/$p-primera.png" ]]; then
        echo "# the hint is $(identify -format '%wx%h' "$TMP/$p-primera.png") pixels"
    fi
    apuntar_a "${RECT_FONDO[@]}"
    pulsar_terminar $p
    dejar_de_vigilar
}

# ------------------------------------------------------ the dialogs

# Prints the offset "dx dy" of the centre of window $1's frame from the
# centre of the rectangle $2 ("x y width height"; the game's frame when
# empty), in pixels, to one decimal.
desvio() {
    local x y ancho alto jx jy jancho jalto
    read -r x y ancho alto < <(marco_de_ventana "$1") || return 1
    read -r jx jy jancho jalto < <(if [[ -n "${2:-}" ]]; then echo "$2"; else marco_de_ventana "$WID"; fi) || return 1
    awk -v x="$x" -v y="$y" -v w="$ancho" -v h="$alto" -v jx="$jx" -v jy="$jy" -v jw="$jancho" -v jh="$jalto" \
        'BEGIN { printf "%.1f %.1f\n", x + w / 2 - (jx + jw / 2), y + h / 2 - (jy + jh / 2) }'
}
centrada() {
    local dx dy
    read -r dx dy < <(desvio "$1" "${2:-}") || return 1
    awk -v a="$dx" -v b="$dy" 'BEGIN { exit !(a <= 2 && a >= -2 && b <= 2 && b >= -2) }'
}

# As checks of part $1: the dialog titled $2 (a pattern; "$3" in the
# messages) opens, openbox frames it, and its frame is centred over the
# game's, or over the rectangle $4 ("x y width height", the monitor), and
# stays there. Sets DIALOGO to its id.
DIALOGO=""
centrado_sobre_el_juego() {
    local p=$1 titulo=$2 nombre=$3 sobre=${4:-} extensiones marco d donde
    if ! esperar_ventana "$titulo" 15; then
        no_ok "$p: \"$nombre\" did not open"
        return 1
    fi
    DIALOGO="$VENTANA"
    # shellcheck disable=SC2016 # expanded by eval, on every try
    esperar 10 eval '[[ -n "$(xprop -id "$DIALOGO" _NET_FRAME_EXTENTS 2>/dev/null | grep "=")" ]]' || true
    extensiones="$(xprop -id "$DIALOGO" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')"
    if [[ -z "$extensiones" ]]; then
        no_ok "$p: openbox gave \"$nombre\" no frame (_NET_FRAME_EXTENTS)"
        return 1
    fi
    esperar 10 centrada "$DIALOGO" "$sobre" || true
    d="$(desvio "$DIALOGO" "$sobre")"
    marco="$(marco_de_ventana "$DIALOGO")"
    if [[ -n "$sobre" ]]; then donde="the monitor's ($sobre)"; else donde="the game's ($(marco_de_ventana "$WID"))"; fi
    captura root "$TMP/$p-${nombre// /_}.png" || true
    if centrada "$DIALOGO" "$sobre"; then
        ok "$p: the frame of \"$nombre\" ($marco, borders $extensiones) is centred over $donde: off by $d px"
    else
        no_ok "$p: the frame of \"$nombre\" ($marco, borders $extensiones) is off the centre of $donde by $d px (x y)"
    fi
    # And it stays there.
    sleep 0.5
    if centrada "$DIALOGO" "$sobre"; then
        ok "$p: half a second later \"$nombre\" is still centred"
    else
        no_ok "$p: half a second later \"$nombre\" is off the centre by $(desvio "$DIALOGO" "$sobre") px"
    fi
}

# Closes the dialog DIALOGO titled $2 with key $3, as a check of part $1.
cerrar_con() {
    enfocar "$DIALOGO"
    xdotool key "$3"
    if ! esperar 10 no_hay_ventana "$2"; then
        no_ok "$1: $3 did not close the dialog"
        return 1
    fi
}

parte_centrado() {
    local ppp=$1 p="centrado_$1"
    poner_dpi "$ppp" || { no_ok "$p: $MOTIVO"; return 1; }
    arrancar "$p" || return 1
    pedir_dedicatoria
    # The dedication is centred on the screen (openbox leaves it whole).
    centrado_sobre_el_juego "$p" "$TITULO_DEDICATORIA" "So doku" "0 0 $(xdotool getdisplaygeometry)" || return 1
    cerrar_con "$p" "$TITULO_DEDICATORIA" Escape || return 1
    pulsar_terminar "$p"
}

# The left edge of the game's frame, once it is at least $1.
juego_desde() {
    local x
    read -r x _ < <(marco_de_ventana "$WID") || return 1
    ((x >= $1))
}

parte_monitores() {
    local p=monitores
    poner_dpi 120 || { no_ok "$p: $MOTIVO"; return 1; }
    if ! xrandr --setmonitor IZQUIERDO 640/169x1024/271+0+0 screen >"$TMP/xrandr.log" 2>&1 \
        || ! xrandr --setmonitor DERECHO 640/169x1024/271+640+0 none >>"$TMP/xrandr.log" 2>&1; then
        no_ok "$p: xrandr could not split the screen into two monitors ($(ultimas_lineas "$TMP/xrandr.log"))"
        return 1
    fi
    arrancar "$p" || return 1
    xdotool windowmove "$WID" 660 300
    if ! esperar 10 juego_desde 640; then
        no_ok "$p: the game did not move onto the second monitor ($(marco_de_ventana "$WID"))"
        return 1
    fi
    ok "$p: the game is on the second monitor: $(marco_de_ventana "$WID")"

    pedir_dedicatoria
    centrado_sobre_el_juego "$p" "$TITULO_DEDICATORIA" "So doku" "640 0 640 1024" || return 1
    cerrar_con "$p" "$TITULO_DEDICATORIA" Escape || return 1

    pulsar_en "${RECT_RESOLVER[@]}"
    # shellcheck disable=SC2046 # the cell's rectangle, four numbers
    pulsar_en $(rect_casilla 1 1)
    xdotool key Tab
    centrado_sobre_el_juego "$p" "$TITULO_MENSAJE" "Sodoku" || return 1
    cerrar_con "$p" "$TITULO_MENSAJE" Return
}

# ------------------------------------------------------------------- main

for parte in pista "centrado 96" "centrado 120" monitores; do
    # shellcheck disable=SC2086 # the part and its argument
    parte_$parte || salida_del_juego "${parte// /_}"
    parar_juego
done

cerrar_cuenta
