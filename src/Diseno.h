#pragma once

#include <QString>

class QFont;
class TEscala;

// What the window's design fixes besides its controls: the clock's text, the
// width of its label and the face that fits it.

// The clock's text for a time: each number at least two digits, with leading
// zeros, as in "01 h : 05 m : 09 s".
QString TextoReloj(int horas, int minutos, int segundos);

// The designed width of the clock's label, in design units.
inline constexpr int AnchoDelReloj = 113;

// The designed face of the game's windows, of a family in which the widest
// designed text, the clock in its label, fits.
QFont LetraDelJuego(const TEscala &escala);
