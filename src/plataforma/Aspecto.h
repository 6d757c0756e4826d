#pragma once

class QWidget;
class TEscala;

// The look shared by the game's windows: the button-face background and the
// designed face, "MS Sans Serif" 13 units high, or a plain sans-serif face of
// the same pixel height where that font does not exist.
void AplicarAspectoDeVentana(QWidget *ventana, const TEscala &escala);
