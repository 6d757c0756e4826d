#!/usr/bin/env bash
# wayland_real.sh - the real game under Wayland, in weston nested in a
# private X server.
#
# Usage: tests/wayland_real.sh path/to/sodoku
#
# Starts its own Xvfb, weston on it (X11 back end, the desktop shell on a flat
# background, no XWayland) with a private runtime directory, and runs the
# built game on Qt's wayland platform with no DISPLAY, twice. Under Wayland
# the game draws its own title bars; a compositor that maximises one of its
# fixed-size windows ends the game. xdotool drives weston's window, which
# passes the pointer and the keys on; the windows are found on screenshots
# by their title bars, wherever weston placed them:
#
#   barra    the window appears with a surface of 482x320 (a client area of
#            480x291, the title bar and the border); its title bar is drawn
#            active once weston has given it the focus, and at its right it
#            shows only two glyphs, the minimise line and the close X;
#            after a double click on the title bar a drag moves the window,
#            which keeps its size; a click where Qt's stock title bar has its
#            maximise button minimises the window, and weston's window
#            switcher (Super+Tab) brings it back as it was; after clicks on
#            every part of the title bar but its buttons, and a press on
#            each button released on the other, another drag moves it;
#            the game never asks weston to maximise a window; the close
#            button closes the window, and the game ends with exit code 0.
#            A window without the game's own title bar is still followed, as
#            all that is drawn on the desktop, so that Qt's stock title bar
#            fails these checks one by one instead of not being found.
#   partida  a click on the clock picture hides the 81 cells and another
#            shows them; Shift+Ctrl+Alt with a right click on the centre cell
#            opens "So doku", and "Resolver", then Tab out of a cell, opens
#            the "Sodoku" message box: the title bar of each ends in the
#            close X alone and their titles are drawn whole (not cut short
#            with three dots), while each is open the main window's title
#            bar is drawn inactive, a click where Qt's stock title bar has
#            its maximise button leaves the dialog in place, and Escape or
#            Return closes it with the game running and the main window's
#            title bar drawn active again; "Terminar" ends the
#            game with exit code 0, and it never asked to maximise a window.
#
# The windows' titles are read from the requests the game makes to the
# compositor (WAYLAND_DEBUG), since no window of it is an X window.
#
# Every check prints "ok - ..." or "not ok - ..."; the last line counts the
# checks, e.g. "28 passed, 0 failed". The exit code is non-zero if a check
# failed. Screenshots, weston's log and the game's output (with the requests
# it made to the compositor) go to a temporary directory that is kept, and
# named, when something fails or when WAYLAND_REAL_CONSERVAR=1. Needs Xvfb,
# weston, Qt's wayland platform plugin, xdotool and ImageMagick. Takes 20 to
# 60 s, two minutes or more on a machine busy building.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../scripts/lib/wayland.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/wayland.sh"
empezar_prueba wayland_real "screenshots and logs" -- "$@"
arrancar_escritorio

# How long a window may take to appear, go or move on a busy machine.
PLAZO=30
arrancar_weston 1000 740 "$PLAZO" || abortar "$MOTIVO"

# The game's client area at 96 dpi, and its surface with the title bar and
# the border around it.
ANCHO=480
ALTO=291
ANCHO_SUPERFICIE=482
ALTO_SUPERFICIE=320
TITULO_JUEGO='Sudoku (por Quelmo)'

# --------------------------------------------------------------- windows

# The main window's surface on the nested desktop: its top left corner.
IZQ=""
ARRIBA=""

# The title bars on a fresh screenshot $1, as barras_de_titulo gives them.
barras_ahora() {
    captura_weston "$1" 2>/dev/null || return 1
    barras_de_titulo "$1" >"$1.barras"
}

# The surface's height below title bar $2,$3 of screenshot $1: how far its
# left border goes down.
alto_de_superficie() {
    pixeles "$1" "1x$((WESTON_ALTO - $3))+$2+$3" \
        | awk -v gris="$GRIS_BORDE" '$3 != gris || $4 != gris || $5 != gris { exit } { n++ } END { print n + 0 }'
}

