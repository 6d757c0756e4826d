#!/usr/bin/env bash
# dependencias.sh - installs the Debian packages that building, playing,
# testing and benchmarking the game need, only those that are missing
# (through sudo when not run as root).
#
# This is the project's one package list: scripts/jugar.sh, scripts/probar.sh,
# scripts/capturas.sh and scripts/maquina_nueva.sh's fresh machine all go
# through it. Every program a script, test or benchmark calls comes from a
# package named here, or from Debian's essential set (bash, coreutils with od,
# timeout and nproc, diffutils with cmp, grep, sed, tar, util-linux).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/paquetes.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/paquetes.sh"

paquetes=(
    # Building: the game, the tests, scripts/dibujar.sh's drawing program.
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libjpeg62-turbo-dev
    # Playing: Qt's platform plugins (xcb, offscreen), Qt's own Spanish
    # texts, the desktop's look on GTK desktops, and fonts: DejaVu, Liberation
    # 2, and Liberation Sans Narrow (only in fonts-liberation, not in 2), the
    # narrow face that stands in for the designed one.
    qt6-qpa-plugins qt6-translations-l10n qt6-gtk-platformtheme
    fonts-dejavu-core fonts-liberation2 fonts-liberation
    # Real-window tests, scripts/capturas.sh and bench/arranque.sh: a private
    # X server, a window manager, xdotool; xprop, xwininfo and xdpyinfo;
    # xrdb; ImageMagick's import, compare, convert and identify.
    xvfb xauth openbox xdotool x11-utils x11-xserver-utils imagemagick
    # Accessibility test: session buses (dbus-daemon, dbus-run-session,
    # dbus-send, dbus-launch), the AT-SPI bus launcher and registry, and the
    # Python client with pyatspi.
    dbus-daemon dbus-bin dbus-x11 at-spi2-core python3 python3-pyatspi
    # Install test: desktop-file-validate and appstreamcli.
    desktop-file-utils appstream
    # Scripts and tests: awk, pgrep and ps, time zones other than UTC.
    mawk procps tzdata
    # bench/primer_dibujo watches X DAMAGE events.
    libx11-dev libxdamage-dev
)

instalar_paquetes "${paquetes[@]}"
