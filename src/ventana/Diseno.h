#pragma once

#include <QString>

class QFont;
class TEscala;

// What the window's design fixes besides its controls: the width of the
// clock's label and the face that fits it.

// The designed width of the clock's label, in design units.
inline constexpr int AnchoDelReloj = 113;

// The designed face of the game's windows, of a family in which the widest
// designed text, the clock in its label, fits.
QFont LetraDelJuego(const TEscala &escala);
