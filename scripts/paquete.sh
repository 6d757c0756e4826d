#!/usr/bin/env bash
# paquete.sh - builds the Debian package of the game and checks it with lintian.
#
# Usage: bash scripts/paquete.sh [OUTPUT_FOLDER]
#
# Installs what building needs from the one package list
# (scripts/dependencias.sh, its main and "paquete" sections), copies the
# tracked files of the working tree into a temporary folder, so that the
# build writes nothing into the checkout, and there runs
#
#   dpkg-buildpackage -us -uc -b
#
# which configures, builds, runs the unit and widget tests on Qt's offscreen
# platform and makes the binary package sodoku_VERSION_ARCH.deb. The
# package's Depends must take the Qt Wayland release the game was built
# with and not the next, and its Spanish manual page, shown by man at 40 to
# 100 columns, must split no word at a line's end. Then lintian looks at
# the result: no error, no warning and no informational tag
# may remain. An informational tag that is right for this game would be
# overridden with its reason in debian/sodoku.lintian-overrides; today
# lintian reports none, so there is no such file.
#
# The .deb, the .changes and .buildinfo files and the logs (build.log,
# lintian.log) go to OUTPUT_FOLDER, build-paquete/ at the top of the tree by
# default. Prints "ok - ..." or "not ok - ..." for each check and
# "N passed, N failed" last; exits non-zero if a check failed.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=lib/comun.sh
source "$raiz/scripts/lib/comun.sh"

if [[ $# -gt 1 || "${1:-}" == -* ]]; then
    echo "usage: $0 [OUTPUT_FOLDER]" >&2
    exit 2
fi
salida="${1:-$raiz/build-paquete}"
mkdir -p "$salida"
salida="$(cd "$salida" && pwd)"

crear_temporal sodoku-paquete "the copy of the sources and the build"
limpiar_al_salir

# ----------------------------------------------------- what it needs

if bash "$raiz/scripts/dependencias.sh" principal paquete >"$salida/dependencias.log" 2>&1; then
    ok "the build dependencies are installed from scripts/dependencias.sh"
else
    no_ok "the build dependencies are installed from scripts/dependencias.sh"
    tail -n 20 "$salida/dependencias.log" | sed 's/^/#   /'
    abortar "nothing to build with"
fi

# Every build dependency is in the one package list (debhelper-compat comes
# with debhelper), so a fresh machine gets it through dependencias.sh.
faltan=()
while read -r nombre; do
    [[ "$nombre" == debhelper-compat ]] && nombre=debhelper
    grep -v '^[[:space:]]*#' "$raiz/scripts/dependencias.sh" | grep -qE "(^|[[:space:](])$nombre([[:space:])]|$)" \
        || faltan+=("$nombre")
done < <(sed -n '/^Build-Depends:/,/^[^[:space:]]/p' "$raiz/debian/control" | sed 's/^Build-Depends://' \
    | grep -v '^[A-Z]' | tr ',' '\n' | awk 'NF { print $1 }')
if ((${#faltan[@]} == 0)); then
    ok "every Build-Depends of debian/control is in scripts/dependencias.sh"
else
    no_ok "Build-Depends not in scripts/dependencias.sh: ${faltan[*]}"
fi

# debian/copyright gives COPYING's licence, as the metainfo names it.
licencia=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' \
    "$raiz/resources/io.github.sodoku.Sodoku.metainfo.xml")
if cmp -s "$raiz/COPYING" /usr/share/common-licenses/GPL-3 && [[ "$licencia" == GPL-3.0-or-later ]] \
    && awk '/^Files: \*$/ { f = 1; next } f && /^License:/ { print $2; exit }' "$raiz/debian/copyright" \
    | grep -qx "$licencia"; then
    ok "debian/copyright gives the sources COPYING's licence, $licencia"
else
    no_ok "debian/copyright gives the sources COPYING's licence (the GNU GPL 3, $licencia in the metainfo)"
fi

# ------------------------------------------------------------ the build

# The working tree's files, as they are, that git tracks or would track:
# no build folders, nothing git ignores.
fuentes="$TMP/sodoku"
mkdir "$fuentes"
if git -C "$raiz" rev-parse --git-dir >/dev/null 2>&1; then
    # shellcheck disable=SC2016 # the inner shell expands them
    (cd "$raiz" && git ls-files -z --cached --others --exclude-standard | xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh \
        | tar --null -T - -cf -) | tar -xf - -C "$fuentes"
else
    tar -C "$raiz" --exclude='./build*' -cf - . | tar -xf - -C "$fuentes"
fi

inicio=$SECONDS
rc=0
(cd "$fuentes" && dpkg-buildpackage -us -uc -b -Jauto) >"$salida/build.log" 2>&1 || rc=$?
echo "# dpkg-buildpackage ended with code $rc after $((SECONDS - inicio)) s"
grep -E 'tests passed|tests failed' "$salida/build.log" | sed 's/^/#   /' || true
if [[ "$rc" -eq 0 ]]; then
    ok "dpkg-buildpackage -us -uc -b builds the package, the unit and widget tests passing"
else
    no_ok "dpkg-buildpackage -us -uc -b builds the package (code $rc)"
    tail -n 40 "$salida/build.log" | sed 's/^/#   /'
    abortar "no package to check"
fi

# What dpkg-buildpackage wrote beside the sources.
version="$(dpkg-parsechangelog -l "$raiz/debian/changelog" -S Version)"
arquitectura="$(dpkg --print-architecture)"
deb="sodoku_${version}_${arquitectura}.deb"
cambios="sodoku_${version}_${arquitectura}.changes"
# The debug symbols' package too, as the .changes file lists it.
rm -f "$salida"/sodoku[-_]*.deb "$salida"/sodoku_*.changes "$salida"/sodoku_*.buildinfo
for archivo in "$TMP"/sodoku[-_]*; do
    [[ -f "$archivo" ]] && cp "$archivo" "$salida/"
done
if [[ -f "$salida/$deb" && -f "$salida/$cambios" ]]; then
    ok "$deb made ($(du -k "$salida/$deb" | cut -f1) kB), in $salida"
else
    abortar "$deb and $cambios made"
fi

# ------------------------------------------------------- its contents

# The game's Wayland title bar builds on private classes of Qt's Wayland
# client, which change from one Qt release to the next: the package must
# take the Qt Wayland it was built with, rebuilt or not, and no other.
# Succeeds when version $1 of libqt6waylandclient6 meets every relation to
# it in Depends ($2), and one of them is an upper bound.
admite_qt_wayland() {
    local relacion operador version techo=0
    while read -r relacion; do
        [[ "$relacion" =~ ^libqt6waylandclient6\ \((\<\<|\<=|=|\>=|\>\>)\ ([^\)]+)\)$ ]] || continue
        version=${BASH_REMATCH[2]}
        case "${BASH_REMATCH[1]}" in
        '<<') operador=lt techo=1 ;; '<=') operador=le techo=1 ;; '=') operador=eq techo=1 ;;
        '>=') operador=ge ;; '>>') operador=gt ;;
        esac
        dpkg --compare-versions "$1" "$operador" "$version" || return 1
    done < <(tr ',' '\n' <<<"$2" | sed 's/^ *//; s/ *$//')
    ((techo == 1))
}
depende="$(dpkg-deb -f "$salida/$deb" Depends)"
construido="$(dpkg-query -W -f='${Version}' libqt6waylandclient6)"
aguas_arriba="$(dpkg-query -W -f='${source:Upstream-Version}' libqt6waylandclient6)"
siguiente="$(awk -F. -v OFS=. '{ $NF = $NF + 1; print }' <<<"${aguas_arriba%%[+~]*}")-1"
if admite_qt_wayland "$construido" "$depende" && admite_qt_wayland "$construido+b1" "$depende" \
    && ! admite_qt_wayland "$siguiente" "$depende"; then
    ok "Depends takes the Qt Wayland the game was built with ($construido, or a rebuild of it) and not the next ($siguiente): $(tr ',' '\n' <<<"$depende" | grep -o 'libqt6waylandclient6 ([^)]*)' | paste -sd,)"
