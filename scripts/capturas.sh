#!/usr/bin/env bash
# capturas.sh - takes the screenshots shown in the README from the real game.
#
# Usage: bash scripts/capturas.sh [path/to/sodoku]
#
# Without an argument the game is built (Release, without tests) in
# build-capturas/ at the top of the tree; only what changed is rebuilt.
# The game runs on a private Xvfb at 120 DPI with Qt's font DPI at 120, so
# one design unit is one pixel and the window is 600x364. xdotool plays it
# the way a player would, and ImageMagick's import takes each picture:
#
#   docs/capturas/tablero.png       a board in progress: some digits typed,
#                                   a few of them wrong
#   docs/capturas/correccion.png    the same board after "Corregir": the wrong
#                                   entries show the right digit on red
#   docs/capturas/pausa.png         the paused game: the cells are hidden
#   docs/capturas/dedicatoria.png   the "So doku" dialog
#
# The board comes from the time of day, so every run shows another one. To
# type plausible digits the script first learns the solution of the open
# cells through the game itself: it types the same digit d into every open
# cell, clicks "Corregir" and reads which cells stay white (their solution is
# d), then "Volver"; eight rounds tell every open cell. Then it types a dozen
# digits, most of them right and a few wrong, none of them clashing with a
# digit on the board. Takes about 15 s. Needs Xvfb, xdotool and ImageMagick;
# installs whatever is missing through scripts/dependencias.sh, like
# scripts/jugar.sh does.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
destino="$raiz/docs/capturas"
# shellcheck source-path=SCRIPTDIR source=lib/juego.sh
source "$raiz/scripts/lib/juego.sh"

