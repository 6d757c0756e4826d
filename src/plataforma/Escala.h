#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

// Converts design units into widget (logical) pixels. The windows are laid out
// for a screen of 120 pixels per inch; on any other pixel density every
// position, size and font height keeps its proportion.
class TEscala
{
public:
    static constexpr double DensidadDeDiseno = 120.0;

    // ppp: the screen's logical dots per inch; ratio: its device pixel ratio.
    // Their product is the real pixel density of the screen.
    TEscala(double ppp, double ratio);
    explicit TEscala(const QScreen *pantalla);

    int Pixeles(int unidades) const;
    QPoint Punto(int izquierda, int arriba) const;
    QSize Tamano(int ancho, int alto) const;
    QRect Rect(int izquierda, int arriba, int ancho, int alto) const;

private:
    double DensidadReal;
    double Ratio;
};
