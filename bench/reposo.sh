#!/usr/bin/env bash
# What a game left running costs while nobody plays: the processor time of
# the game and of the X server while a game sits on the screen with its clock
# ticking, the focus in an open cell and no input, against GNOME Sudoku in
# the same state and against the floor with the game's own controls
# (bench/suelo.cpp, beside the game's build in bench/ when it was built with
# -DSODOKU_BANCOS=ON), whose focused line edit blinks as Qt's do.
#
#   bench/reposo.sh [seconds, default 60] [path/to/sodoku, default build/src/sodoku] [rounds, default 5]
#
# Both games run in turn on one private Xvfb with openbox, a session bus and
# the accessibility bus, as a desktop has them, in the same minimal
# environment (a private HOME, GSettings in memory). Sodoku starts a game as
# it opens: its clock label changes and the cat clock's two pictures swap
# on every 500 ms tick, and the cell with the focus blinks its cursor. GNOME
# Sudoku opens on its level chooser; Return picks "Easy" and its puzzle
# starts with the elapsed time shown, ticking every second, in the header
# bar. With the pointer in a corner of the screen, away from both windows,
# each game is left alone for a few seconds and then measured for the given
# seconds: the run time of all its threads and of Xvfb's, read in
# nanoseconds from /proc/PID/task/*/schedstat once a second (so a thread
# that ends during the measurement is counted up to its last second), and
# how many times their threads were put on a processor (runs: a wake-up is
# one, a thread that is preempted runs again). Before and after the
# measurement the game's window is captured, and the two pictures must
# differ: the clock went on (the floor has no clock). Each round starts one
# program later than the last. Prints each round, then the medians per
# minute and the ratios of Sodoku to each of the others. With
# SODOKU_BANCOS_CRUDO=<dir> the samples and the last round's pictures are
# also kept in <dir>.
#
# Installs GNOME Sudoku and the desktop's programs through
# scripts/dependencias.sh (sections principal and banco). Does not build the
# game: build it first (cmake --build build --target sodoku).
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
segundos="${1:-60}"
sodoku="${2:-$raiz/build/src/sodoku}"
rondas="${3:-5}"
uso="usage: $0 [seconds] [path/to/sodoku] [rounds]"
[[ $# -le 3 && "$segundos" =~ ^[1-9][0-9]*$ && "$rondas" =~ ^[1-9][0-9]*$ ]] || { echo "$uso" >&2; exit 2; }
[[ -x "$sodoku" && ! -d "$sodoku" ]] || {
    echo "error: the game is not an executable file: $sodoku (build it with" \
        "cmake --build build --target sodoku)" >&2; exit 1; }
sodoku="$(cd "$(dirname "$sodoku")" && pwd)/$(basename "$sodoku")"
gnome_sudoku=/usr/games/gnome-sudoku
suelo="$(dirname "$sodoku")/../bench/suelo"
programas=(sodoku gnome-sudoku)
if [[ -x "$suelo" ]]; then
    programas+=(suelo)
else
    echo "note: no floor at $suelo (build with -DSODOKU_BANCOS=ON): not measured" >&2
fi
# Seconds each game is left alone after its game is on screen, before the
# measurement starts: start-up work and the first frames are over by then.
reposo_previo=5

bash "$raiz/scripts/dependencias.sh" principal banco

# shellcheck source-path=SCRIPTDIR source=escritorio.sh
source "$raiz/bench/escritorio.sh"
crear_temporal reposo "samples, pictures and logs"
limpiar_al_salir
# shellcheck disable=SC2034 # CONSERVAR is read by the cleanup in lib/comun.sh
fallo() { echo "error: $*" >&2; CONSERVAR=1; exit 1; }

preparar_entorno
arrancar_xvfb || fallo "$MOTIVO"
arrancar_bus_sesion || fallo "$MOTIVO"
arrancar_bus_accesibilidad || fallo "$MOTIVO"
arrancar_openbox || fallo "$MOTIVO"
read -r pantalla_ancho pantalla_alto < <(tamano_de_pantalla)

# Both games run in the same minimal environment, with a HOME of their own.
# GSettings keeps GNOME Sudoku's settings in memory: nothing is read from or
# written to the user's settings, and no dconf service is started for it.
casa="$TMP/casa"
mkdir -p "$casa/.local/share" "$casa/.config" "$casa/.cache"
entorno=(env -i "DISPLAY=$DISPLAY" "HOME=$casa" "PATH=$PATH" "LANG=C.UTF-8"
         "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"
         "GSETTINGS_BACKEND=memory")

# ------------------------------------------------------------- the games

# Starts program $2 in the common environment, its output in $TMP/$1.log,
# and waits up to 30 s for a window titled $3 (a regular expression).
# Sets JUEGO_PID (ended at exit by escritorio.sh) and WID.
arrancar_programa() {
    local registro="$1" programa="$2" titulo="$3"
    "${entorno[@]}" "$programa" >"$TMP/$registro.log" 2>&1 &
    JUEGO_PID=$!
    # shellcheck disable=SC2016 # expanded by eval, on every try
    esperar 30 eval 'hay_ventana "$titulo" || juego_muerto' || true
    WID="$(ventana_visible "$titulo")"
    [[ -n "$WID" ]] || fallo "$registro showed no window \"$titulo\" within 30 s ($(ultimas_lineas "$TMP/$registro.log"))"
    timeout 5 xdotool windowfocus --sync "$WID" || true
}

# Sodoku starts a game, and its clock, as its window opens. The focus is
# then put in an open cell as a player does, with a click: the first cell,
# row by row, whose fill on the window's picture is not the givens' silver.
# The board's places are the window's design units (600 across).
abrir_sodoku() {
    arrancar_programa sodoku "$sodoku" "$TITULO"
    local ancho r c x y
    ancho="$(xdotool getwindowgeometry "$WID" | awk '/Geometry:/ { split($2, t, "x"); print t[1] }')"
    captura "$WID" "$TMP/tablero.png" || fallo "no picture of the game's window"
    for ((r = 0; r < 9; r++)); do
        for ((c = 0; c < 9; c++)); do
            x=$(((32 + 24 * c + 4 * (c / 3) + 5) * ancho / 600))
            y=$(((32 + 24 * r + 4 * (r / 3) + 5) * ancho / 600))
            if [[ "$(convert "$TMP/tablero.png" -format "%[fx:int(255*p{$x,$y}.r+0.5)]" info:)" != 192 ]]; then
                xdotool mousemove --window "$WID" "$x" "$y" click 1
                return
            fi
        done
    done
    fallo "no open cell found on the game's window"
}

abrir_suelo() { arrancar_programa suelo "$suelo" '^Suelo$'; }

# GNOME Sudoku opens on "Select Difficulty" with "Easy" chosen (or on the
# game it saved last time: its saved games are removed first); Return
# starts that puzzle, and the window takes the title "Sudoku".
abrir_gnome_sudoku() {
    rm -rf "$casa/.local/share/gnome-sudoku"
    arrancar_programa gnome-sudoku "$gnome_sudoku" '^Select Difficulty$'
    xdotool key --window "$WID" Return
    esperar 30 hay_ventana '^Sudoku$' || fallo "GNOME Sudoku started no puzzle within 30 s"
    WID="$(ventana_visible '^Sudoku$')"
}

# --------------------------------------------------------------- samples

# Appends one line per thread of process $1 to file $2: "SAMPLE TID NS RUNS",
# SAMPLE being $3, NS the thread's run time in nanoseconds and RUNS the
# times it was put on a processor. Reads with bash alone: no process is
# started while measuring.
muestrear() {
    local tarea ns veces
    for tarea in /proc/"$1"/task/*; do
        read -r ns _ veces <"$tarea/schedstat" 2>/dev/null || continue
        echo "$3 ${tarea##*/} $ns $veces"
    done >>"$2"
}

# From the samples of file $1: "NS RUNS" used by the process between its
# first and its last sample. A thread seen in the first sample counts from
# its value there, a thread born later from zero; each thread until the last
# sample it was seen in.
consumo() {
    awk '{ if (!($2 in base)) { base[$2] = ($1 == 0) ? $3 : 0; base_v[$2] = ($1 == 0) ? $4 : 0 }
           ns[$2] = $3; v[$2] = $4 }
         END { for (t in ns) { total += ns[t] - base[t]; veces += v[t] - base_v[t] }
               printf "%d %d\n", total, veces }' "$1"
}

