#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks what lands there:
# the executable, the desktop file, the AppStream metainfo and the icons.
# Usage: instalacion.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SOURCE_DIR" >&2
    exit 2
fi
construccion=$1
fuentes=$2

# Must agree with SODOKU_ID in cmake/Instalacion.cmake.
id=io.github.sodoku.Sodoku
lados=(16 32 48 64 128 256)

# shellcheck source-path=SCRIPTDIR source=../scripts/lib/comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/comun.sh"
terminar() {
    cerrar_cuenta && exit 0
    exit 1
}

for programa in cmake desktop-file-validate appstreamcli od; do
    if ! command -v "$programa" >/dev/null; then
        no_ok "$programa is not installed"
        terminar
    fi
done

prefijo=$(mktemp -d "${TMPDIR:-/tmp}/sodoku-instalacion.XXXXXX")
trap 'rm -rf "$prefijo"' EXIT

if salida=$(cmake --install "$construccion" --prefix "$prefijo" 2>&1); then
    ok "cmake --install into a temporary prefix"
else
    no_ok "cmake --install into a temporary prefix"
    printf '%s\n' "$salida" | sed 's/^/#   /'
    terminar
fi

# The executable.
binario=$prefijo/bin/sodoku
if [ -f "$binario" ] && [ -x "$binario" ]; then
    ok "bin/sodoku is an executable file"
else
    no_ok "bin/sodoku is an executable file"
fi

# Value of KEY in the [Desktop Entry] group of a desktop file.
clave_escritorio() {
    awk -F= -v clave="$2" '
        /^\[/ { grupo = $0; next }
        grupo == "[Desktop Entry]" && $1 == clave { sub(/^[^=]*=/, ""); print; exit }
    ' "$1"
}

# The desktop file.
escritorio=$prefijo/share/applications/$id.desktop
if [ -f "$escritorio" ]; then
    ok "share/applications/$id.desktop exists"
    comprobar "desktop-file-validate accepts $id.desktop" desktop-file-validate "$escritorio"
    orden=$(clave_escritorio "$escritorio" Exec)
    orden=${orden%% *}
    if [ -n "$orden" ] && [ -x "$prefijo/bin/$orden" ]; then
        ok "Exec=$orden names the installed executable"
    else
        no_ok "Exec=$orden names the installed executable"
    fi
    icono=$(clave_escritorio "$escritorio" Icon)
    if [ -n "$icono" ] && [ -f "$prefijo/share/icons/hicolor/48x48/apps/$icono.png" ]; then
        ok "Icon=$icono names the installed icon"
    else
        no_ok "Icon=$icono names the installed icon"
    fi
else
    no_ok "share/applications/$id.desktop exists"
fi

# The AppStream metainfo.
metainfo=$prefijo/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
    ok "share/metainfo/$id.metainfo.xml exists"
    comprobar "appstreamcli validate accepts $id.metainfo.xml" \
        appstreamcli validate --no-net "$metainfo"
    if grep -q "<id>$id</id>" "$metainfo"; then
        ok "the metainfo id is $id, like its file name"
    else
        no_ok "the metainfo id is $id, like its file name"
    fi
    if grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"; then
        ok "the metainfo launchable names the installed desktop file"
    else
        no_ok "the metainfo launchable names the installed desktop file"
    fi
    # The whole tree: the launchable's desktop file, icons and the rest.
    comprobar "appstreamcli validate-tree accepts the installed prefix" \
        appstreamcli validate-tree --no-net "$prefijo"
else
    no_ok "share/metainfo/$id.metainfo.xml exists"
fi

# Reads four big-endian bytes at OFFSET of a file as a number.
entero_be() {
    local b
    read -r -a b < <(od -An -tu1 -j "$2" -N4 "$1") || true
    [ ${#b[@]} -eq 4 ] || { echo -1; return; }
    echo $(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
}

# The icons: a PNG of the size its folder names, the same file as in the sources.
for lado in "${lados[@]}"; do
    carpeta=${lado}x${lado}
    png=$prefijo/share/icons/hicolor/$carpeta/apps/sodoku.png
    if [ ! -f "$png" ]; then
        no_ok "share/icons/hicolor/$carpeta/apps/sodoku.png exists"
        continue
    fi
    ok "share/icons/hicolor/$carpeta/apps/sodoku.png exists"
    # Signature (8 bytes), then the IHDR chunk: length, type, width, height.
    firma=$(od -An -tx1 -N16 "$png" | tr -d ' \n')
    ancho=$(entero_be "$png" 16)
    alto=$(entero_be "$png" 20)
    if [ "$firma" != "89504e470d0a1a0a0000000d49484452" ]; then
        no_ok "$carpeta/apps/sodoku.png is a PNG file"
    elif [ "$ancho" -eq "$lado" ] && [ "$alto" -eq "$lado" ]; then
        ok "$carpeta/apps/sodoku.png is $ancho x $alto"
    else
        no_ok "$carpeta/apps/sodoku.png is $ancho x $alto, not $carpeta"
    fi
    comprobar "$carpeta/apps/sodoku.png is resources/iconos/$carpeta/sodoku.png" \
        cmp "$fuentes/resources/iconos/$carpeta/sodoku.png" "$png"
done

terminar
