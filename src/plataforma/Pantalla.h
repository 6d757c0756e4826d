#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace Pantalla
{
// Where the top-left corner of a window frame `marco` goes so that the whole
// frame stands on `disponible`, moved as little as possible: a frame that
// fits keeps its place. A frame larger than `disponible` keeps its top-left
// corner on it, with the title bar and the first controls in sight.
QPoint Dentro(const QRect &marco, const QRect &disponible);

// Where the top-left corner of a frame of size `tamano` goes to stand
// centred over the frame `sobre`, then moved into `disponible` as Dentro
// moves it.
QPoint Centrado(const QSize &tamano, const QRect &sobre, const QRect &disponible);

// Moves the window, frame included, whole onto the available area of its
// screen now, when the program shows it, and again once the window manager
// has put its frame around it (the frame's size is known only then). A move
// by the player is left alone, and so is the window restored from minimised.
void MantenerEnPantalla(QWidget *ventana);

// Opens a dialog centred over the window it belongs to, frame over frame,
// and whole on the available area of that window's screen, whichever of
// the desktop's monitors it is; a dialog that belongs to no window opens in
// the middle of the main screen. Placed when the program shows it and again
// once the window manager has framed it; a move by the player is left alone.
void CentrarSobrePropietario(QWidget *dialogo);

// The same, centred on the available area of the screen (the monitor) that
// window is on.
void CentrarEnLaPantallaDelPropietario(QWidget *dialogo);
}
