#pragma once

class QDialog;
class QWidget;

namespace DialogoModal
{
// The window a dialog opened now belongs to: the active window, or where
// the window system has left no window of the program active (Wayland after
// the keyboard went elsewhere) the program's one other visible window.
QWidget *Propietario();

// Shows a dialog modally over the window it belongs to (its parent's window)
// and returns its result once it closes, keeping it with that window on
// every window system. While it is open the window it belongs to does not
// close (a Wayland compositor's close box reaches it past Qt's modality),
// and when that window gets the keyboard the dialog takes it back: under
// Wayland a click on the window it belongs to gives it the keyboard, and a
// compositor may raise it over the dialog. Once it has closed, the window it
// belongs to is given the keyboard.
int Ejecutar(QDialog *dialogo);
}
