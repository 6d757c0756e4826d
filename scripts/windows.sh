#!/usr/bin/env bash
# windows.sh - builds Sodoku for 64-bit Windows on Debian 12, tests it under
# Wine and makes what a Windows player downloads:
#
#   dist/Sodoku-VERSION-win64.zip     the program with the DLLs it needs
#   dist/Sodoku-VERSION-setup.exe     the installer (NSIS, per user)
#
# Steps: the cross tools from the windows section of scripts/dependencias.sh;
# Debian's own sources of qtbase and libjpeg-turbo, the versions of the host
# Qt and libjpeg, through apt-get source with a private sources list and
# state (the machine's apt configuration is left alone); a minimal Qt for
# Windows and a static libjpeg built with MinGW-w64 once, kept in the cache
# (~/.cache/sodoku, or $SODOKU_CACHE) under a key made of the source version,
# the compiler version and the configure options; the game and its tests
# cross-built in build-windows/ with cmake/mingw-w64-x86_64.cmake; the tests
# under Wine through CTest (unit, widget and the real window); the packages,
# checked by tests/real/test_paquetes_windows.py (pytest, its tests marked
# wine): the executable's subsystem, icon, manifest and version, the zip's
# program from a fresh Wine prefix (and its Spanish box without the platform
# plugin), the installer's silent install and uninstall, and both refusing
# to touch the files of a running game.
#
# SODOKU_OBRA_WINDOWS and SODOKU_DIST name other folders for the build and
# the packages than build-windows/ and dist/.
#
# In CI (.ci/run exports SODOKU_CI_INICIO, the start in seconds since the
# epoch) a missing Qt for Windows is built only if the estimate of its build
# fits in what is left of CI's 90 minutes; otherwise the script says in one
# line that the Windows stage was skipped and why, and succeeds.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=lib/windows.sh
source "$raiz/scripts/lib/windows.sh"

CACHE="${SODOKU_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sodoku}"
OBRA="${SODOKU_OBRA_WINDOWS:-$raiz/build-windows}"
DIST="${SODOKU_DIST:-$raiz/dist}"
TOOLCHAIN="$raiz/cmake/mingw-w64-x86_64.cmake"
HILOS="$(nproc)"
inicio=$(date +%s)

# CI's whole budget and the measured cost of this stage, in minutes
# (docs/windows.md has the figures and their machine): building Qt costs
# some 105 core-minutes, shared by the cores here; with Qt in the cache the
# whole stage takes about 5 min in a fresh clone, 15 allowed for a busy one.
MINUTOS_CI=90
MINUTOS_NUCLEO_QT="${SODOKU_MINUTOS_NUCLEO_QT:-105}"
MINUTOS_ETAPA_CON_CACHE=15

paso() { echo "== windows.sh: $* [$(($(date +%s) - inicio)) s]"; }
fallar() { echo "windows.sh: error: $*" >&2; exit 1; }

# Runs a command with its output in log $1; on failure shows the log's end.
registrado() {
    local registro="$1"
    shift
    if ! "$@" >"$registro" 2>&1; then
        tail -n 40 "$registro" >&2
        fallar "$* failed; the whole log is $registro"
    fi
}

# ------------------------------------------------------------ the tools

paso "Debian packages"
bash "$raiz/scripts/dependencias.sh" principal windows

# Qt for Windows is built from the source of the host Qt, whose moc, rcc and
# uic serve the cross build; libjpeg from the source of the host's libjpeg.
VERSION_QT="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
VERSION_JPEG="$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)"
VERSION_GCC="$("$TRIPLETE_WINDOWS-g++-posix" -dumpversion)"

# ----------------------------------------------------- Debian's sources

APT_PROPIO="$CACHE/fuentes/apt"

# apt-get with a sources list of its own (deb-src lines for the Debian
# release of this machine) and its own lists and caches under the cache.
apt_propio() {
    local opciones=(
        -o "Dir::Etc::SourceList=$APT_PROPIO/sources.list"
        -o "Dir::Etc::SourceParts=$APT_PROPIO/sources.list.d"
        -o "Dir::Etc::PreferencesParts=$APT_PROPIO/preferences.d"
        -o "Dir::State=$APT_PROPIO/estado" -o "Dir::State::Lists=$APT_PROPIO/listas"
        -o "Dir::Cache=$APT_PROPIO/cache" -o "Dir::Cache::Archives=$APT_PROPIO/cache/archivos")
    [[ "$(id -u)" -ne 0 ]] || opciones+=(-o APT::Sandbox::User=root)
    apt-get "${opciones[@]}" "$@"
}

