#pragma once

// What the start-up floors (desnudo.cpp, suelo.cpp) share with the game's
// window: its design units, its board's places and its window.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cmath>

namespace VentanaDeBanco
{
// Design units (laid out for 120 pixels per inch) to logical pixels, the same
// proportion the game keeps, so that every window has the same size on
// screen. Set by Preparar.
inline double Factor = 1.0;

inline int Px(int unidades)
{
    return static_cast<int>(std::lround(unidades * Factor));
}

inline QRect Rect(int x, int y, int ancho, int alto)
{
    return {Px(x), Px(y), Px(ancho), Px(alto)};
}

// A cell's place: a step of 24 units inside a box and of 28 across box
// boundaries.
inline int PosicionCasilla(int n)
{
    return 32 + 24 * (n - 1) + 4 * ((n - 1) / 3);
}

// The screen's scale, then the window's title, buttons, fixed size and place.
inline void Preparar(QWidget &ventana, const QString &titulo)
{
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        Factor = pantalla->logicalDotsPerInch() / 120.0;
    ventana.setWindowTitle(titulo);
    ventana.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ventana.setFixedSize(Px(600), Px(364));
    ventana.move(Px(192), Px(133));
}
}
