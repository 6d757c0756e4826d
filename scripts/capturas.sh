#!/usr/bin/env bash
# capturas.sh - takes the screenshots shown in the README from the real game.
#
# Usage: bash scripts/capturas.sh [path/to/sodoku]
#
# Without an argument the game is built (Release, without tests) in
# build-capturas/ at the top of the tree; only what changed is rebuilt. The
# pictures are taken by scripts/capturas.py on the real-window tests'
# private desktop, the game at 120 DPI, and written to docs/capturas/:
#
#   tablero.png       a board in progress, some of its digits wrong
#   correccion.png    the same board after "Corregir"
#   pausa.png         the paused game
#   dedicatoria.png   the "So doku" dialog
#
# The game runs under libfaketime at a fixed instant, which draws the same
# board every time, so every run writes the same files. Installs whatever is
# missing through scripts/dependencias.sh, like scripts/jugar.sh does.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [[ $# -gt 1 || "${1:-}" == -* ]]; then
    echo "usage: $0 [path/to/sodoku]" >&2
    exit 2
fi

bash "$raiz/scripts/dependencias.sh"
if [[ $# -eq 1 ]]; then
    sodoku="$1"
else
    cmake -S "$raiz" -B "$raiz/build-capturas" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$raiz/build-capturas" --parallel "$(nproc)" --target sodoku
    sodoku="$raiz/build-capturas/src/sodoku"
fi
[[ -x "$sodoku" ]] || { echo "error: the game is not an executable file: $sodoku" >&2; exit 1; }
sodoku="$(cd "$(dirname "$sodoku")" && pwd)/$(basename "$sodoku")"

cd "$raiz"
# The desktop and the game's player are the real-window tests', loaded from
# tests/real as a pytest plugin. pytest shows the fixtures of a file named
# conftest.py only to the tests below its folder, unless that folder lies
# outside the root folder: hence the root in scripts/.
SODOKU_CAPTURAS="$raiz/docs/capturas" PYTHONPATH="$raiz/tests/real" PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 -m pytest -p no:cacheprovider -p conftest --rootdir "$raiz/scripts" -q -s \
    scripts/capturas.py --sodoku "$sodoku" --fuentes "$raiz"