preparar_apt_propio() {
    [[ ! -f "$APT_PROPIO/listo" ]] || return 0
    local version
    version="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    mkdir -p "$APT_PROPIO"/{sources.list.d,preferences.d,estado,listas/partial,cache/archivos/partial}
    local firma="[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]"
    cat >"$APT_PROPIO/sources.list" <<EOF
deb-src $firma http://deb.debian.org/debian $version main
deb-src $firma http://deb.debian.org/debian $version-updates main
deb-src $firma http://deb.debian.org/debian-security $version-security main
EOF
    registrado "$APT_PROPIO/update.log" apt_propio update
    touch "$APT_PROPIO/listo"
}

# Unpacks Debian's source package $1 at version $2 (with Debian's patches)
# into a folder of the cache, once, and prints that folder.
fuente_debian() {
    local paquete="$1" version="$2" carpeta
    carpeta="$CACHE/fuentes/${paquete}_${version#*:}"
    if [[ ! -f "$carpeta/listo" ]]; then
        preparar_apt_propio
        rm -rf "$carpeta"
        mkdir -p "$carpeta"
        (cd "$carpeta" && registrado "$carpeta/apt-get-source.log" apt_propio source "$paquete=$version")
        touch "$carpeta/listo"
    fi
    find "$carpeta" -mindepth 1 -maxdepth 1 -type d -name "$paquete-*" -print -quit
}

# A key of twelve hex digits for the lines $@.
clave() { printf '%s\n' "$@" | sha256sum | cut -c1-12; }

# ------------------------------------------------------- Qt for Windows

# What the game needs of qtbase and no more: Widgets, Gui, Core and Test,
# the windows and offscreen platforms, the windows style, PNG and JPEG.
# Debian's "+dfsg" source lacks 3rdparty/wintab, hence no tablet events;
# the offscreen platform needs Qt's own FreeType on Windows; and in 6.4.2
# the windows platform plugin does not link without DirectWrite 3 unless
# Direct2D is built, so DirectWrite 3 is left out with it.
OPCIONES_QT=(-release -shared -nomake examples -nomake tests -no-opengl -no-dbus -no-icu
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-tabletevent -no-direct2d -no-feature-directwrite3
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz -qt-doubleconversion)
QT="$CACHE/qt-windows-$VERSION_QT-$(clave "$VERSION_QT" "$VERSION_GCC" "${OPCIONES_QT[@]}")"

# The minutes a Qt build is expected to take here: its core-minutes shared
# by the cores.
minutos_qt_estimados() { echo $(((MINUTOS_NUCLEO_QT + HILOS - 1) / HILOS)); }

# In CI, whether a Qt build and the rest of the stage fit in what is left of
# CI's budget; prints the reason when they do not.
cabe_en_ci() {
    [[ -n "${SODOKU_CI_INICIO:-}" ]] || return 0
    local usados quedan necesarios
    usados=$((($(date +%s) - SODOKU_CI_INICIO) / 60))
    quedan=$((MINUTOS_CI - usados))
    necesarios=$(($(minutos_qt_estimados) + MINUTOS_ETAPA_CON_CACHE))
    ((necesarios > quedan)) || return 0
    echo "the Qt for Windows cache ($QT) is absent; building it and running the stage takes about $necesarios min on $HILOS cores, and $quedan of CI's $MINUTOS_CI min are left"
    return 1
}

# Licences that travel with Qt's DLLs: its LGPL-3 and Debian's record of
# the licences of qtbase and the third-party code built into it.
copiar_licencias_qt() {
    mkdir -p "$QT/licencias"
    cp "$1/LICENSES/LGPL-3.0-only.txt" "$QT/licencias/Qt-LGPL-3.0.txt"
    cp "$1/debian/copyright" "$QT/licencias/Qt-copyright.txt"
}

