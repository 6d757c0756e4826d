# shellcheck shell=bash
# comun.sh - what the project's scripts share: counted checks, waiting with
# a deadline, the processes a script started, its temporary directory.
#
# Sourced, not run. The other files of scripts/lib/ source this one.
# A function that can fail without reporting it leaves the reason in MOTIVO
# and returns 1; the caller reports it its own way.

# shellcheck disable=SC2034 # MOTIVO and the counts are read by the scripts
[[ -z "${_SODOKU_LIB_COMUN:-}" ]] || return 0
_SODOKU_LIB_COMUN=1

MOTIVO=""
# The script's temporary directory (crear_temporal), and whether it is kept
# at the end: 1 after a failed check, or when the caller asks for it.
TMP=""
CONSERVAR=0
pasadas=0
fallidas=0
# How often esperar tries: this many times a second.
ESPERAR_POR_SEGUNDO=10
# Processes started through this library, in the order they started.
_PROCESOS=()
# What the temporary directory holds, for the line that names it when kept.
_CONTENIDO_TEMPORAL="logs"
# Functions run at exit before the noted processes are ended (al_salir).
_AL_SALIR=()

# ---------------------------------------------------------------- checks

# A check: "ok - ..." or "not ok - ...", counted. A failure keeps $TMP.
# When COPIA_DE_CUENTA names a file, the line is added to it too, for the
# script that started this one to count with contar_lineas.
COPIA_DE_CUENTA=""
ok() { _comprobacion "ok - $*"; pasadas=$((pasadas + 1)); }
no_ok() { _comprobacion "not ok - $*"; fallidas=$((fallidas + 1)); CONSERVAR=1; }
_comprobacion() {
    echo "$1"
    [[ -z "$COPIA_DE_CUENTA" ]] || echo "$1" >>"$COPIA_DE_CUENTA"
}

# Counts the "ok - " and "not ok - " lines that another program wrote to
# file $1, as if they were checks of this script.
contar_lineas() {
    local linea
    while IFS= read -r linea; do
        case "$linea" in
        "not ok - "*) fallidas=$((fallidas + 1)); CONSERVAR=1 ;;
        "ok - "*) pasadas=$((pasadas + 1)) ;;
        esac
    done <"$1"
}

# The closing line, "N passed, N failed"; succeeds when nothing failed.
cerrar_cuenta() {
    echo "$pasadas passed, $fallidas failed"
    [[ "$fallidas" -eq 0 ]]
}

# A failed check $* that leaves nothing else to try: closes the count and
# ends the script with code 1.
abortar() {
    no_ok "$*"
    cerrar_cuenta || true
    exit 1
}

# ------------------------------------------------------------- waiting

# Microseconds on the system clock, from bash itself (no process started).
microsegundos() { local t=${EPOCHREALTIME//[.,]/}; echo $((10#$t)); }

# Runs a command until it succeeds, at most $1 seconds of real time (a
# command that takes its time itself does not stretch that), pausing
# 1/ESPERAR_POR_SEGUNDO s between tries. The command runs at least once.
# It returns as soon as the command succeeds, so a deadline costs nothing
# when things go right: give it what a machine busy building may need
# (where a program, the X server and each screenshot wait their turn for a
# processor), not what an idle one takes.
esperar() {
    local fin paso
    fin=$(($(microsegundos) + $1 * 1000000))
    printf -v paso '0.%03d' $((1000 / ESPERAR_POR_SEGUNDO))
    shift
    while true; do
        "$@" && return 0
        (($(microsegundos) < fin)) || return 1
        sleep "$paso"
    done
}

# The last three lines of file $1, on one line.
ultimas_lineas() { tail -n3 "$1" 2>/dev/null | tr '\n' ' '; }

# ----------------------------------------------------------- processes

# Notes process $1 as started by this script, to be ended at exit.
anotar_proceso() { _PROCESOS+=("$1"); }

# True while process $1 runs: one that has ended but not been waited for is
# a zombie, and not running.
proceso_vivo() {
    [[ -n "$1" ]] && kill -0 "$1" 2>/dev/null \
        && [[ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]]
}

# Ends the processes $@ in that order, then waits for those of them that are
# children of this shell. Empty ids are skipped.
terminar_procesos() {
    local pid
    for pid in "$@"; do
        if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    done
    for pid in "$@"; do
        if [[ -n "$pid" ]]; then wait "$pid" 2>/dev/null || true; fi
    done
}

# Ends every noted process, the last started first.
terminar_anotados() {
    local i pids=()
    for ((i = ${#_PROCESOS[@]} - 1; i >= 0; i--)); do pids+=("${_PROCESOS[i]}"); done
    terminar_procesos "${pids[@]}"
    _PROCESOS=()
}

# ------------------------------------------------- the temporary directory

# Makes the private directory TMP, named after $1, for the script's files
# and logs; $2 says what it holds, for the line that names it when it is kept.
crear_temporal() {
    TMP="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")"
    chmod 700 "$TMP"
    _CONTENIDO_TEMPORAL="${2:-logs}"
}

# Removes $TMP, or names it ("# ... kept in ...") when CONSERVAR is 1.
conservar_o_borrar() {
    [[ -n "$TMP" && -d "$TMP" ]] || return 0
    if [[ "$CONSERVAR" -eq 1 ]]; then
        echo "# $_CONTENIDO_TEMPORAL kept in $TMP"
    else
        rm -rf "$TMP"
    fi
}

# Adds function $1 to what runs at exit, before the noted processes end.
al_salir() { _AL_SALIR+=("$1"); }

# What every script does at exit: the functions given to al_salir, then the
# noted processes ended, then the temporary directory removed or kept. An
# interrupted run (a test's timeout) keeps its files.
_limpiar() {
    local funcion
    for funcion in "${_AL_SALIR[@]}"; do "$funcion" || true; done
    terminar_anotados
    conservar_o_borrar
}
limpiar_al_salir() {
    trap _limpiar EXIT
    trap 'CONSERVAR=1; exit 130' INT TERM
}
