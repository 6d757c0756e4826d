#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# only those that are missing.
set -euo pipefail

paquetes=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libjpeg62-turbo-dev libx11-dev libxdamage-dev
    xvfb xauth xdotool x11-utils
    fonts-dejavu-core
    dbus dbus-x11 at-spi2-core python3-pyatspi
    desktop-file-utils appstream
)

faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltan[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${faltan[@]}"
