#pragma once

class QFont;
class QWidget;
class TEscala;

// The designed face of the game's windows: "MS Sans Serif" 13 units high, or a
// plain sans-serif face of the same pixel height where that font does not
// exist. Only installed families are named, so no fallback search is paid.
QFont LetraDeDiseno(const TEscala &escala);

// The look shared by the game's windows: the button-face background and the
// designed face.
void AplicarAparienciaDeVentana(QWidget *ventana, const TEscala &escala);
