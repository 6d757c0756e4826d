#pragma once

#include <QColor>

// The standard colours of the board. clWindow and clBtnFace follow the
// desktop's palette; the others are fixed.
namespace Colores
{
inline const QColor clSilver{192, 192, 192};
inline const QColor clRed{255, 0, 0};
inline const QColor clGray{128, 128, 128};

QColor clWindow();
QColor clBtnFace();
}
