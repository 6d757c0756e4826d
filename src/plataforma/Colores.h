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
// The desktop's colour for text on clWindow.
QColor clWindowText();

// Contrast ratio of two colours as the accessibility guidelines (WCAG 2)
// define it, from 1 (equal) to 21 (black on white).
double Contraste(const QColor &uno, const QColor &otro);
// Black or white, whichever reads better on a fixed background.
QColor TextoSobre(const QColor &fondo);

// The contrast a control's outline is drawn to against the colours beside
// it, so that the control can be made out: the 3:1 of WCAG 2 (non-text
// contrast) with a margin, so that a desktop that rounds or tints the
// colours a little keeps it above 3:1.
inline constexpr double ContrasteDeContorno = 3.5;

// The colour of a line drawn on fondo: tinta, softened toward fondo only as
// far as the line keeps a contrast of at least minimo with it. Where tinta
// itself falls short, TextoSobre(fondo) stands in for it.
QColor Contorno(const QColor &fondo, const QColor &tinta, double minimo = ContrasteDeContorno);
}