construir_qt() {
    local fuente obra comienzo
    fuente="$(fuente_debian qt6-base "$VERSION_QT")"
    obra="$CACHE/obra/$(basename "$QT")"
    mkdir -p "$obra"
    cp "$TOOLCHAIN" "$obra/toolchain.cmake"
    comienzo=$(date +%s)
    paso "building Qt $VERSION_QT for Windows into $QT (about $(minutos_qt_estimados) min; log in $obra/construccion.log)"
    (cd "$obra" && registrado "$obra/configure.log" "$fuente/configure" -prefix "$QT" -qt-host-path /usr \
        "${OPCIONES_QT[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$obra/toolchain.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    registrado "$obra/construccion.log" cmake --build "$obra" --parallel "$HILOS"
    registrado "$obra/instalacion.log" cmake --install "$obra"
    copiar_licencias_qt "$fuente"
    echo "$(($(date +%s) - comienzo))" >"$QT/.completo"
    paso "Qt for Windows built in $(($(date +%s) - comienzo)) s"
    rm -rf "$obra"
}

paso "Qt for Windows"
if [[ ! -f "$QT/.completo" ]]; then
    if ! motivo="$(cabe_en_ci)"; then
        echo "windows.sh: Windows stage skipped: $motivo"
        exit 0
    fi
    construir_qt
fi
# Qt's own Spanish texts (Debian's qt6-translations-l10n, the same version),
# where Qt for Windows looks for them: the tests find them there, and the
# packages take them along.
mkdir -p "$QT/translations"
cp -u /usr/share/qt6/translations/qtbase_es.qm "$QT/translations/"

# ------------------------------------------------------------ libjpeg

OPCIONES_JPEG=(-DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
    -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF)
JPEG="$CACHE/libjpeg-windows-${VERSION_JPEG#*:}-$(clave "$VERSION_JPEG" "$VERSION_GCC" "${OPCIONES_JPEG[@]}")"

paso "libjpeg for Windows"
if [[ ! -f "$JPEG/.completo" ]]; then
    fuente="$(fuente_debian libjpeg-turbo "$VERSION_JPEG")"
    obra="$CACHE/obra/$(basename "$JPEG")"
    rm -rf "$obra"
    mkdir -p "$obra"
    registrado "$obra/configure.log" cmake -S "$fuente" -B "$obra" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_INSTALL_PREFIX="$JPEG" "${OPCIONES_JPEG[@]}"
    registrado "$obra/construccion.log" cmake --build "$obra" --parallel "$HILOS"
    registrado "$obra/instalacion.log" cmake --install "$obra"
    mkdir -p "$JPEG/licencias"
    cp "$fuente/LICENSE.md" "$JPEG/licencias/libjpeg-turbo-LICENSE.md"
    cp "$fuente/README.ijg" "$JPEG/licencias/libjpeg-turbo-README.ijg"
    touch "$JPEG/.completo"
    rm -rf "$obra"
fi

# ------------------------------------------------------- the game

# The DLLs of the build: Qt's, then MinGW's own run-time.
CARPETAS_DLL="$QT/bin:$(carpetas_de_mingw | paste -sd:)"
PREFIJO_PRUEBAS="$OBRA/wine"

paso "cross-building the game and its tests in $OBRA"
mkdir -p "$OBRA"
registrado "$OBRA/configure-sodoku.log" cmake -S "$raiz" -B "$OBRA" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DCMAKE_PREFIX_PATH="$QT;$JPEG" -DCMAKE_FIND_ROOT_PATH="$QT;$JPEG" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="bash;$raiz/tests/bajo_wine.sh;$PREFIJO_PRUEBAS;$CARPETAS_DLL"
cmake --build "$OBRA" --parallel "$HILOS"

paso "tests under Wine"
# Made before the tests start (tests/bajo_wine.sh would make them on first
# use): the prefix of the offscreen programs and that of the real windows.
for prefijo in "$PREFIJO_PRUEBAS" "$PREFIJO_PRUEBAS-ventanas"; do
    preparar_wine "$prefijo"
    crear_prefijo_wine || fallar "$MOTIVO"
done
# The long soak tests stay on Linux: they check the game's own logic, which
# is the same code here.
(cd "$OBRA" && ctest --output-on-failure --timeout 600 --parallel "$HILOS" -LE soak)
for prefijo in "$PREFIJO_PRUEBAS" "$PREFIJO_PRUEBAS-ventanas"; do
    preparar_wine "$prefijo"
    terminar_wine
done

# ---------------------------------------------------------- packages

VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$OBRA/CMakeCache.txt")"
PAQUETE="$OBRA/paquete/Sodoku"
paso "the packages of Sodoku $VERSION"
rm -rf "$OBRA/paquete"
mkdir -p "$PAQUETE/plugins/platforms" "$PAQUETE/plugins/styles" "$PAQUETE/translations" "$PAQUETE/licencias"
programa="$(find "$OBRA" -maxdepth 2 -name sodoku.exe ! -path "$OBRA/paquete/*" -print -quit)"
[[ -n "$programa" ]] || fallar "no sodoku.exe in $OBRA"
cp "$programa" "$PAQUETE/"
x86_64-w64-mingw32-strip "$PAQUETE/sodoku.exe"
# The plugins Qt loads for the game: the platform and the native style.
cp "$QT/plugins/platforms/qwindows.dll" "$PAQUETE/plugins/platforms/"
cp "$QT/plugins/styles/qwindowsvistastyle.dll" "$PAQUETE/plugins/styles/"
# Every DLL that these import, and those that import, found by walking
# their import tables: Qt's and MinGW's; Windows' own stay out.
copiar_dlls_importadas "$PAQUETE" "$CARPETAS_DLL" "$PAQUETE/sodoku.exe" \
    "$PAQUETE/plugins/platforms/qwindows.dll" "$PAQUETE/plugins/styles/qwindowsvistastyle.dll" >"$OBRA/paquete/dlls.txt"
cp "$QT/translations/qtbase_es.qm" "$PAQUETE/translations/"
# Qt finds its plugins and translations beside the program.
printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' >"$PAQUETE/qt.conf"
# The game's GPL-3, the LGPL-3 of Qt (a set of extra permissions on top of
# the GPL-3) and the notices of the code built into Qt and libjpeg.
sed 's/$/\r/' "$raiz/COPYING" >"$PAQUETE/COPYING.txt"
for licencia in "$QT"/licencias/* "$JPEG"/licencias/*; do
    sed 's/$/\r/' "$licencia" >"$PAQUETE/licencias/$(basename "$licencia")"
done
for dll in "$PAQUETE"/*.dll; do x86_64-w64-mingw32-strip --strip-unneeded "$dll"; done

mkdir -p "$DIST"
ZIP="$DIST/Sodoku-$VERSION-win64.zip"
INSTALADOR="$DIST/Sodoku-$VERSION-setup.exe"
rm -f "$ZIP" "$INSTALADOR"
(cd "$OBRA/paquete" && zip -q -r -X "$ZIP" Sodoku)

# The installer installs exactly the files of the folder and its uninstaller
# removes exactly those, then their folders: the lists are written here,
# from the folder.
(
    cd "$PAQUETE"
    find . -mindepth 1 -type d | sort | sed 's|^\./||; s|/|\\|g' | while IFS= read -r carpeta; do
        echo "CreateDirectory \"\$INSTDIR\\$carpeta\""
    done
    find . -type f | sort | sed 's|^\./||' | while IFS= read -r archivo; do
        echo "File \"/oname=${archivo//\//\\}\" \"$PAQUETE/$archivo\""
    done
) >"$OBRA/paquete/archivos.nsh"
# The same files, to remove (borrar.nsh, on descriptor 3) and to check
# before anything is changed (comprobar.nsh).
(
    cd "$PAQUETE"
    find . -type f | sort | sed 's|^\./||; s|/|\\|g' | while IFS= read -r archivo; do
        echo "Delete \"\$INSTDIR\\$archivo\"" >&3
        echo "!insertmacro LIBRE \"\$INSTDIR\\$archivo\""
    done
) >"$OBRA/paquete/comprobar.nsh" 3>"$OBRA/paquete/borrar.nsh"
(
    cd "$PAQUETE"
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g' | while IFS= read -r carpeta; do
        echo "RMDir \"\$INSTDIR\\$carpeta\""
    done
) >"$OBRA/paquete/carpetas.nsh"
TAMANO_KB="$(du -sk "$PAQUETE" | cut -f1)"
(cd "$PAQUETE" && registrado "$OBRA/paquete/makensis.log" makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$VERSION" -DVERSION_WINDOWS="$VERSION.0" -DTAMANO_KB="$TAMANO_KB" \
    -DARCHIVOS="$OBRA/paquete/archivos.nsh" -DBORRAR="$OBRA/paquete/borrar.nsh" \
    -DCARPETAS="$OBRA/paquete/carpetas.nsh" -DCOMPROBAR="$OBRA/paquete/comprobar.nsh" -DICONO="$OBRA/sodoku.ico" -DLICENCIA="$PAQUETE/COPYING.txt" -DSALIDA="$INSTALADOR" \
    "$raiz/resources/instalador.nsi")

paso "checking the packages under Wine"
# The tests' own Windows program: it reads window styles and holds a file
# open as another program would (tests/ayudante_win32.c).
AYUDANTE="$OBRA/paquete/ayudante_win32.exe"
registrado "$OBRA/paquete/ayudante.log" "$TRIPLETE_WINDOWS-gcc-posix" -municode -O2 -Wall -Wextra -Werror \
    -o "$AYUDANTE" "$raiz/tests/ayudante_win32.c"
AYUDANTE_WIN32="$AYUDANTE" PAQUETE_ZIP="$ZIP" PAQUETE_INSTALADOR="$INSTALADOR" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -m pytest \
    -p no:cacheprovider -q -m wine "$raiz/tests/real/test_paquetes_windows.py" --sodoku "$PAQUETE/sodoku.exe" --fuentes "$raiz"

paso "done: $ZIP and $INSTALADOR"
ls -l "$ZIP" "$INSTALADOR"
