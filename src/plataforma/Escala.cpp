/*
 * Scales the design layout to a screen: the point, size and rectangle methods all go through
 * Pixeles, so they round alike.
 */
#include "plataforma/Escala.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

TEscala::TEscala(double ppp, double ratio) : DensidadReal(ppp * ratio), Ratio(ratio) {}

// Without a screen the density is 120 and the ratio 1, which leaves units unchanged.
TEscala::TEscala(const QScreen *pantalla)
    : TEscala(pantalla ? pantalla->logicalDotsPerInch() : DensidadDeDiseno,
              pantalla ? pantalla->devicePixelRatio() : 1.0)
{
}

// At 96 dots per inch and ratio 1.5 the density is 144: 100 units give 100 * 144 / 120 / 1.5 = 80.
int TEscala::Pixeles(int unidades) const
{
    // Device pixels at the real density, handed to Qt in logical pixels.
    return qRound(unidades * DensidadReal / DensidadDeDiseno / Ratio);
}

QPoint TEscala::Punto(int izquierda, int arriba) const
{
    return {Pixeles(izquierda), Pixeles(arriba)};
}

QSize TEscala::Tamano(int ancho, int alto) const
{
    return {Pixeles(ancho), Pixeles(alto)};
}

QRect TEscala::Rect(int izquierda, int arriba, int ancho, int alto) const
{
    return {Punto(izquierda, arriba), Tamano(ancho, alto)};
}
