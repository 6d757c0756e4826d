/*
 * Reads the desktop colours from the application palette on each call, and compares colours by
 * relative luminance.
 */
#include "Colores.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace
{
double Canal(double valor)
{
    return valor <= 0.04045 ? valor / 12.92 : std::pow((valor + 0.055) / 1.055, 2.4);
}

double Luminancia(const QColor &color)
{
    return 0.2126 * Canal(color.redF()) + 0.7152 * Canal(color.greenF()) + 0.0722 * Canal(color.blueF());
}
}

namespace Colores
{
QColor clWindow()
{
    return QGuiApplication::palette().color(QPalette::Base);
}

QColor clBtnFace()
{
    return QGuiApplication::palette().color(QPalette::Window);
}

QColor clWindowText()
{
    return QGuiApplication::palette().color(QPalette::Text);
}

double Contraste(const QColor &uno, const QColor &otro)
{
    const double a = Luminancia(uno);
    const double b = Luminancia(otro);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor TextoSobre(const QColor &fondo)
{
    const QColor negro(Qt::black);
    const QColor blanco(Qt::white);
    return Contraste(fondo, negro) >= Contraste(fondo, blanco) ? negro : blanco;
}
}
