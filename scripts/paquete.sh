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
# platform and makes the binary package sodoku_VERSION_ARCH.deb. Then
# lintian looks at the result: no error, no warning and no informational tag
# may remain. What the package installs (its files, its manual pages as man
# shows them, its tie to the Qt Wayland it was built with) is checked once it
# is installed, by its own test in debian/tests (tests/real/test_instalacion.py),
# which scripts/maquina_nueva.sh runs with autopkgtest. An informational tag that is right for this game would be
# overridden with its reason in debian/sodoku.lintian-overrides; there is no
# such file, as Debian 12's lintian (2.116) reports no tag for the package.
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