else
    no_ok "Depends takes libqt6waylandclient6 $construido and its rebuilds, not $siguiente: $depende"
fi

# The Spanish manual page as man shows it, at several widths: its words
# broken by the English hyphenation patterns ("rel-lenadas") would end a
# line with groff's hyphen, U+2010; the Spanish page breaks lines only
# between words.
contenido="$TMP/contenido"
dpkg-deb -x "$salida/$deb" "$contenido"
espanola="$contenido/usr/share/man/es/man6/sodoku.6.gz"
if [[ -f "$espanola" ]]; then
    : >"$TMP/cortes"
    for ancho in 40 50 60 70 80 100; do
        MANWIDTH=$ancho LC_ALL=C.UTF-8 man -l "$espanola" 2>/dev/null \
            | LC_ALL=C grep $'\xe2\x80\x90$' | sed "s/^ */($ancho) /" >>"$TMP/cortes" || true
    done
    if [[ ! -s "$TMP/cortes" ]]; then
        ok "the Spanish manual page splits no word at the end of a line, 40 to 100 columns wide"
    else
        no_ok "the Spanish manual page splits words at line ends:"
        head -n 12 "$TMP/cortes" | sed 's/^/#   /'
    fi
else
    no_ok "the Spanish manual page is /usr/share/man/es/man6/sodoku.6.gz in the package"
fi

# ------------------------------------------------------------- lintian

# Informational tags shown, overridden ones too, so that the log tells
# what the overrides hide.
rc=0
lintian --info --display-info --show-overrides --tag-display-limit 0 "$salida/$cambios" \
    >"$salida/lintian.log" 2>&1 || rc=$?
etiquetas="$(grep -E '^[EWIX]: ' "$salida/lintian.log" || true)"
anuladas="$(grep -c '^O: ' "$salida/lintian.log" || true)"
if [[ "$rc" -eq 0 && -z "$etiquetas" ]]; then
    ok "lintian $(lintian --print-version): no error, no warning, no informational tag ($anuladas overridden with a reason)"
else
    no_ok "lintian $(lintian --print-version): no error, no warning, no informational tag (code $rc)"
    sed 's/^/#   /' "$salida/lintian.log"
fi

cerrar_cuenta
