#!/usr/bin/env bash
# Builds the game and runs every test.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$raiz/scripts/dependencias.sh"

compilar_y_probar() {
    local carpeta="$1"; shift
    cmake -S "$raiz" -B "$carpeta" "$@" >/dev/null
    cmake --build "$carpeta" --parallel "$(nproc)"
    (cd "$carpeta" && ctest --output-on-failure --timeout 600)
}

compilar_y_probar "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON

# The same suite again under AddressSanitizer, LeakSanitizer and UBSan.
compilar_y_probar "$raiz/build-sanitizadores" -DCMAKE_BUILD_TYPE=Debug -DSODOKU_SANITIZADORES=ON -DBUILD_TESTING=ON
