#!/usr/bin/env bash
# Vuelve a dibujar los gráficos de resources/ a partir de scripts/dibujos/dibujar.cpp.
# Necesita Qt 6 (Gui), cmake y make. El icono de Windows lo hace la compilación
# para Windows a partir de resources/iconos.
set -euo pipefail

aqui="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
recursos="$aqui/../resources"
construccion="$(mktemp -d "${TMPDIR:-/tmp}/dibujar.XXXXXX")"
trap 'rm -rf "$construccion"' EXIT

cmake -S "$aqui/dibujos" -B "$construccion" -DCMAKE_BUILD_TYPE=Release >/dev/null
make -C "$construccion" --no-print-directory -s >/dev/null
QT_QPA_PLATFORM=offscreen "$construccion/dibujar" "$recursos"

