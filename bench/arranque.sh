#!/usr/bin/env bash
# Start-up cost of the game against two floors and a peer: the floor with
# the game's own controls and no game code (bench/suelo.cpp), a bare Qt
# Widgets window with the same number of controls (bench/desnudo.cpp), and
# GNOME Sudoku where it is installed (scripts/dependencias.sh banco): time to
# first paint and peak resident memory, measured from outside by
# bench/primer_dibujo.cpp on a private Xvfb without a window manager, with a
# private D-Bus session bus.
#
#   bench/arranque.sh [runs, default 30]
#
# Builds the benchmarks (Release) in $SODOKU_BANCOS_DIR (default build-bancos/
# at the top of the work tree, ignored by git), makes one warm-up run of each
# program that is not counted, then runs the programs in turn, each round
# starting one program later, so that machine noise hits all alike. Prints
# the medians and the ratios of the game to each of the others. With
# SODOKU_BANCOS_CRUDO=<dir> the single runs ("ms kB" per line) are also kept
# in <dir>/<program>.txt; with SODOKU_BANCOS_JUEGO=<executable> another build
# of the game (an older one, say) is measured in place of this one.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rondas="${1:-30}"
[[ "$rondas" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [runs]" >&2; exit 1; }
obra="${SODOKU_BANCOS_DIR:-$raiz/build-bancos}"

cmake -S "$raiz" -B "$obra" -DCMAKE_BUILD_TYPE=Release -DSODOKU_BANCOS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$obra" --target sodoku suelo desnudo primer_dibujo -j6 >/dev/null

vigia="$obra/bench/primer_dibujo"
# The programs by name; the game first, the others in the order of the table.
nombres=(sodoku suelo desnudo)
declare -A programas=([sodoku]="${SODOKU_BANCOS_JUEGO:-$obra/src/sodoku}" [suelo]="$obra/bench/suelo" [desnudo]="$obra/bench/desnudo")
if [[ -x /usr/games/gnome-sudoku ]]; then
    nombres+=(gnome-sudoku)
    programas[gnome-sudoku]=/usr/games/gnome-sudoku
fi

# shellcheck source-path=SCRIPTDIR source=escritorio.sh
source "$raiz/bench/escritorio.sh"
crear_temporal arranque
limpiar_al_salir

# A private X server, and a private session bus, as a desktop session has
# one; without it every Qt program would start dbus-launch through X11
# autolaunch, a cost no desktop pays.
preparar_entorno
arrancar_xvfb || { echo "$MOTIVO" >&2; exit 1; }
arrancar_bus_sesion || { echo "$MOTIVO" >&2; exit 1; }
pantalla="$DISPLAY"

# All programs run in the same minimal environment, with a HOME of their own;
# GSettings keeps GNOME Sudoku's settings in memory.
casa="$TMP/casa"
mkdir -p "$casa"
entorno=(env -i "DISPLAY=$pantalla" "HOME=$casa" "PATH=$PATH" "LANG=C.UTF-8"
         "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"
         "GSETTINGS_BACKEND=memory")

# One measurement: appends "ms kb" to the program's results file.
medir() {
    local nombre="$1" programa="$2" linea
    linea="$("${entorno[@]}" "$vigia" "$programa" 2>>"$TMP/$nombre.err")" || {
        echo "run of $nombre failed:" >&2; tail -n 5 "$TMP/$nombre.err" >&2
        kill -0 "$XVFB_PID" 2>/dev/null || { echo "Xvfb has ended:" >&2; tail -n 5 "$TMP/xvfb.log" >&2; }
        exit 1; }
    [[ "$linea" =~ first_paint_ms=([0-9.]+)\ peak_rss_kb=([0-9]+) ]] || {
        echo "unexpected output: $linea" >&2; exit 1; }
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" >>"$TMP/$nombre.txt"
}

# Warm-up: page cache, font cache; not counted.
for nombre in "${nombres[@]}"; do
    medir "$nombre" "${programas[$nombre]}"
    : >"$TMP/$nombre.txt"
done

n=${#nombres[@]}
for ((i = 0; i < rondas; i++)); do
    for ((k = 0; k < n; k++)); do
        nombre="${nombres[$(((i + k) % n))]}"
        medir "$nombre" "${programas[$nombre]}"
    done
done

declare -A mediana_ms mediana_kb

# Quantile q (0..1, linear interpolation) of one column of a results file.
cuantil() {
    sort -g -k"$2,$2" "$1" | awk -v k="$2" -v q="$3" '{ v[NR] = $k } END {
        p = 1 + q * (NR - 1); i = int(p); f = p - i
        print ((i < NR) ? v[i] + f * (v[i + 1] - v[i]) : v[NR]) }'
}

# "median p25 p75" of one column.
resumen() {
    echo "$(cuantil "$1" "$2" 0.5) $(cuantil "$1" "$2" 0.25) $(cuantil "$1" "$2" 0.75)"
}

echo "runs: $rondas of each, after one warm-up run (display $pantalla, load average $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-13s %28s %30s\n' "" "first paint (ms)" "peak RSS (kB)"
printf '%-13s %10s %17s %12s %17s\n' "" median "p25 - p75" median "p25 - p75"
for nombre in "${nombres[@]}"; do
    read -r ms ms1 ms3 <<<"$(resumen "$TMP/$nombre.txt" 1)"
    read -r kb kb1 kb3 <<<"$(resumen "$TMP/$nombre.txt" 2)"
    printf '%-13s %10.1f %8.1f - %6.1f %12.0f %8.0f - %6.0f\n' "$nombre" "$ms" "$ms1" "$ms3" "$kb" "$kb1" "$kb3"
    mediana_ms[$nombre]="$ms"
    mediana_kb[$nombre]="$kb"
done
for nombre in "${nombres[@]:1}"; do
    awk -v n="$nombre" -v mj="${mediana_ms[sodoku]}" -v m="${mediana_ms[$nombre]}" \
        -v kj="${mediana_kb[sodoku]}" -v k="${mediana_kb[$nombre]}" \
        'BEGIN { printf "%-13s %10.3f %17s %12.3f\n", "sodoku/" n, mj / m, "", kj / k }'
done

if [[ -n "${SODOKU_BANCOS_CRUDO:-}" ]]; then
    mkdir -p "$SODOKU_BANCOS_CRUDO"
    for nombre in "${nombres[@]}"; do cp "$TMP/$nombre.txt" "$SODOKU_BANCOS_CRUDO/"; done
fi
