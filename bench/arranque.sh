#!/usr/bin/env bash
# Start-up cost of the game against a bare Qt Widgets window with the same
# number of controls (bench/desnudo.cpp): time to first paint and peak
# resident memory, measured from outside by bench/primer_dibujo.cpp on a
# private Xvfb without a window manager, with a private D-Bus session bus.
#
#   bench/arranque.sh [runs, default 30]
#
# Builds the benchmarks (Release) in $SODOKU_BANCOS_DIR (default build-bancos/
# at the top of the work tree, ignored by git), makes one warm-up run of each
# program that is not counted, then runs the two programs alternately, the
# order flipping every round, so that machine noise hits both alike. Prints
# the medians and the ratios game / bare. With SODOKU_BANCOS_CRUDO=<dir> the
# single runs ("ms kB" per line) are also kept in <dir>/juego.txt and
# <dir>/desnudo.txt.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rondas="${1:-30}"
[[ "$rondas" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [runs]" >&2; exit 1; }
obra="${SODOKU_BANCOS_DIR:-$raiz/build-bancos}"

cmake -S "$raiz" -B "$obra" -DCMAKE_BUILD_TYPE=Release -DSODOKU_BANCOS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$obra" --target sodoku desnudo primer_dibujo -j"$(nproc)" >/dev/null

juego="$obra/src/sodoku"
desnudo="$obra/bench/desnudo"
vigia="$obra/bench/primer_dibujo"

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

# Both programs run in the same minimal environment.
entorno=(env -i "DISPLAY=$pantalla" "HOME=$HOME" "PATH=$PATH" "LANG=C.UTF-8"
         "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS")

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
medir juego "$juego"
medir desnudo "$desnudo"
: >"$TMP/juego.txt"
: >"$TMP/desnudo.txt"

for ((i = 1; i <= rondas; i++)); do
    if ((i % 2)); then
        medir juego "$juego"; medir desnudo "$desnudo"
    else
        medir desnudo "$desnudo"; medir juego "$juego"
    fi
done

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

read -r ms_j ms_j1 ms_j3 <<<"$(resumen "$TMP/juego.txt" 1)"
read -r kb_j kb_j1 kb_j3 <<<"$(resumen "$TMP/juego.txt" 2)"
read -r ms_d ms_d1 ms_d3 <<<"$(resumen "$TMP/desnudo.txt" 1)"
read -r kb_d kb_d1 kb_d3 <<<"$(resumen "$TMP/desnudo.txt" 2)"

echo "runs: $rondas of each, after one warm-up run (display $pantalla)"
awk -v mj="$ms_j" -v mj1="$ms_j1" -v mj3="$ms_j3" -v md="$ms_d" -v md1="$ms_d1" -v md3="$ms_d3" \
    -v kj="$kb_j" -v kj1="$kb_j1" -v kj3="$kb_j3" -v kd="$kb_d" -v kd1="$kb_d1" -v kd3="$kb_d3" 'BEGIN {
    printf "%-9s %28s %30s\n", "", "first paint (ms)", "peak RSS (kB)"
    printf "%-9s %10s %17s %12s %17s\n", "", "median", "p25 - p75", "median", "p25 - p75"
    printf "%-9s %10.1f %8.1f - %6.1f %12.0f %8.0f - %6.0f\n", "sodoku", mj, mj1, mj3, kj, kj1, kj3
    printf "%-9s %10.1f %8.1f - %6.1f %12.0f %8.0f - %6.0f\n", "desnudo", md, md1, md3, kd, kd1, kd3
    printf "%-9s %10.3f %17s %12.3f\n", "ratio", mj / md, "", kj / kd
    ok = (mj / md <= 1.10 && kj / kd <= 1.10)
    printf "both ratios at most 1.10: %s\n", ok ? "yes" : "no"
}'

if [[ -n "${SODOKU_BANCOS_CRUDO:-}" ]]; then
    mkdir -p "$SODOKU_BANCOS_CRUDO"
    cp "$TMP/juego.txt" "$TMP/desnudo.txt" "$SODOKU_BANCOS_CRUDO/"
fi
