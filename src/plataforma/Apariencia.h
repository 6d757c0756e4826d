#pragma once

class QFont;
class QString;
class QWidget;
class TEscala;

// The designed face: "MS Sans Serif" 13 units high, or, where that font does
// not exist, the first installed sans-serif face of the same pixel height in
// which the widest designed text fits the width designed for it (in design
// units). Only installed families are named, so no fallback search is paid.
QFont LetraDeDiseno(const TEscala &escala, const QString &textoMasAncho, int anchoDeDiseno);

// The look shared by the windows: the button-face background, the face
// `letra`, and radio buttons whose rings stand out (TEstiloLegible).
void AplicarAparienciaDeVentana(QWidget *ventana, const QFont &letra);

// The width a control has for its text: a label's contents, the part of a
// button or radio button beside its frame or indicator.
int AnchoParaTexto(const QWidget *control);

// Makes the control's face smaller, only as far as needed, until texto fits
// the width the control has for it. Other controls keep the designed face.
void EncajarTexto(QWidget *control, const QString &texto);

// EncajarTexto for the current text of every label and button of a window.
void EncajarTextos(QWidget *ventana);
