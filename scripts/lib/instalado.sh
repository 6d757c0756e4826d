# shellcheck shell=bash
# instalado.sh - reading what an installation of the game put on disk: the
# desktop entry's keys and the program its Exec line starts, the size of a
# PNG icon. Shared by tests/instalacion.sh (cmake --install into prefixes)
# and scripts/maquina_nueva.sh (the Debian package in a fresh root).
#
# Sourced, not run; needs only bash, awk and od.

# shellcheck disable=SC2034 # read by the scripts
[[ -z "${_SODOKU_LIB_INSTALADO:-}" ]] || return 0
_SODOKU_LIB_INSTALADO=1

# The AppStream id; the desktop entry and the metainfo are named after it.
# Must agree with SODOKU_ID in cmake/Instalacion.cmake.
ID_SODOKU=io.github.sodoku.Sodoku
# The sizes of the installed icons, share/icons/hicolor/NxN/apps/sodoku.png.
LADOS_DE_ICONO=(16 32 48 64 128 256)

# Value of key $2 in the [Desktop Entry] group of desktop file $1.
clave_escritorio() {
    awk -F= -v clave="$2" '
        /^\[/ { grupo = $0; next }
        grupo == "[Desktop Entry]" && $1 == clave { sub(/^[^=]*=/, ""); print; exit }
    ' "$1"
}

# The program an Exec value $1 starts: its first argument, with the escapes
# of a string value, the %% of a literal % and the double quotes undone.
programa_de_exec() {
    local valor=$1 texto="" programa="" c i comillas=0
    for ((i = 0; i < ${#valor}; i++)); do
        c=${valor:i:1}
        if [ "$c" = "\\" ] && [ $((i + 1)) -lt ${#valor} ]; then
            i=$((i + 1))
            case "${valor:i:1}" in
            s) c=' ' ;; n) c=$'\n' ;; t) c=$'\t' ;; r) c=$'\r' ;; *) c=${valor:i:1} ;;
            esac
        fi
        texto+=$c
    done
    texto=${texto//%%/%}
    for ((i = 0; i < ${#texto}; i++)); do
        c=${texto:i:1}
        if [ "$comillas" -eq 1 ]; then
            if [ "$c" = '"' ]; then
                break
            elif [ "$c" = "\\" ]; then
                i=$((i + 1))
                c=${texto:i:1}
            fi
        elif [ "$c" = '"' ] && [ "$i" -eq 0 ]; then
            comillas=1
            continue
        elif [ "$c" = ' ' ]; then
            break
        fi
        programa+=$c
    done
    printf '%s\n' "$programa"
}

# Reads four big-endian bytes at offset $2 of file $1 as a number; -1 when
# the file is shorter.
entero_be() {
    local b
    read -r -a b < <(od -An -tu1 -j "$2" -N4 "$1") || true
    [ ${#b[@]} -eq 4 ] || { echo -1; return; }
    echo $(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
}

# Prints "WIDTH HEIGHT" of PNG file $1; fails when it is not a PNG file.
tamano_png() {
    # Signature (8 bytes), then the IHDR chunk: length, type, width, height.
    [ "$(od -An -tx1 -N16 "$1" | tr -d ' \n')" = "89504e470d0a1a0a0000000d49484452" ] || return 1
    echo "$(entero_be "$1" 16) $(entero_be "$1" 20)"
}
