# shellcheck shell=bash
# windows.sh - the Windows build under Wine: a private Wine prefix, the
# environment a Windows build of the game needs there, paths as Windows sees
# them, and the DLLs a Windows program imports.
#
# Sourced, not run: scripts/windows.sh, tests/bajo_wine.sh and the Wine tests
# use it. Needs wine64 and the MinGW-w64 binutils (the windows section of
# scripts/dependencias.sh).

# shellcheck disable=SC2034 # MOTIVO is read by the callers
[[ -z "${_SODOKU_LIB_WINDOWS:-}" ]] || return 0
_SODOKU_LIB_WINDOWS=1

WINE="${WINE:-wine}"
OBJDUMP_WINDOWS="${OBJDUMP_WINDOWS:-x86_64-w64-mingw32-objdump}"
TRIPLETE_WINDOWS=x86_64-w64-mingw32

# Path $1 as a Windows program sees it under Wine: drive Z: is the root of
# the Unix file system.
ruta_windows() {
    local ruta="$1"
    [[ "$ruta" == /* ]] || ruta="$PWD/$ruta"
    echo "Z:${ruta//\//\\}"
}

# The folders of MinGW's own run-time DLLs (libstdc++, libgcc, winpthread),
# one a line.
carpetas_de_mingw() {
    local dll
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        dirname "$(readlink -f "$("$TRIPLETE_WINDOWS-g++-posix" -print-file-name="$dll")")"
    done | awk '!visto[$0]++'
}

# Prepares the environment for Windows programs in Wine prefix $1 (made by
# crear_prefijo_wine): quiet Wine, no offer to download Mono or Gecko (the
# game uses neither .NET nor HTML), no menu entries or file associations
# written into the real desktop, and the Unix folders $2... searched for DLLs
# (WINEPATH), in that order.
preparar_wine() {
    local prefijo="$1" carpeta ruta=""
    shift
    export WINEPREFIX="$prefijo"
    export WINEARCH=win64
    export WINEDEBUG="${WINEDEBUG:--all}"
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
    for carpeta in "$@"; do ruta+="${ruta:+;}$(ruta_windows "$carpeta")"; done
    if [[ -n "$ruta" ]]; then export WINEPATH="$ruta"; else unset WINEPATH; fi
}

# Makes the Wine prefix of preparar_wine if it is not there yet, without a
# display, and waits for Wine to finish setting it up. Several programs
# starting at once make it once (a lock beside the prefix).
crear_prefijo_wine() {
    [[ -f "$WINEPREFIX/system.reg" ]] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
            env -u DISPLAY -u WAYLAND_DISPLAY "$WINE" wineboot --init >"$WINEPREFIX.log" 2>&1
            wineserver -w
        fi
    ) 9>"$WINEPREFIX.lock"
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        MOTIVO="Wine did not make the prefix $WINEPREFIX ($(tail -n3 "$WINEPREFIX.log" 2>/dev/null | tr '\n' ' '))"
        return 1
    fi
}

# Ends the Wine server of the prefix (and with it every program still running
# in it), and waits for it.
terminar_wine() {
    [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]] || return 0
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# Wine hands a Windows program no variable whose name begins with QT_; it
# passes WINEQT_NAME on as QT_NAME instead. Exports WINEQT_NAME for every
# QT_NAME of this shell.
pasar_variables_qt() {
    local nombre
    for nombre in $(compgen -e); do
        [[ "$nombre" != QT_* ]] || export "WINE$nombre=${!nombre}"
    done
}

# Names of the DLLs that the Windows program or DLL $1 imports, one a line,
# in lower case, from its import tables (objdump -p).
dlls_importadas() {
    "$OBJDUMP_WINDOWS" -p "$1" | awk '/DLL Name:/ { print tolower($3) }' | sort -u
}

# Copies into folder $1 the DLLs that the programs and DLLs $3... import,
# and the DLLs those import in turn, as long as they are found in the
# folders of list $2 (separated by ":"); DLLs found nowhere there belong to
# Windows itself and stay out. Prints the copied names, one a line.
copiar_dlls_importadas() {
    local destino="$1" carpetas pendientes=() vistos=" " archivo dll carpeta encontrada
    IFS=: read -r -a carpetas <<<"$2"
    shift 2
    pendientes=("$@")
    while ((${#pendientes[@]} > 0)); do
        archivo="${pendientes[0]}"
        pendientes=("${pendientes[@]:1}")
        while IFS= read -r dll; do
            [[ "$vistos" != *" $dll "* ]] || continue
            vistos+="$dll "
            encontrada=""
            for carpeta in "${carpetas[@]}"; do
                encontrada="$(find "$carpeta" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)"
                [[ -z "$encontrada" ]] || break
            done
            [[ -n "$encontrada" ]] || continue
            cp "$encontrada" "$destino/"
            basename "$encontrada"
            pendientes+=("$encontrada")
        done < <(dlls_importadas "$archivo")
    done
}