# The main window on a fresh screenshot $1 when it is the only window
# there: "LEFT TOP WIDTH HEIGHT" of its surface, found by the title bar the
# game draws, or while PROPIA is 0 as all that is drawn on the desktop.
ventana_sola() {
    local x y w
    barras_ahora "$1" || return 1
    if [[ "$PROPIA" -eq 0 ]]; then
        [[ ! -s "$1.barras" ]] && contorno_de_ventanas "$1"
        return
    fi
    [[ "$(wc -l <"$1.barras")" -eq 1 ]] || return 1
    read -r x y w _ <"$1.barras"
    echo "$x $y $w $(alto_de_superficie "$1" "$x" "$y")"
}

# True when screenshot $1 shows the main window alone at $2,$3, of the size
# it had when it appeared.
ventana_principal_en() { [[ "$(ventana_sola "$1")" == "$2 $3 $ANCHO_VISTO $ALTO_VISTO" ]]; }

# True when screenshot $1 shows no window at all.
sin_ventanas() { barras_ahora "$1" && [[ ! -s "$1.barras" && -z "$(contorno_de_ventanas "$1")" ]]; }

# The main window's surface as seen when it appeared, and whether it has
# the title bar the game draws (1) or another one (0).
ANCHO_VISTO=""
ALTO_VISTO=""
PROPIA=1
CONTORNO_PREVIO=""

# True when the game named its main window (log $2) and screenshot $1 shows
# exactly one title bar; sets IZQ, ARRIBA, ANCHO_VISTO and ALTO_VISTO. A
# window with another title bar (Qt's stock one, say) is taken as what is
# drawn on the desktop once it stays the same on two screenshots in a row;
# PROPIA becomes 0.
ventana_principal_nueva() {
    titulo_pedido "$TITULO_JUEGO" "$2" || return 1
    barras_ahora "$1" || return 1
    if [[ "$(wc -l <"$1.barras")" -eq 1 ]]; then
        read -r IZQ ARRIBA ANCHO_VISTO _ <"$1.barras"
        ALTO_VISTO="$(alto_de_superficie "$1" "$IZQ" "$ARRIBA")"
        PROPIA=1
        return 0
    fi
    [[ ! -s "$1.barras" ]] || return 1
    local contorno
    contorno="$(contorno_de_ventanas "$1")"
    if [[ -z "$contorno" || "$contorno" != "$CONTORNO_PREVIO" ]]; then
        CONTORNO_PREVIO="$contorno"
        return 1
    fi
    read -r IZQ ARRIBA ANCHO_VISTO ALTO_VISTO <<<"$contorno"
    PROPIA=0
}

