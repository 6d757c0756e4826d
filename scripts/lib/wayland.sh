# shellcheck shell=bash
# wayland.sh - the game under Wayland on the private desktop of escritorio.sh:
# weston nested in the Xvfb as one X window, the game started on Qt's wayland
# platform, and the game's own title bars found on screenshots of that window.
#
# Sourced, not run; sources juego.sh. Call crear_temporal (or
# empezar_prueba) and arrancar_escritorio (or preparar_entorno and
# arrancar_xvfb) first: weston's configuration, socket and log go under
# $TMP. Under Wayland no window of the game is an X window: xdotool drives
# weston's window, which passes the pointer and the keys on, and screenshots
# of it show the windows where weston placed them.

# shellcheck disable=SC2034 # the ids and the geometry are read by the scripts
[[ -z "${_SODOKU_LIB_WAYLAND:-}" ]] || return 0
_SODOKU_LIB_WAYLAND=1
# shellcheck source-path=SCRIPTDIR source=juego.sh
source "$(dirname "${BASH_SOURCE[0]}")/juego.sh"

WESTON_PID=""
# weston's X window, the one screen of the nested desktop, and its size.
WESTON_VENTANA=""
WESTON_ANCHO=""
WESTON_ALTO=""
# The socket's name in XDG_RUNTIME_DIR, for the game's WAYLAND_DISPLAY.
SOCKET_WAYLAND="sodoku-wayland"
# weston's background: one flat colour that no window of the game has, so
# that whatever is not of that colour is a window.
FONDO_WESTON="20 64 96"

# The game's title bar as it draws it (src/plataforma/wayland): the surface
# has a border of 1 px in the palette's mid grey, the title bar is 28 px high
# including the top border, filled with the window grey, darker while the
# window has the focus (not while a dialog of it has it); at the right a
# minimise and a close button of 20x20, the close one 6 px from the right
# edge, 4 px apart, centred in the title bar.
ALTO_TITULO=28
BORDE=1
GRIS_BORDE=184
GRIS_ACTIVA=213
GRIS_INACTIVA=239

# ---------------------------------------------------------------- weston

hay_socket_wayland() { [[ -S "$XDG_RUNTIME_DIR/$SOCKET_WAYLAND" ]]; }
# weston's X window, by its class: it sets no WM_NAME for xdotool to find.
ventana_de_weston() { xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null | head -n1; }
hay_weston() { [[ -n "$(ventana_de_weston)" ]]; }

# True once screenshot $1 of weston's window shows the background at its
# centre: the shell has drawn the desktop.
fondo_pintado() {
    captura "$WESTON_VENTANA" "$1" 2>/dev/null \
        && [[ "$(color_en "$1" $((WESTON_ANCHO / 2)) $((WESTON_ALTO / 2)))" == "$FONDO_WESTON" ]]
}

# Starts weston, $1 x $2 pixels, in one X window at the top left corner of
# the Xvfb, with the desktop shell on a flat background and nothing else: no
# panel, no animations, no screen lock, no XWayland (the game cannot fall
# back to X through it) and no on-screen keyboard. Waits up to $3 seconds
# for its socket and its drawn desktop.
arrancar_weston() {
    local ancho="$1" alto="$2" plazo="$3" r g b
    read -r r g b <<<"$FONDO_WESTON"
    cat >"$TMP/weston.ini" <<EOF
[core]
idle-time=0

[shell]
background-color=0xff$(printf '%02x%02x%02x' "$r" "$g" "$b")
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
EOF
    weston --backend=x11-backend.so --socket="$SOCKET_WAYLAND" --width="$ancho" --height="$alto" \
        --idle-time=0 -c "$TMP/weston.ini" --log="$TMP/weston.log" >"$TMP/weston.salida" 2>&1 &
    WESTON_PID=$!
    anotar_proceso "$WESTON_PID"
    WESTON_ANCHO="$ancho"
    WESTON_ALTO="$alto"
    # shellcheck disable=SC2016 # expanded by eval, on every try
    if ! esperar "$plazo" eval 'hay_socket_wayland && hay_weston'; then
        MOTIVO="weston did not start ($(ultimas_lineas "$TMP/weston.log"))"
        return 1
    fi
    WESTON_VENTANA="$(ventana_de_weston)"
    if ! esperar "$plazo" fondo_pintado "$TMP/escritorio.png"; then
        MOTIVO="weston's desktop shell drew no background ($(ultimas_lineas "$TMP/weston.log"))"
        return 1
    fi
}

# Screenshot of the whole nested desktop into file $1.
captura_weston() { captura "$WESTON_VENTANA" "$1"; }

# ---------------------------------------------------------------- game

