#!/usr/bin/env bash
# Vuelve a dibujar los gráficos de resources/ a partir de scripts/dibujos/dibujar.cpp.
# Necesita Qt 6 (Gui), cmake, make e ImageMagick (convert).
set -euo pipefail

aqui="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
recursos="$aqui/../resources"
construccion="$(mktemp -d "${TMPDIR:-/tmp}/dibujar.XXXXXX")"
trap 'rm -rf "$construccion"' EXIT

cmake -S "$aqui/dibujos" -B "$construccion" -DCMAKE_BUILD_TYPE=Release >/dev/null
make -C "$construccion" --no-print-directory -s >/dev/null
QT_QPA_PLATFORM=offscreen "$construccion/dibujar" "$recursos"

# Qt no escribe ICO de 256 colores: lo arma ImageMagick con las versiones de 16 y 32 px.
convert=/usr/bin/convert
[[ -x "$convert" ]] || convert=convert
"$convert" "$recursos/iconos/16x16/sodoku.png" "$recursos/iconos/32x32/sodoku.png" \
    -alpha off -dither None -colors 256 -type Palette "$recursos/sodoku.ico"
