#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks what lands there:
# the executable, the desktop file, the AppStream metainfo, the icons and the
# licence; that COPYING, the metainfo and the Windows version resource name
# the same licence; that the desktop entry starts the installed game: by
# its full path from a prefix of its own (one with a space in its name too),
# as plain "sodoku" from /usr and /usr/local (installed under DESTDIR); and
# that its StartupWMClass is the class of the window the installed game
# shows under X11 (read from the running game on a private Xvfb).
# Usage: instalacion.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SOURCE_DIR" >&2
    exit 2
fi
construccion=$1
fuentes=$2

# shellcheck source-path=SCRIPTDIR source=../scripts/lib/juego.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/juego.sh"
# shellcheck source-path=SCRIPTDIR source=../scripts/lib/instalado.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/instalado.sh"
id=$ID_SODOKU
lados=("${LADOS_DE_ICONO[@]}")

for programa in cmake desktop-file-validate appstreamcli od Xvfb xdotool xprop; do
    command -v "$programa" >/dev/null || abortar "$programa is not installed"
done

crear_temporal sodoku-instalacion
limpiar_al_salir
prefijo=$TMP/prefijo

# Installs the build into prefix $1, with the environment assignments $2...
# (DESTDIR=...), as check "cmake --install $3".
instalar() {
    local destino=$1 descripcion=$2
    shift 2
    comprobar "cmake --install $descripcion" env "$@" cmake --install "$construccion" --prefix "$destino"
}

instalar "$prefijo" "into a temporary prefix"
[ -d "$prefijo/bin" ] || abortar "no bin/ in the temporary prefix: nothing more to check"

# The executable.
binario=$prefijo/bin/sodoku
if [ -f "$binario" ] && [ -x "$binario" ]; then
    ok "bin/sodoku is an executable file"
else
    no_ok "bin/sodoku is an executable file"
fi

