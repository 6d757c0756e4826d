#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$raiz/scripts/dependencias.sh"
cmake -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$raiz/build" --parallel --target sodoku

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no graphical display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game cannot open its window." >&2
    exit 1
fi
exec "$raiz/build/src/sodoku"