# True when the game has named a window $3 for the $4th time and screenshot
# $1 shows a title bar besides the main window's; its corner and width go
# to file $1.otra. The game's log is $2.
otra_ventana() {
    [[ "$(grep -cF "set_title(\"$3\")" "$TMP/$2.log" || true)" -ge "$4" ]] || return 1
    barras_ahora "$1" || return 1
    awk -v x="$IZQ" -v y="$ARRIBA" '!($1 == x && $2 == y) { print $1, $2, $3 }' "$1.barras" >"$1.otra"
    [[ "$(wc -l <"$1.otra")" -eq 1 ]]
}

# True when screenshot $1 shows the main window's title bar and no other.
solo_la_principal() {
    ventana_principal_en "$1" "$IZQ" "$ARRIBA" && [[ "$(wc -l <"$1.barras")" -eq 1 ]]
}

# Starts the game as part $1 and waits for its main window: sets IZQ and
# ARRIBA, and reports.
arrancar_parte() {
    local p="$1"
    arrancar_juego_wayland "$p"
    esperar "$PLAZO" _muerto_o ventana_principal_nueva "$TMP/$p-inicio.png" "$p" || true
    if juego_muerto; then
        no_ok "$p: the game ended before showing its window ($(como_termino "$p"))"
        return 1
    fi
    if [[ -z "$IZQ" ]]; then
        no_ok "$p: no window of the game within $PLAZO s"
        return 1
    fi
    if [[ "$PROPIA" -eq 0 ]]; then
        no_ok "$p: the window at $IZQ,$ARRIBA, ${ANCHO_VISTO}x$ALTO_VISTO, has not the title bar the game draws"
    fi
    if ! puntero_en_el_juego "$p" $((IZQ + ANCHO_VISTO / 4)) $((ARRIBA + ALTO_VISTO - 30)) "$PLAZO"; then
        no_ok "$p: $MOTIVO"
        return 1
    fi
    if [[ "$ANCHO_VISTO" != "$ANCHO_SUPERFICIE" || "$ALTO_VISTO" != "$ALTO_SUPERFICIE" ]]; then
        no_ok "$p: the window's surface is ${ANCHO_VISTO}x$ALTO_VISTO, expected ${ANCHO_SUPERFICIE}x$ALTO_SUPERFICIE"
    else
        ok "$p: the window \"$TITULO_JUEGO\" appears with a surface of ${ANCHO}x$ALTO plus its title bar and border"
    fi
}

# How many cells the main window hides on a fresh screenshot $1 (its
# client area cut out to $1.cliente.png) is $2; the count goes to OCULTAS.
OCULTAS=""
cuantas_ocultas() {
    captura_weston "$1" 2>/dev/null || return 1
    convert "$1" -crop "${ANCHO}x$ALTO+$((IZQ + 1))+$((ARRIBA + ALTO_TITULO))" +repage "$1.cliente.png"
    OCULTAS="$(casillas_ocultas "$1.cliente.png")"
    [[ "$OCULTAS" == "$2" ]]
}

# -------------------------------------------------------------- pointer

# Pointer actions on weston's window, at desktop position $1,$2.
# True once the game has ended or the command "$@" holds.
_muerto_o() { juego_muerto || "$@"; }

# Waits up to PLAZO for the command "$@" to hold while the game runs on.
# When the game ends first, fails as part $1 with what it was doing, $2.
vivo_tras() {
    local parte="$1" hecho="$2"
    shift 2
    esperar "$PLAZO" _muerto_o "$@" || true
    if juego_muerto; then
        no_ok "$parte: $hecho ended the game ($(como_termino "$parte"))"
        return 1
    fi
}

mover() { xdotool mousemove --window "$WESTON_VENTANA" "$1" "$2"; }
clic_en() { xdotool mousemove --window "$WESTON_VENTANA" "$1" "$2" click 1; }

# Clicks the centre of the design rectangle $1..$4 of the main window's
# client area, which starts below the title bar and inside the border.
clic_diseno() {
    clic_en $((IZQ + 1 + $(centro_de "$1" "$3"))) $((ARRIBA + ALTO_TITULO + $(centro_de "$2" "$4")))
}
clic_casilla() { clic_diseno "$(casilla "$2")" "$(casilla "$1")" 25 25; }

# Leaves the pointer on a bare spot of the main window, where weston's
# cursor hides no title bar or border on the screenshots.
apartar_puntero() {
    mover $((IZQ + 1 + $(centro_de "${RECT_FONDO[0]}" "${RECT_FONDO[2]}"))) \
        $((ARRIBA + ALTO_TITULO + $(centro_de "${RECT_FONDO[1]}" "${RECT_FONDO[3]}")))
}

# Drags with the left button from desktop position $1,$2, $3 px right and
# $4 px down, in steps with pauses between the press, the moves and the
# release: weston moves a window only once the game has asked it to, after
# the press.
arrastrar_desde() {
    local x="$1" y="$2" i
    mover "$x" "$y"
    xdotool mousedown 1
    sleep 0.5
    for i in 1 2 3 4; do
        mover $((x + $3 * i / 4)) $((y + $4 * i / 4))
        sleep 0.25
    done
    xdotool mouseup 1
}
# Drags the main window by its title bar, $1 px right and $2 px down.
arrastrar() { arrastrar_desde $((IZQ + 120)) $((ARRIBA + 14)) "$1" "$2"; }

# True when screenshot $1 shows the main window alone, away from $2,$3,
# of the size it had when it appeared, and the screenshot before showed it at the same place;
# sets IZQ and ARRIBA to that place. A move that weston started late, under
# load, ends short of the pointer: the place is not known beforehand.
movida_y_quieta() {
    local x y previa="$IZQ_VISTA $ARRIBA_VISTA"
    local vista w h
    IZQ_VISTA="" ARRIBA_VISTA=""
    vista="$(ventana_sola "$1")" || return 1
    read -r x y w h <<<"$vista"
    [[ -n "$h" && "$x $y" != "$2 $3" && "$w $h" == "$ANCHO_VISTO $ALTO_VISTO" ]] || return 1
    IZQ_VISTA="$x" ARRIBA_VISTA="$y"
    [[ "$x $y" == "$previa" ]] || return 1
    IZQ="$x" ARRIBA="$y"
}
IZQ_VISTA=""
ARRIBA_VISTA=""

# A drag of the main window towards the middle of the desktop, as the
# barrier after clicks whose effect (none) cannot be seen: weston handles the
# pointer in order, so once the window has moved the clicks before have been
# handled too. Reports as part $1, after $2.
arrastrar_y_comprobar() {
    local p="$1" antes="$2" dx dy x0="$IZQ" y0="$ARRIBA"
    dx=$((IZQ + ANCHO_SUPERFICIE / 2 < WESTON_ANCHO / 2 ? 150 : -150))
    dy=$((ARRIBA + ALTO_SUPERFICIE / 2 < WESTON_ALTO / 2 ? 100 : -100))
    arrastrar "$dx" "$dy"
    IZQ=$((x0 + dx)) ARRIBA=$((y0 + dy))
    apartar_puntero
    IZQ="$x0" ARRIBA="$y0"
    IZQ_VISTA="" ARRIBA_VISTA=""
    vivo_tras "$p" "$antes" movida_y_quieta "$TMP/$p-arrastre.png" "$x0" "$y0" || return 1
    if [[ "$IZQ $ARRIBA" == "$x0 $y0" ]]; then
        no_ok "$p: after $antes, a drag by $dx,$dy did not move the window within $PLAZO s, or it lost its size ($(ventana_sola "$TMP/$p-arrastre.png"))"
        return 1
    fi
    ok "$p: $antes leaves the game running; a drag by $dx,$dy then moves the window by $((IZQ - x0)),$((ARRIBA - y0)) and it keeps its size"
}

# ------------------------------------------------------------ title bars

# Checks, as part $1, that the title bar of the main window at $2,$3, $4
# wide, on screenshot $5, shows at its right exactly the two glyphs of the
# game's buttons: from the right the close X (about 12x12) and the minimise
# line (about 12 wide, at most 3 high, in the lower half). Qt's stock title
# bar has a maximise square between them. The last 52 px of the main
# window's title bar hold the buttons only: its title is centred far left.
dos_botones() {
    local p="$1" glifos
    glifos="$(glifos_a_la_derecha "$5" "$2" "$3" "$4" "$ALTO_TITULO" 52)"
    if awk 'NR == 1 { x = $2 >= 10 && $2 <= 14 && $3 >= 10 && $3 <= 14 }
        NR == 2 { l = $2 >= 10 && $2 <= 14 && $3 <= 3 && $4 >= 14 }
        END { exit !(NR == 2 && x && l) }' <<<"$glifos"; then
        ok "$p: the main window's title bar shows only the minimise line and the close X at its right, no maximise button"
    else
        no_ok "$p: the main window's title bar does not show just the line and the X at its right; glyphs from the right (offset width height top): $(tr '\n' ';' <<<"$glifos")"
    fi
}

# Checks, as part $1, that the title bar of dialog $2 (its name in the
# messages) at $3,$4, $5 wide, on screenshot $6, ends in the close X alone:
# one glyph of about 12x12 in its last 28 px, which hold the close button
# and its margin (the title stops 4 px before the button).
solo_cerrar() {
    local p="$1" nombre="$2" glifos
    glifos="$(glifos_a_la_derecha "$6" "$3" "$4" "$5" "$ALTO_TITULO" 28)"
    if awk 'NR == 1 { x = $1 >= 6 && $1 <= 14 && $2 >= 10 && $2 <= 14 && $3 >= 10 && $3 <= 14 }
        END { exit !(NR == 1 && x) }' <<<"$glifos"; then
        ok "$p: the title bar of $nombre ends in the close X alone"
    else
        no_ok "$p: the title bar of $nombre does not end in the close X alone; glyphs from the right (offset width height top): $(tr '\n' ';' <<<"$glifos")"
    fi
}

# Checks, as part $1, that the title of window $2 (its name in the messages)
# is drawn whole in its title bar at $3,$4, $5 wide, on screenshot $6: the
# last glyph left of the buttons (which take the last $7 px) is a letter,
# not the three dots Qt puts where a title does not fit (each at most 3 px
# high).
titulo_entero() {
    local p="$1" nombre="$2" ultimo
    ultimo="$(glifos_a_la_derecha "$6" "$3" "$4" "$5" "$ALTO_TITULO" $(($5 - 26)) \
        | awk -v botones="$7" '$1 >= botones { print; exit }')"
    if [[ -n "$ultimo" ]] && awk '{ exit !($3 > 3) }' <<<"$ultimo"; then
        ok "$p: the title of $nombre is drawn whole"
    else
        no_ok "$p: the title of $nombre is cut short; its last glyph (offset width height top): ${ultimo:-none}"
    fi
}

# True when a fresh screenshot $1 shows the main window's title bar drawn $2
# (activa or inactiva); how it is drawn goes to ESTADO_VISTO. With $3, a
# screenshot on which a dialog was found (file $3.otra), the dialog's
# columns are left out: it may stand in front of the title bar.
ESTADO_VISTO=""
principal_dibujada() {
    local x=0 w=0
    [[ -z "${3:-}" ]] || read -r x _ w <"$3.otra"
    ESTADO_VISTO="no screenshot"
    captura_weston "$1" 2>/dev/null || return 1
    ESTADO_VISTO="$(estado_de_barra "$1" "$IZQ" "$ARRIBA" "$ANCHO_VISTO" "$x" "$w")"
    [[ "$ESTADO_VISTO" == "$2" ]]
}

# Checks, as part $1, that the main window's title bar is drawn $2 (activa
# or inactiva) within PLAZO, $3 saying when, for the messages; the
# screenshots go to $TMP/$1-$4-$2.png, and $5 is principal_dibujada's $3.
barra_principal() {
    local p="$1" estado="$2" cuando="$3" imagen="$TMP/$1-$4-$2.png" como=active
    [[ "$estado" == activa ]] || como=inactive
    if esperar "$PLAZO" principal_dibujada "$imagen" "$estado" "${5:-}"; then
        ok "$p: $cuando the main window's title bar is drawn $como"
    else
        no_ok "$p: $cuando the main window's title bar is not drawn $como within $PLAZO s (seen: $ESTADO_VISTO)"
    fi
}

# Clicks, on the title bar of a dialog at $1,$2, $3 wide, where Qt's stock
# title bar has its maximise button: 40 px left of the right edge, half way
# down; on the game's own title bar of a dialog that is the title's space.
clic_maximizar_de_serie() { clic_en $(($1 + $3 - 40)) $(($2 + 15)); }

# Whether the dialog found on screenshot $1 (file $1.otra) is on a fresh
# screenshot $2 at the same place and of the same width, with the main
# window.
dialogo_quieto() {
    local otra
    otra="$(cat "$1.otra")"
    otra_ventana "$2" "$3" "$4" "$5" && [[ "$(cat "$2.otra")" == "$otra" ]]
}

# ------------------------------------------------------------------ parts

parte_barra() {
    local p=barra x y punto imagen
    arrancar_parte $p || return 1
    imagen="$TMP/$p-inicio.png"
    # How its title bar is drawn and where its title ends are known only on
    # the game's own title bar. weston gives a new window the focus once it
    # has shown it: the first picture may show the title bar inactive.
    if [[ "$PROPIA" -eq 1 ]]; then
        barra_principal $p activa "once weston has given the window the focus," inicio
        imagen="$TMP/$p-inicio-activa.png"
        titulo_entero $p "the main window" "$IZQ" "$ARRIBA" "$ANCHO_VISTO" "$imagen" 54
    fi
    dos_botones $p "$IZQ" "$ARRIBA" "$ANCHO_VISTO" "$imagen"

    # A double click on the title, where many title bars maximise.
    xdotool mousemove --window "$WESTON_VENTANA" $((IZQ + 120)) $((ARRIBA + 14)) click --repeat 2 --delay 120 1
    arrastrar_y_comprobar $p "a double click on the title bar" || return 1

    # Where Qt's stock title bar has its maximise button (18 px wide, 31 px
    # from the right edge) the game's has its minimise button.
    clic_en $((IZQ + ANCHO_VISTO - 40)) $((ARRIBA + 15))
    vivo_tras "$p" "a click where Qt's stock title bar has its maximise button" \
        sin_ventanas "$TMP/$p-minimizada.png" || return 1
    if ! sin_ventanas "$TMP/$p-minimizada.png"; then
        no_ok "$p: a click on the minimise button did not hide the window within $PLAZO s"
        return 1
    fi
    ok "$p: a click where Qt's stock title bar has its maximise button minimises the window; the game runs on"
    xdotool key super+Tab
    if esperar "$PLAZO" _muerto_o ventana_principal_en "$TMP/$p-vuelta.png" "$IZQ" "$ARRIBA" && juego_vivo; then
        ok "$p: Super+Tab brings the window back where it was, at its size"
    else
        no_ok "$p: after Super+Tab the window is not back at $IZQ,$ARRIBA at its size ($(ventana_sola "$TMP/$p-vuelta.png"))"
        return 1
    fi

    # Every part of the title bar but the buttons (the minimise one from
    # x = 432 to 452, the close one from 456 to 476, both from y = 4 to 24,
    # edges included): the border, the icon, the title and the space around
    # it, the gap between the buttons, the margin at the right, above and
    # below the close button.
    local puntos=("0 14" "3 2" "14 14" "60 8" "$((ANCHO_SUPERFICIE / 2)) 14" "300 20" "429 14"
        "454 14" "479 14" "$((ANCHO_SUPERFICIE - 1)) 14" "466 2" "466 26" "200 0" "200 27")
    for punto in "${puntos[@]}"; do
        read -r x y <<<"$punto"
        clic_en $((IZQ + x)) $((ARRIBA + y))
    done
    # A press taken back by sliding onto the other button works neither.
    arrastrar_desde $((IZQ + 442)) $((ARRIBA + 14)) 24 0
    arrastrar_desde $((IZQ + 466)) $((ARRIBA + 14)) -24 0
    apartar_puntero
    arrastrar_y_comprobar $p "a click on every part of the title bar but its two buttons, and a press on each button \
released on the other," || return 1

    local veces
    veces="$(maximizaciones_pedidas $p)"
    if [[ "$veces" -eq 0 ]]; then
        ok "$p: the game never asked weston to maximise a window"
    else
        no_ok "$p: the game asked weston $veces times to maximise a window"
    fi

    # The window goes first; the process ends once Qt has let go of the
    # compositor, which can hang on its own (then the game is running with
    # no window, and this check fails alone).
    clic_en $((IZQ + ANCHO_VISTO - 16)) $((ARRIBA + 14))
    apartar_puntero
    if esperar "$PLAZO" sin_ventanas "$TMP/$p-cerrada.png"; then
        ok "$p: the close button closes the window"
    else
        no_ok "$p: the close button did not close the window within $PLAZO s"
        return 1
    fi
    if ! fin_del_juego "$PLAZO"; then
        no_ok "$p: after the close button, ${MOTIVO/ after Terminar/}"
        return 1
    fi
    ok "$p: after the close button the game ends with exit code 0"
}

# For part $1, with dialog $2 open (its name in the messages, its title $3
# asked for the $4th time), found on screenshot $TMP/$1-$6.png: the main
# window's title bar is drawn inactive while the dialog has the focus; a
# click where Qt's stock title bar has its maximise button leaves the dialog
# where it is; key $5 then closes it, and the game runs on (weston hands the
# key on after the click, so the click did not end the game either); the
# main window's title bar is drawn active again.
cerrar_dialogo() {
    local p="$1" nombre="$2" cual="$6" x y w
    barra_principal "$p" inactiva "while $nombre has the focus," "$cual" "$TMP/$p-$cual.png"
    read -r x y w <"$TMP/$p-$cual.png.otra"
    clic_maximizar_de_serie "$x" "$y" "$w"
    apartar_puntero
    if ! dialogo_quieto "$TMP/$p-$cual.png" "$TMP/$p-$cual-clic.png" "$p" "$3" "$4"; then
        no_ok "$p: after a click where Qt's stock title bar has its maximise button, $nombre is not where it was ($(cat "$TMP/$p-$cual-clic.png.otra" 2>/dev/null))"
        return 1
    fi
    xdotool key "$5"
    vivo_tras "$p" "a click where Qt's stock title bar has its maximise button, on $nombre," \
        solo_la_principal "$TMP/$p-$cual-cerrado.png" || return 1
    if ! solo_la_principal "$TMP/$p-$cual-cerrado.png"; then
        no_ok "$p: $5 did not close $nombre within $PLAZO s"
        return 1
    fi
    ok "$p: a click where Qt's stock title bar has its maximise button leaves $nombre in place; $5 then closes it and the game runs on"
    barra_principal "$p" activa "once $nombre has closed," "$cual-cerrado"
}

parte_partida() {
    local p=partida x y w
    arrancar_parte $p || return 1
    # The dialogs are found by the title bar the game draws.
    [[ "$PROPIA" -eq 1 ]] || return 1

    # The pause: the clock picture hides the board and shows it again.
    clic_diseno "${RECT_RELOJ[@]}"
    apartar_puntero
    if esperar "$PLAZO" cuantas_ocultas "$TMP/$p-pausa.png" 81; then
        ok "$p: a click on the clock picture hides the 81 cells"
    else
        no_ok "$p: after a click on the clock picture $OCULTAS cells are hidden, expected 81"
        return 1
    fi
    clic_diseno "${RECT_RELOJ[@]}"
    apartar_puntero
    if esperar "$PLAZO" cuantas_ocultas "$TMP/$p-pausa.png" 0; then
        ok "$p: another click on the clock picture shows them again"
    else
        no_ok "$p: after a second click on the clock picture $OCULTAS cells are hidden, expected 0"
        return 1
    fi

    # The dedication, before the board is full: its right click leaves the
    # cell that has the focus.
    xdotool keydown shift ctrl alt \
        mousemove --window "$WESTON_VENTANA" $((IZQ + 1 + $(centro_de "$(casilla 5)" 25))) \
        $((ARRIBA + ALTO_TITULO + $(centro_de "$(casilla 5)" 25))) click 3 \
        keyup alt ctrl shift
    apartar_puntero
    if ! esperar "$PLAZO" otra_ventana "$TMP/$p-dedicatoria.png" $p "So doku" 1; then
        no_ok "$p: Shift+Ctrl+Alt and a right click on cell 5,5 did not open \"So doku\" within $PLAZO s"
        return 1
    fi
    ok "$p: Shift+Ctrl+Alt and a right click on cell 5,5 open \"So doku\""
    read -r x y w <"$TMP/$p-dedicatoria.png.otra"
    solo_cerrar $p "\"So doku\"" "$x" "$y" "$w" "$TMP/$p-dedicatoria.png"
    titulo_entero $p "\"So doku\"" "$x" "$y" "$w" "$TMP/$p-dedicatoria.png" 30
    cerrar_dialogo $p "\"So doku\"" "So doku" 1 Escape dedicatoria || return 1

    # The completion message.
    clic_diseno "${RECT_RESOLVER[@]}"
    clic_casilla 1 1
    xdotool key Tab
    apartar_puntero
    if ! esperar "$PLAZO" otra_ventana "$TMP/$p-mensaje.png" $p Sodoku 1; then
        no_ok "$p: no \"Sodoku\" message box within $PLAZO s of Resolver and Tab"
        return 1
    fi
    ok "$p: Resolver and Tab open the \"Sodoku\" message box"
    read -r x y w <"$TMP/$p-mensaje.png.otra"
    solo_cerrar $p "the \"Sodoku\" message box" "$x" "$y" "$w" "$TMP/$p-mensaje.png"
    titulo_entero $p "the \"Sodoku\" message box" "$x" "$y" "$w" "$TMP/$p-mensaje.png" 30
    cerrar_dialogo $p "the \"Sodoku\" message box" Sodoku 1 Return mensaje || return 1

    # As under X: if the focus went back to a cell of the solved board, the
    # click on Terminar leaves it and brings the message once more.
    clic_diseno "${RECT_TERMINAR[@]}"
    esperar "$PLAZO" _muerto_o otra_ventana "$TMP/$p-terminar.png" $p Sodoku 2 || true
    if juego_vivo && otra_ventana "$TMP/$p-terminar.png" $p Sodoku 2; then
        echo "# note: $p: the click on Terminar opened the message box again; closing it and clicking once more"
        xdotool key Return
        esperar "$PLAZO" solo_la_principal "$TMP/$p-sin-mensaje2.png" || true
        clic_diseno "${RECT_TERMINAR[@]}"
    fi
    esperar_fin $p "$PLAZO"

    local veces
    veces="$(maximizaciones_pedidas $p)"
    if [[ "$veces" -eq 0 ]]; then
        ok "$p: the game never asked weston to maximise a window"
    else
        no_ok "$p: the game asked weston $veces times to maximise a window"
    fi
}

# ------------------------------------------------------------------- main

for parte in barra partida; do
    IZQ="" ARRIBA="" CONTORNO_PREVIO=""
    "parte_$parte" || echo "# game output: $(grep -v '^\[' "$TMP/$parte.log" | tail -n3 | tr '\n' ' ')"
    parar_juego
done

cerrar_cuenta