# Checks the installed desktop entry under $1 (its prefix, as installed,
# DESTDIR included): there, valid, and its Exec starts $2, said as $3.
comprobar_exec() {
    local escritorio=$1/share/applications/$id.desktop donde=${1#"$TMP"/} orden
    if [ ! -f "$escritorio" ]; then
        no_ok "share/applications/$id.desktop exists in $donde"
        return
    fi
    ok "share/applications/$id.desktop exists in $donde"
    comprobar "desktop-file-validate accepts $id.desktop in $donde" desktop-file-validate "$escritorio"
    orden=$(clave_escritorio "$escritorio" Exec)
    if [ "$(programa_de_exec "$orden")" = "$2" ]; then
        ok "Exec=${orden//"$TMP"/\$TMP} $3"
    else
        no_ok "Exec=$orden $3 (expected $2)"
    fi
}

# The desktop file: from a prefix of its own it names the executable by its
# full path, as no PATH knows that prefix.
comprobar_exec "$prefijo" "$binario" "names the installed executable by its full path"
escritorio=$prefijo/share/applications/$id.desktop
if [ -f "$escritorio" ]; then
    icono=$(clave_escritorio "$escritorio" Icon)
    if [ -n "$icono" ] && [ -f "$prefijo/share/icons/hicolor/48x48/apps/$icono.png" ]; then
        ok "Icon=$icono names the installed icon"
    else
        no_ok "Icon=$icono names the installed icon"
    fi
fi

# A prefix with a space in its name: the Exec value quotes the path.
espacio="$TMP/con espacio"
instalar "$espacio" "into a prefix with a space in its name"
comprobar_exec "$espacio" "$espacio/bin/sodoku" "names the installed executable in a prefix with a space"

# System prefixes, whose bin is on every PATH: the entry says just sodoku.
for sistema in /usr /usr/local; do
    instalar "$sistema" "into $sistema under DESTDIR" "DESTDIR=$TMP/raiz"
    comprobar_exec "$TMP/raiz$sistema" sodoku "in $sistema is the plain command name"
done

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

# The licence: COPYING is the GNU GPL version 3, and the metainfo, the
# Windows version resource and the installed copy agree with it.
copying=$fuentes/COPYING
familia=""
if [ -f "$copying" ] && head -n 3 "$copying" | grep -q 'GNU GENERAL PUBLIC LICENSE' \
    && head -n 3 "$copying" | grep -q 'Version 3, 29 June 2007'; then
    ok "COPYING is the text of the GNU GPL version 3"
    familia=GPL-3.0
else
    no_ok "COPYING is the text of the GNU GPL version 3"
fi
licencia=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$fuentes/resources/$id.metainfo.xml")
if [ -n "$familia" ] && { [ "$licencia" = "$familia-or-later" ] || [ "$licencia" = "$familia-only" ]; }; then
    ok "the metainfo's project_license $licencia is the licence of COPYING"
else
    no_ok "the metainfo's project_license '$licencia' is the licence of COPYING"
fi
recurso=$construccion/sodoku.rc
if [ -n "$licencia" ] && grep -q "VALUE \"LegalCopyright\", *\".*$licencia" "$recurso" 2>/dev/null; then
    ok "the Windows version resource's LegalCopyright names $licencia"
else
    no_ok "the Windows version resource's LegalCopyright ($recurso) names '$licencia'"
fi
instalada=$(find "$prefijo/share/doc" -name COPYING -type f 2>/dev/null | head -n 1)
if [ -n "$instalada" ]; then
    comprobar "${instalada#"$prefijo"/} is COPYING" cmp "$copying" "$instalada"
else
    no_ok "COPYING is installed under share/doc"
fi

# The icons: a PNG of the size its folder names, the same file as in the sources.
for lado in "${lados[@]}"; do
    carpeta=${lado}x${lado}
    png=$prefijo/share/icons/hicolor/$carpeta/apps/sodoku.png
    if [ ! -f "$png" ]; then
        no_ok "share/icons/hicolor/$carpeta/apps/sodoku.png exists"
        continue
    fi
    ok "share/icons/hicolor/$carpeta/apps/sodoku.png exists"
    tamano=$(tamano_png "$png") || tamano=""
    if [ -z "$tamano" ]; then
        no_ok "$carpeta/apps/sodoku.png is a PNG file"
    elif [ "$tamano" = "$lado $lado" ]; then
        ok "$carpeta/apps/sodoku.png is ${tamano/ / x }"
    else
        no_ok "$carpeta/apps/sodoku.png is ${tamano/ / x }, not $carpeta"
    fi
    comprobar "$carpeta/apps/sodoku.png is resources/iconos/$carpeta/sodoku.png" \
        cmp "$fuentes/resources/iconos/$carpeta/sodoku.png" "$png"
done

# The window class: a dock (GNOME Shell's, KDE's) ties a running X11 window
# to its launcher by the entry's StartupWMClass, which must be the class
# part of the window's WM_CLASS (the second string; GNOME tries the instance,
# the first, only after it).
if [ -f "$escritorio" ]; then
    clase=$(clave_escritorio "$escritorio" StartupWMClass)
    SODOKU=$binario
    arrancar_escritorio
    if arrancar_juego clase; then
        wm_class=$(xprop -id "$WID" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS([A-Z_]*) = //p')
        clase_x=$(awk -F'"' '{ print $4 }' <<<"$wm_class")
        if [ -n "$clase" ] && [ "$clase" = "$clase_x" ]; then
            ok "StartupWMClass=$clase is the class of the installed game's X11 window (WM_CLASS $wm_class)"
        else
            no_ok "StartupWMClass='$clase' is the class of the installed game's X11 window (WM_CLASS $wm_class)"
        fi
    else
        no_ok "the installed game shows its window on Xvfb, for its WM_CLASS ($MOTIVO)"
    fi
    parar_juego
fi

cerrar_cuenta