# Starts the game on Qt's wayland platform, on weston's socket and with no
# DISPLAY (it cannot open a window on the X server instead), in Qt's own
# palette (no desktop's theme: the greys above are Qt's), its output in
# $TMP/$1.log and the assignments $2... (NAME=value) added to its
# environment. WAYLAND_DEBUG=client writes every request the game makes to
# the compositor into that log: the titles it gives its windows, and any
# request to maximise one.
arrancar_juego_wayland() {
    local registro="$1"
    shift
    env -u DISPLAY -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
        WAYLAND_DISPLAY="$SOCKET_WAYLAND" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
        "$@" "$SODOKU" >"$TMP/$registro.log" 2>&1 &
    JUEGO_PID=$!
}

# Whether the game named a window $1 (exactly) in log $2.
titulo_pedido() { grep -qF "set_title(\"$1\")" "$TMP/$2.log"; }
# How many times the game asked the compositor to maximise a window.
maximizaciones_pedidas() { grep -c 'xdg_toplevel@[0-9]*\.set_maximized(' "$TMP/$1.log" || true; }

# How many pointer events (entering a window, moving in it) the game has
# had from the compositor, by log $1.
eventos_de_puntero() { grep -c 'wl_pointer@[0-9]*\.\(enter\|motion\)(' "$TMP/$1.log" || true; }

# Brings the pointer to desktop position $2,$3, over a window of the game,
# and waits up to $4 seconds until the game (log $1) has seen it there. The
# pointer first leaves weston's window and comes back, so that weston takes
# its place from the X server afresh; that is tried again every 5 s: now and
# then weston starts with its pointer in a corner and does not follow the
# first moves.
puntero_en_el_juego() {
    local registro="$1" x="$2" y="$3" fin antes
    fin=$(($(microsegundos) + $4 * 1000000))
    while (($(microsegundos) < fin)); do
        antes="$(eventos_de_puntero "$registro")"
        xdotool mousemove $((WESTON_ANCHO + 10)) $((WESTON_ALTO + 10))
        xdotool mousemove --window "$WESTON_VENTANA" "$x" "$y"
        # shellcheck disable=SC2016 # expanded by eval, on every try
        esperar 5 eval '(($(eventos_de_puntero "$registro") > antes))' && return 0
    done
    MOTIVO="the game saw no pointer at $x,$y within $4 s"
    return 1
}

# How the game ended, for a message: its exit code, the error the compositor
# sent it if any, and its last words; once it has ended.
como_termino() {
    local rc=0
    wait "$JUEGO_PID" 2>/dev/null || rc=$?
    JUEGO_PID=""
    echo "exit code $rc: $( (grep -o 'wl_display@1\.error(.*' "$TMP/$1.log" || true; grep -v '^\[' "$TMP/$1.log") \
        | tail -n3 | tr '\n' ' ')"
}

# ---------------------------------------------------------- title bars

# The screenshot $1 as one line per row of pixel classes, for awk: "b" the
# border grey, "a" the active title bar grey, "i" the inactive one (also the
# window's own background), "f" weston's background, "." anything else.
_clases() {
    local r g b
    read -r r g b <<<"$FONDO_WESTON"
    convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 | awk -v ancho="$WESTON_ANCHO" \
        -v borde="$GRIS_BORDE" -v activa="$GRIS_ACTIVA" -v inactiva="$GRIS_INACTIVA" \
        -v fr="$r" -v fg="$g" -v fb="$b" '
        {
            if ($1 == $2 && $2 == $3)
                c = $1 == borde ? "b" : $1 == activa ? "a" : $1 == inactiva ? "i" : "."
            else
                c = ($1 == fr && $2 == fg && $3 == fb) ? "f" : "."
            fila = fila c
            if (length(fila) == ancho) { print fila; fila = "" }
        }'
}

# The game's title bars on screenshot $1, one line each from the top of the
# screen down (which window is in front cannot be told): "LEFT TOP WIDTH
# STATE", STATE being activa or inactiva. A title bar is a top border row
# of the border grey with the border going down both sides the whole height
# of the title bar, a first row under it all of one title grey, and the
# close button's X crossing 15 px from the right edge, half way down.
barras_de_titulo() {
    _clases "$1" | awk -v alto="$ALTO_TITULO" '
        { fila[NR - 1] = $0 }
        END {
            for (y = 0; y + alto < NR; y++) {
                linea = fila[y]
                x = 1
                while (x <= length(linea)) {
                    if (substr(linea, x, 1) != "b") { x++; continue }
                    inicio = x
                    while (x <= length(linea) && substr(linea, x, 1) == "b") x++
                    fin = x - 1
                    if (fin - inicio + 1 < 60) continue
                    # The run may start left of the window (another border
                    # under it): the title bar starts where a side goes down.
                    comprobar(y, inicio, fin)
                }
            }
        }
        function lado(y, x,   k) {
            for (k = 0; k < alto; k++)
                if (substr(fila[y + k], x, 1) != "b") return 0
            return 1
        }
        function comprobar(y, inicio, fin,   gris, debajo, dentro, cruz) {
            if (!lado(y, inicio) || !lado(y, fin)) return
            debajo = substr(fila[y + 1], inicio + 1, fin - inicio - 1)
            gris = substr(debajo, 1, 1)
            if (gris != "a" && gris != "i") return
            dentro = debajo
            gsub(gris, "", dentro)
            if (dentro != "") return
            cruz = substr(fila[y + 14], fin - 15, 1)
            if (cruz == gris) return
            print inicio - 1, y, fin - inicio + 1, gris == "a" ? "activa" : "inactiva"
        }'
}