if [[ $# -gt 1 || "${1:-}" == -* ]]; then
    echo "usage: $0 [path/to/sodoku]" >&2
    exit 2
fi

# ----------------------------------------------------------- the game

bash "$raiz/scripts/dependencias.sh"
if [[ $# -eq 1 ]]; then
    SODOKU="$1"
else
    cmake -S "$raiz" -B "$raiz/build-capturas" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$raiz/build-capturas" --parallel "$(nproc)" --target sodoku
    SODOKU="$raiz/build-capturas/src/sodoku"
fi
[[ -x "$SODOKU" ]] || { echo "error: the game is not an executable file: $SODOKU" >&2; exit 1; }

# ------------------------------------------------------------ X server

crear_temporal capturas "screenshots and logs"
limpiar_al_salir

# Stops with an error; the game's output and the temporary files are kept.
fallo() {
    echo "error: $*" >&2
    if [[ -f "$TMP/juego.log" && -s "$TMP/juego.log" ]]; then
        echo "game output:" >&2
        sed 's/^/  /' "$TMP/juego.log" >&2
    fi
    # shellcheck disable=SC2034 # read by the cleanup in lib/comun.sh
    CONSERVAR=1
    exit 1
}

# esperar tries every 0.05 s.
# shellcheck disable=SC2034 # read by esperar in lib/comun.sh
ESPERAR_POR_SEGUNDO=20
preparar_entorno
export QT_FONT_DPI=120
arrancar_xvfb -dpi 120 || fallo "$MOTIVO"

# ------------------------------------------------------------- helpers

# Clicks cell row $1, column $2, or a button, and moves the pointer away.
# shellcheck disable=SC2046 # the cell's rectangle, four numbers
clic_casilla() { pulsar_y_apartar $(rect_casilla "$1" "$2"); }
clic_corregir() { pulsar_y_apartar "${RECT_CORREGIR[@]}"; }
clic_pausa() { pulsar_y_apartar "${RECT_PAUSA[@]}"; }

# A screenshot of the main window into file $1, as PNG.
captura_juego() { captura "$WID" "png:$1"; }

# What can change without the player: the clock and the cat swing. The
# board, the level box and the buttons must stand still.
TABLERO="241x241+24+24"
BOTONES="129x225+448+24"
NUEVO="129x33+448+24"

# Takes screenshot $1 and succeeds when the board and the buttons are the
# same as in the previous screenshot, and the test "$2 ..." holds on it.
PREVIA=""
captura_estable() {
    local archivo="$1"
    shift
    captura_juego "$archivo" || return 1
    if [[ -n "$PREVIA" ]] && igual "$PREVIA" "$archivo" "$TABLERO" && igual "$PREVIA" "$archivo" "$BOTONES" \
        && "$@" "$archivo"; then
        PREVIA=""
        return 0
    fi
    cp "$archivo" "$TMP/previa.png"
    PREVIA="$TMP/previa.png"
    return 1
}
# Waits up to 5 s for a settled screenshot $1 on which "$2 ..." holds.
esperar_captura() {
    PREVIA=""
    esperar 5 captura_estable "$@"
}

# Colour (RRGGBB) of every cell of screenshot $1, by rows, one line each:
# a pixel at the left edge of the cell, clear of the digit and the frame.
colores() {
    local formato="" r c
    for r in 1 2 3 4 5 6 7 8 9; do
        for c in 1 2 3 4 5 6 7 8 9; do
            formato+="%[hex:p{$(($(casilla "$c") + 4)),$(($(casilla "$r") + 12))}] "
        done
        formato+="\n"
    done
    convert "$1" -format "$formato" info:
}

# Tests on a screenshot.
con_nuevo_activo() { igual "$TMP/base.png" "$1" "$NUEVO"; }
con_nuevo_inactivo() { ! igual "$TMP/base.png" "$1" "$NUEVO"; }
casilla_11_visible() { [[ "$(convert "$1" -format "%[hex:p{36,44}]" info:)" != 808080 ]]; }
casilla_11_oculta() { ! casilla_11_visible "$1"; }

# Number of pure red pixels in file $1.
rojos() { convert "$1" -alpha off -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:int(mean*w*h+0.5)]' info:; }

# Writes screenshot $1 to docs/capturas/$2, without metadata, as the
# smallest of the lossless PNG encodings with each of the row filters.
guardar() {
    local filtro candidata mejor=""
    mkdir -p "$destino"
    for filtro in 0 1 2 3 4 5; do
        candidata="$TMP/candidata$filtro.png"
        convert "$1" -strip -define png:compression-level=9 -define png:compression-filter=$filtro \
            -define png:exclude-chunks=all "png:$candidata"
        if [[ -z "$mejor" ]] || (($(stat -c %s "$candidata") < $(stat -c %s "$mejor"))); then
            mejor="$candidata"
        fi
    done
    cp "$mejor" "$destino/$2"
    echo "docs/capturas/$2 ($(identify -format '%wx%h' "$destino/$2"), $(stat -c %s "$destino/$2") bytes)"
}

# ---------------------------------------------------------------- start

arrancar_juego juego || fallo "$MOTIVO"
[[ "${ANCHO}x$ALTO" == 600x364 ]] || fallo "the window is ${ANCHO}x$ALTO pixels, expected 600x364 at 120 DPI"
apuntar_a "${RECT_FONDO[@]}"

esperar_captura "$TMP/base.png" casilla_11_visible || fallo "the board never settled on screen"

# Open cells are white, givens silver.
declare -A ABIERTA=() SOLUCION=()
fila=0
while read -r -a linea; do
    fila=$((fila + 1))
    for c in 1 2 3 4 5 6 7 8 9; do
        case "${linea[c - 1]}" in
        FFFFFF) ABIERTA[$fila$c]=1 ;;
        C0C0C0) ;;
        *) fallo "cell $fila,$c has an unexpected colour #${linea[c - 1]}" ;;
        esac
    done
done < <(colores "$TMP/base.png")
((${#ABIERTA[@]} > 12)) || fallo "only ${#ABIERTA[@]} open cells on the board"

# Types into the cells in tab order, starting at 1,1: for open cell rc,
# ${1[rc]} (a digit, or nothing to leave it empty); givens are skipped.
teclear() {
    local -n digitos="$1"
    local teclas=() r c
    for r in 1 2 3 4 5 6 7 8 9; do
        for c in 1 2 3 4 5 6 7 8 9; do
            if [[ -n "${ABIERTA[$r$c]:-}" ]]; then
                teclas+=(End BackSpace)
                [[ -z "${digitos[$r$c]:-}" ]] || teclas+=("${digitos[$r$c]}")
            fi
            teclas+=(Tab)
        done
    done
    clic_casilla 1 1
    xdotool key --delay 1 "${teclas[@]}"
}

# --------------------------------------------- learning the solution

# Round d: the digit d everywhere, then "Corregir": an open cell that stays
# white holds its solution. Eight rounds leave the nines.
for d in 1 2 3 4 5 6 7 8; do
    declare -A todas=()
    # shellcheck disable=SC2034 # read by teclear through a name reference
    for rc in "${!ABIERTA[@]}"; do todas[$rc]=$d; done
    teclear todas
    unset todas
    clic_corregir
    esperar_captura "$TMP/ronda.png" con_nuevo_inactivo || fallo "round $d: \"Corregir\" did not lock the board"
    fila=0
    while read -r -a linea; do
        fila=$((fila + 1))
        for c in 1 2 3 4 5 6 7 8 9; do
            [[ -n "${ABIERTA[$fila$c]:-}" ]] || continue
            case "${linea[c - 1]}" in
            FFFFFF) [[ -z "${SOLUCION[$fila$c]:-}" ]] || fallo "round $d: cell $fila,$c right twice"
                SOLUCION[$fila$c]=$d ;;
            FF0000) ;;
            *) fallo "round $d: cell $fila,$c has an unexpected colour #${linea[c - 1]}" ;;
            esac
        done
    done < <(colores "$TMP/ronda.png")
    clic_corregir
    esperar_captura "$TMP/ronda.png" con_nuevo_activo || fallo "round $d: \"Volver\" did not unlock the board"
    ((${#SOLUCION[@]} < ${#ABIERTA[@]})) || break
done
for rc in "${!ABIERTA[@]}"; do
    [[ -n "${SOLUCION[$rc]:-}" ]] || SOLUCION[$rc]=9
done

# The digits of the solution in each row, column and box, among open cells.
# They must differ, or the reading went wrong.
declare -a EN_FILA=() EN_COLUMNA=() EN_CAJA=()
caja() { echo $(((${1:0:1} - 1) / 3 * 3 + (${1:1:1} - 1) / 3 + 1)); }
for rc in "${!SOLUCION[@]}"; do
    s=${SOLUCION[$rc]} k="$(caja "$rc")"
    for grupo in "EN_FILA ${rc:0:1}" "EN_COLUMNA ${rc:1:1}" "EN_CAJA $k"; do
        read -r nombre n <<<"$grupo"
        declare -n conjunto="$nombre"
        [[ "${conjunto[$n]:-}" != *$s* ]] || fallo "the solution read has two ${s}s in ${nombre#EN_} $n"
        conjunto[n]+=$s
        unset -n conjunto
    done
done

# -------------------------------------------------- a game in progress

# Cells in a fixed shuffled order (the same for every board): the first ten
# open ones get their right digit, and then up to four get a wrong digit
# that clashes with nothing on the board, typed digits included. A given in a row, column or box holds
# just the digits that no open cell there has as its solution, so a digit
# that some open cell of each of the three has as its solution clashes with
# no given.
declare -A TECLEADO=()
declare -a VISTO_FILA=() VISTO_COLUMNA=() VISTO_CAJA=()
orden=()
RANDOM=2006
for r in 1 2 3 4 5 6 7 8 9; do for c in 1 2 3 4 5 6 7 8 9; do orden+=("$RANDOM $r$c"); done; done
mapfile -t orden < <(printf '%s\n' "${orden[@]}" | sort -n | cut -d' ' -f2)

poner() {
    local rc=$1 s=$2 k
    k="$(caja "$rc")"
    TECLEADO[$rc]=$s
    VISTO_FILA[${rc:0:1}]+=$s
    VISTO_COLUMNA[${rc:1:1}]+=$s
    VISTO_CAJA[k]+=$s
}
bien=0
mal=0
for rc in "${orden[@]}"; do
    [[ -n "${ABIERTA[$rc]:-}" ]] || continue
    if ((bien < 10)); then
        poner "$rc" "${SOLUCION[$rc]}"
        bien=$((bien + 1))
    elif ((mal < 4)); then
        k="$(caja "$rc")"
        for s in 1 2 3 4 5 6 7 8 9; do
            [[ "$s" != "${SOLUCION[$rc]}" ]] || continue
            [[ "${EN_FILA[${rc:0:1}]}" == *$s* && "${EN_COLUMNA[${rc:1:1}]}" == *$s* && "${EN_CAJA[$k]}" == *$s* ]] || continue
            [[ "${VISTO_FILA[${rc:0:1}]:-}${VISTO_COLUMNA[${rc:1:1}]:-}${VISTO_CAJA[$k]:-}" != *$s* ]] || continue
            poner "$rc" "$s"
            mal=$((mal + 1))
            break
        done
    fi
done
((mal > 0)) || fallo "found no cell for a wrong digit"

teclear TECLEADO
# The focus to an empty open cell, as if the player were about to type.
VACIA=""
for rc in "${orden[@]}"; do
    if [[ -n "${ABIERTA[$rc]:-}" && -z "${TECLEADO[$rc]:-}" ]]; then
        VACIA=$rc
        clic_casilla "${rc:0:1}" "${rc:1:1}"
        break
    fi
done
# The typed digits are black on white: wait for all of them to show.
escrito() {
    local rc r c
    for rc in "${!TECLEADO[@]}"; do
        r=${rc:0:1} c=${rc:1:1}
        [[ "$(convert "$1" -crop "15x15+$(($(casilla "$c") + 5))+$(($(casilla "$r") + 5))" -colorspace Gray -format '%[fx:minima<0.3]' info:)" == 1 ]] || return 1
    done
}
esperar_captura "$TMP/tablero.png" escrito || fallo "the typed digits did not all show"
guardar "$TMP/tablero.png" tablero.png
echo "  $bien right and $mal wrong digits typed into ${#ABIERTA[@]} open cells"

# ------------------------------------------------------- the correction

clic_corregir
esperar_captura "$TMP/correccion.png" con_nuevo_inactivo || fallo "\"Corregir\" did not lock the board"
n="$(rojos "$TMP/correccion.png")"
((n > 0)) || fallo "no red cell after \"Corregir\""
guardar "$TMP/correccion.png" correccion.png
echo "  $n pure red pixels"
clic_corregir
esperar_captura "$TMP/volver.png" con_nuevo_activo || fallo "\"Volver\" did not unlock the board"

# ------------------------------------------------------------ the pause

# A player pauses from the board: the cell that has the focus gives it up.
[[ -z "$VACIA" ]] || clic_casilla "${VACIA:0:1}" "${VACIA:1:1}"
clic_pausa
esperar_captura "$TMP/pausa.png" casilla_11_oculta || fallo "a click on the cat did not hide the cells"
guardar "$TMP/pausa.png" pausa.png
clic_pausa
esperar_captura "$TMP/sigue.png" casilla_11_visible || fallo "a second click on the cat did not show the cells"

# ------------------------------------------------------- the dedication

pedir_dedicatoria
apuntar_a "${RECT_FONDO[@]}"
esperar_ventana '^So doku$' 5 || fallo "the dialog \"So doku\" did not open"
DIALOGO="$VENTANA"
# The dialog has settled when two screenshots in a row are the same and
# its picture is there (the box it sits in is not a single colour).
con_foto() { [[ "$(convert "$1" -crop 237x229+12+12 -format '%[fx:standard_deviation>0.05]' info:)" == 1 ]]; }
dialogo_estable() {
    captura "$DIALOGO" "png:$TMP/dedicatoria.png" || return 1
    if [[ -f "$TMP/dedicatoria-previa.png" ]] && igual "$TMP/dedicatoria-previa.png" "$TMP/dedicatoria.png" 264x328+0+0 \
        && con_foto "$TMP/dedicatoria.png"; then
        return 0
    fi
    mv "$TMP/dedicatoria.png" "$TMP/dedicatoria-previa.png"
    return 1
}
esperar 5 dialogo_estable || fallo "the dialog \"So doku\" never settled on screen"
guardar "$TMP/dedicatoria.png" dedicatoria.png
enfocar "$DIALOGO"
xdotool key Escape
esperar 5 no_hay_ventana '^So doku$' || fallo "Escape did not close the dialog \"So doku\""

# -------------------------------------------------------------- the end

enfocar "$WID"
pulsar_en "${RECT_TERMINAR[@]}"
fin_del_juego 5 || fallo "$MOTIVO"
