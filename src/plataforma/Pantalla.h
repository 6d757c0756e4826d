#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace Pantalla
{
// Where the top-left corner of a window frame `marco` goes so that the whole
// frame stands on `disponible`, moved as little as possible: a frame that
// fits keeps its place. A frame larger than `disponible` keeps its top-left
// corner on it, with the title bar and the first controls in sight.
QPoint Dentro(const QRect &marco, const QRect &disponible);

// Moves the window, frame included, whole onto the available area of its
// screen now and again once the window manager has put its frame around it
// (the frame's size is known only then). A move by the player is left alone.
void MantenerEnPantalla(QWidget *ventana);
}
