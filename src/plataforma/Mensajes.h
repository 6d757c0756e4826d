#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QFont;
class QWidget;

// Small general routines for the windows: the system beep and a message box
// built from up to five lines. They know nothing of the game.

// The desktop's default alert sound; returns at once.
void Pitido();

// What Pitido sounds through: the desktop's alert (QApplication::beep) unless
// another sound has been put in its place, for instance by a program that
// wants to hear the beeps another way. An empty sound brings the desktop's
// alert back. Returns the sound it replaces (empty for the desktop's alert).
using TSonido = std::function<void()>;
TSonido CambiarSonidoDePitido(TSonido sonido);

// The text Mensaje shows: the non-empty lines, each followed by two carriage
// returns, without the final pair.
QString TextoMensaje(const QString &linea1, const QString &linea2 = {}, const QString &linea3 = {},
                     const QString &linea4 = {}, const QString &linea5 = {});

// The caption of the program's message boxes: the executable's file name
// without folder and extension, a capital first and the rest in lower case.
QString TituloAplicacion(const QString &rutaEjecutable);

// The width a window needs for its caption to show whole in the title bar of
// the usual window managers: the caption in a bold face a quarter larger than
// the window's own, beside a window icon and three buttons, each a square as
// high as the bar (one and a half times that face's line).
int AnchoParaTitulo(const QString &titulo, const QFont &letra);

// Shows TextoMensaje in a modal message box with one OK button and returns
// when the player closes it.
void Mensaje(const QString &linea1, const QString &linea2 = {}, const QString &linea3 = {},
             const QString &linea4 = {}, const QString &linea5 = {});
