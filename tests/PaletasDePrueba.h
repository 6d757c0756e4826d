#pragma once

#include <QApplication>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStyle>

#include <utility>

// The desktops' palettes the game is tried in: the style's own light one, a
// dark one such as GNOME's Adwaita dark, and two of high contrast.
namespace PaletasDePrueba
{
// A palette of a window colour and its text, and of a field colour and its
// text; buttons take the window's colours.
inline QPalette Paleta(const QColor &ventana, const QColor &letraVentana, const QColor &base, const QColor &letra)
{
    QPalette paleta;
    paleta.setColor(QPalette::Window, ventana);
    paleta.setColor(QPalette::WindowText, letraVentana);
    paleta.setColor(QPalette::Base, base);
    paleta.setColor(QPalette::Text, letra);
    paleta.setColor(QPalette::Button, ventana);
    paleta.setColor(QPalette::ButtonText, letraVentana);
    return paleta;
}

inline QPalette Oscura()
{
    return Paleta(QColor(50, 50, 50), QColor(238, 238, 236), QColor(36, 36, 36), QColor(238, 238, 236));
}

inline QPalette ContrasteAlto() { return Paleta(Qt::black, Qt::yellow, Qt::black, Qt::white); }

// Every palette above, by name.
inline QList<std::pair<QString, QPalette>> Todas()
{
    return {{QStringLiteral("light"), QApplication::style()->standardPalette()},
            {QStringLiteral("dark"), Oscura()},
            {QStringLiteral("high contrast"), ContrasteAlto()},
            {QStringLiteral("high contrast light"), Paleta(Qt::white, Qt::black, Qt::white, Qt::black)}};
}
}
