#pragma once

#include <QRect>

#include <optional>

class QWindow;

namespace GeometriaNativa
{
// The window's place and size on the screen in the screen's own pixels, as
// the X server has them; none where there is no X server or the window is
// not on it. Qt keeps the places in its own units, rounded: scaled back by
// 1.25 or 1.5 they can miss the pixel.
std::optional<QRect> DeVentana(const QWindow *ventana);
}