# Measures the game JUEGO_PID (named $1) for $segundos seconds, and appends
# to $TMP/$1.txt the line "GAME_MS XVFB_MS GAME_RUNS XVFB_RUNS", each per
# minute of real time.
medir() {
    local nombre="$1" ronda="$2" juego="$TMP/$1.muestras" servidor="$TMP/xvfb.muestras" \
        antes="$TMP/$1.antes.png" despues="$TMP/$1.despues.png" n inicio fin t
    xdotool mousemove "$((pantalla_ancho - 1))" "$((pantalla_alto - 1))"
    sleep "$reposo_previo"
    captura "$WID" "$antes" || fallo "no picture of $nombre's window"
    sleep 1
    : >"$juego"
    : >"$servidor"
    inicio="$(microsegundos)"
    muestrear "$JUEGO_PID" "$juego" 0
    muestrear "$XVFB_PID" "$servidor" 0
    for ((n = 1; n <= segundos; n++)); do
        t=$((inicio + n * 1000000 - $(microsegundos)))
        ((t <= 0)) || sleep "$(printf '%d.%06d' $((t / 1000000)) $((t % 1000000)))"
        muestrear "$JUEGO_PID" "$juego" "$n"
        muestrear "$XVFB_PID" "$servidor" "$n"
    done
    fin="$(microsegundos)"
    juego_vivo || fallo "$nombre ended during the measurement ($(ultimas_lineas "$TMP/$nombre.log"))"
    captura "$WID" "$despues" || fallo "no picture of $nombre's window"
    [[ "$nombre" == suelo ]] || ! igual "$antes" "$despues" "$(identify -format '%wx%h+0+0' "$antes")" \
        || fallo "$nombre's window did not change in $segundos s: its clock is not running"
    if [[ -n "${SODOKU_BANCOS_CRUDO:-}" ]]; then
        cp "$juego" "$SODOKU_BANCOS_CRUDO/$nombre.$ronda.muestras"
        cp "$servidor" "$SODOKU_BANCOS_CRUDO/xvfb.$nombre.$ronda.muestras"
        cp "$antes" "$despues" "$SODOKU_BANCOS_CRUDO/"
    fi
    read -r ns_j veces_j < <(consumo "$juego")
    read -r ns_x veces_x < <(consumo "$servidor")
    awk -v nj="$ns_j" -v nx="$ns_x" -v vj="$veces_j" -v vx="$veces_x" -v us="$((fin - inicio))" \
        'BEGIN { m = 60e6 / us; printf "%.3f %.3f %.1f %.1f\n", nj / 1e6 * m, nx / 1e6 * m, vj * m, vx * m }' \
        | tee -a "$TMP/$nombre.txt" | awk -v r="$ronda" -v n="$nombre" \
        '{ printf "round %d %-13s game %7.2f ms  Xvfb %7.2f ms  runs %6.0f + %6.0f  (per minute)\n", r, n, $1, $2, $3, $4 }'
}

