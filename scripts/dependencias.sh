#!/usr/bin/env bash
# dependencias.sh - installs the Debian packages that building, playing,
# testing and benchmarking the game need, only those that are missing
# (through sudo when not run as root).
#
#   dependencias.sh [SECTION...]
#
# With no argument it installs the main section: building, playing and the
# Linux test suite. The other sections are installed only by the scripts that
# need them:
#   windows   the MinGW-w64 cross build, Wine and NSIS (scripts/windows.sh)
#   paquete   building and checking the Debian package (scripts/paquete.sh)
#   maquina   the fresh roots and Debian's package tests (scripts/maquina_nueva.sh)
#   banco     the other Sudoku game that bench/reposo.py and bench/arranque.py
#             measure the game against (GNOME Sudoku)
#
# This is the project's one package list: scripts/jugar.sh, scripts/probar.sh,
# scripts/capturas.sh, scripts/windows.sh, scripts/paquete.sh and
# scripts/maquina_nueva.sh's fresh machine all go through it. Every program a
# script, test or benchmark calls comes from a package named here, or from
# Debian's essential set (bash, coreutils with od, timeout and nproc,
# diffutils with cmp, grep, sed, tar, util-linux).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/paquetes.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/paquetes.sh"

principal=(
    # Building: the game, the tests, scripts/dibujar.sh's drawing program.
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libjpeg62-turbo-dev
    # The X keyboard extension, for key repeats the game can tell apart.
    libxcb-xkb-dev
    # The game's own title bar for Wayland builds on Qt's Wayland client.
    qt6-wayland-dev
    # Playing: Qt's platform plugins (xcb, offscreen, wayland), Qt's own
    # Spanish texts, the desktop's look on GTK desktops, and fonts: DejaVu,
    # Liberation 2, and Liberation Sans Narrow (only in fonts-liberation, not
    # in 2), the narrow face that stands in for the designed one.
    qt6-qpa-plugins qt6-wayland qt6-translations-l10n qt6-gtk-platformtheme
    fonts-dejavu-core fonts-liberation2 fonts-liberation
    # Real-window tests, scripts/capturas.sh and the benchmarks on their
    # desktop (bench/arranque.py, bench/reposo.py, bench/memoria_wayland.py):
    # a private X server, a window manager, xdotool; xprop and xwininfo;
    # xrdb; ImageMagick's import, compare and convert; weston, the Wayland
    # compositor nested on the private X server.
    xvfb xauth openbox xdotool x11-utils x11-xserver-utils imagemagick weston
    # The dialogs under sway (tests/real/test_sway.py): sway and swaymsg,
    # nested on the private X server as well.
    sway
    # Accessibility test: session buses (dbus-daemon, dbus-run-session,
    # dbus-send, dbus-launch), the AT-SPI bus launcher and registry, and the
    # Python client with pyatspi.
    dbus-daemon dbus-bin dbus-x11 at-spi2-core python3 python3-pyatspi
    # The screen-reader test: Orca, speech-dispatcher with its generic
    # output module (which writes what Orca says to the test's file) and its
    # Python client, and libao, whose null driver plays nothing.
    orca speech-dispatcher python3-speechd libao4
    # The real-window tests under pytest, and python-xlib for the X server;
    # libfaketime fixes the time of day that seeds the board of
    # scripts/capturas.sh's pictures.
    python3-pytest python3-xlib libfaketime
    # Install test (tests/real/test_instalacion.py, also the package's own
    # test in debian/tests): desktop-file-validate and appstreamcli, readelf
    # for the libraries the game and its plugins link, and man, which shows
    # the installed package's manual pages.
    desktop-file-utils appstream binutils man-db
    # Scripts and tests: awk, pgrep and ps, time zones other than UTC.
    mawk procps tzdata
    # bench/primer_dibujo watches X DAMAGE events.
    libx11-dev libxdamage-dev
)

windows=(
    # The cross compilers (posix threads, as Qt needs; the C one also builds
    # the package tests' helper, tests/ayudante_win32.c), windres and objdump.
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    # Building Qt and libjpeg from Debian's sources: apt-get source unpacks
    # with dpkg-source; Qt's configure needs ninja and perl.
    dpkg-dev ninja-build perl xz-utils
    # Running the Windows programs and tests (wine64 the 64-bit Wine, wine
    # its wine and wineserver commands), the packages; icotool makes the
    # executable's icon at build time, and wrestool and icotool check its
    # resources (with ImageMagick's compare, from the main section).
    wine wine64 nsis zip unzip icoutils
)

paquete=(
    # Building the Debian package and checking it.
    build-essential debhelper devscripts lintian fakeroot
)

maquina=(
    # scripts/maquina_nueva.sh: the fresh Debian roots (mmdebstrap), the
    # package's debian/tests run in one (autopkgtest), and its install and
    # purge with a look for leftovers (piuparts).
    mmdebstrap autopkgtest piuparts
)

banco=(
    # bench/reposo.py and bench/arranque.py: GNOME Sudoku, the game Sodoku
    # is measured against, idle and at start, on the same private desktop as
    # the real-window tests.
    gnome-sudoku
)

secciones=("$@")
((${#secciones[@]} > 0)) || secciones=(principal)
for seccion in "${secciones[@]}"; do
    case "$seccion" in
        principal) instalar_paquetes "${principal[@]}" ;;
        windows) instalar_paquetes "${windows[@]}" ;;
        paquete) instalar_paquetes "${paquete[@]}" ;;
        maquina) instalar_paquetes "${maquina[@]}" ;;
        banco) instalar_paquetes "${banco[@]}" ;;
        *) echo "dependencias.sh: unknown section: $seccion" >&2; exit 2 ;;
    esac
done