# How the title bar at $2,$3, $4 wide, is drawn on screenshot $1: activa or
# inactiva, by its first row under the top border, which holds the title
# bar's grey alone; "mezcla" when that row is not all one of the two greys.
# Columns $5 to $5 + $6 - 1 are left out, where a dialog in front of the
# title bar may hide it (none unless given).
estado_de_barra() {
    pixeles "$1" "$(($4 - 2 * BORDE))x1+$(($2 + BORDE))+$(($3 + 1))" | awk -v x0="$(($2 + BORDE))" \
        -v desde="${5:-0}" -v hasta="$((${5:-0} + ${6:-0}))" -v activa="$GRIS_ACTIVA" -v inactiva="$GRIS_INACTIVA" '
        { x = x0 + $1 }
        x >= desde && x < hasta { next }
        $3 == $4 && $4 == $5 && $3 == activa { a++; next }
        $3 == $4 && $4 == $5 && $3 == inactiva { i++; next }
        { otro++ }
        END { print (otro || (a && i) || !(a + i)) ? "mezcla" : a ? "activa" : "inactiva" }'
}

# The glyphs drawn in the right part of a title bar on screenshot $1: the
# title bar's surface starts at $2,$3 and is $4 wide and $5 high; the last
# $6 pixels of it but the border are looked at. One line per glyph, from the
# right: "RIGHT WIDTH HEIGHT TOP", RIGHT counted from the surface's right
# edge, TOP from its top. A pixel belongs to a glyph when it differs clearly
# from the pixel 3 px in from the right edge on the same row, the title
# bar's own colour there whatever the decoration draws (a gradient, say);
# glyphs are runs of such columns with at most one clear column inside. The
# border is left out: on an inactive title bar it stands out as clearly as
# a glyph.
glifos_a_la_derecha() {
    local izq="$2" arriba="$3" ancho="$4" alto="$5" zona="$6"
    pixeles "$1" "$((zona - BORDE))x$((alto - 4))+$((izq + ancho - zona))+$((arriba + 2))" \
        | awk -v zona="$zona" -v borde="$BORDE" '
        { r[$1, $2] = $3; g[$1, $2] = $4; b[$1, $2] = $5; if ($2 + 1 > filas) filas = $2 + 1 }
        function lejos(a, c) { return a - c > 40 || c - a > 40 }
        END {
            ref = zona - 3
            for (x = 0; x < zona - borde; x++) {
                arriba[x] = -1
                for (y = 0; y < filas; y++)
                    if (lejos(r[x, y], r[ref, y]) || lejos(g[x, y], g[ref, y]) || lejos(b[x, y], b[ref, y])) {
                        if (arriba[x] < 0) arriba[x] = y
                        abajo[x] = y
                    }
            }
            x = zona - 1 - borde
            while (x >= 0) {
                if (arriba[x] < 0) { x--; continue }
                derecha = x; sup = arriba[x]; inf = abajo[x]
                while (x >= 0 && (arriba[x] >= 0 || (x > 0 && arriba[x - 1] >= 0))) {
                    if (arriba[x] >= 0) {
                        if (arriba[x] < sup) sup = arriba[x]
                        if (abajo[x] > inf) inf = abajo[x]
                        izquierda = x
                    }
                    x--
                }
                print zona - 1 - derecha, derecha - izquierda + 1, inf - sup + 1, sup + 2
            }
        }'
}

# Whatever is drawn on screenshot $1 besides weston's background, as one
# rectangle "LEFT TOP WIDTH HEIGHT" (nothing when the desktop is bare):
# where no title bar of the game can be found, this is its window if it is
# the only one. Rows and columns with fewer than 40 such pixels are left
# out: the pointer is smaller than that.
contorno_de_ventanas() {
    _clases "$1" | awk -v ancho="$WESTON_ANCHO" '
        {
            n = gsub(/[^f]/, "&")
            if (n >= 40) { if (arriba == "") arriba = NR - 1; abajo = NR - 1 }
            for (x = 1; x <= length($0); x++) if (substr($0, x, 1) != "f") col[x - 1]++
        }
        END {
            if (arriba == "") exit
            izq = -1
            for (x = 0; x < ancho; x++)
                if (col[x] >= 40) { if (izq < 0) izq = x; der = x }
            if (izq >= 0) print izq, arriba, der - izq + 1, abajo - arriba + 1
        }'
}