# One round of program $1 (sodoku, gnome-sudoku or suelo): start, measure, end.
ronda() {
    case "$1" in
        sodoku) abrir_sodoku ;;
        suelo) abrir_suelo ;;
        *) abrir_gnome_sudoku ;;
    esac
    medir "$1" "$2"
    parar_juego
}

[[ -z "${SODOKU_BANCOS_CRUDO:-}" ]] || mkdir -p "$SODOKU_BANCOS_CRUDO"
for nombre in "${programas[@]}"; do : >"$TMP/$nombre.txt"; done
echo "rounds: $rondas of each program, $segundos s each, after $reposo_previo s left alone" \
    "(display $DISPLAY, load average $(cut -d' ' -f1-3 /proc/loadavg))"
n=${#programas[@]}
for ((i = 0; i < rondas; i++)); do
    for ((k = 0; k < n; k++)); do
        ronda "${programas[$(((i + k) % n))]}" "$((i + 1))"
    done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

# --------------------------------------------------------------- summary

# Median of column $2 of file $1; column "s" is the sum of columns 1 and 2.
mediana() {
    awk -v k="$2" '{ print (k == "s") ? $1 + $2 : $k }' "$1" | sort -g | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for nombre in "${programas[@]}"; do
    fila=()
    for k in 1 2 s 3 4; do fila+=("$(mediana "$TMP/$nombre.txt" "$k")"); done
    echo "$nombre ${fila[*]}"
done | awk '
    { n[NR] = $1; for (k = 2; k <= 6; k++) v[NR, k] = $k }
    END {
        printf "\nmedians per minute of idle game\n"
        printf "%-13s %12s %12s %12s %18s %14s\n", "", "game (ms)", "Xvfb (ms)", "both (ms)", "game runs", "Xvfb runs"
        for (i = 1; i <= NR; i++)
            printf "%-13s %12.2f %12.2f %12.2f %18.0f %14.0f\n", n[i], v[i, 2], v[i, 3], v[i, 4], v[i, 5], v[i, 6]
        for (i = 2; i <= NR; i++) {
            for (k = 2; k <= 6; k++) r[k] = v[i, k] > 0 ? v[1, k] / v[i, k] : 0
            printf "%-13s %12.2f %12.2f %12.2f %18.2f %14.2f\n", "/" n[i], r[2], r[3], r[4], r[5], r[6]
        }
    }'
