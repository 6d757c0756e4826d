#include "plataforma/Colores.h"

#include <QGuiApplication>
#include <QHash>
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

// The colour a fraction of the way from one colour to another (0: uno,
// 1: otro), channel by channel.
QColor Mezcla(const QColor &uno, const QColor &otro, double fraccion)
{
    auto canal = [fraccion](int a, int b) { return qRound(a + (b - a) * fraccion); };
    return QColor(canal(uno.red(), otro.red()), canal(uno.green(), otro.green()), canal(uno.blue(), otro.blue()));
}

QColor BuscarContorno(const QColor &fondo, const QColor &tinta, double minimo)
{
    const QColor destino = Colores::Contraste(fondo, tinta) >= minimo ? tinta : Colores::TextoSobre(fondo);
    // Steps of 1/64 of the way: finer than the eye tells apart, and every
    // step is measured as it will be drawn, in whole channel values.
    constexpr int Pasos = 64;
    for (int paso = 1; paso < Pasos; ++paso) {
        const QColor linea = Mezcla(fondo, destino, double(paso) / Pasos);
        if (Colores::Contraste(fondo, linea) >= minimo)
            return linea;
    }
    return destino;
}

// The outlines already found. A palette has a handful of pairs of colours
// and keeps them from one paint to the next, so each pair is searched once;
// a desktop that changes its palette over and over only refills the table.
struct TClaveDeContorno
{
    quint64 Fondo;
    quint64 Tinta;
    double Minimo;

    bool operator==(const TClaveDeContorno &) const = default;
};

size_t qHash(const TClaveDeContorno &clave, size_t semilla)
{
    return qHashMulti(semilla, clave.Fondo, clave.Tinta, clave.Minimo);
}

QHash<TClaveDeContorno, QColor> &ContornosHallados()
{
    static QHash<TClaveDeContorno, QColor> hallados;
    return hallados;
}
constexpr qsizetype ContornosRecordados = 64;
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

QColor Contorno(const QColor &fondo, const QColor &tinta, double minimo)
{
    QHash<TClaveDeContorno, QColor> &hallados = ContornosHallados();
    const TClaveDeContorno clave{quint64(fondo.rgba64()), quint64(tinta.rgba64()), minimo};
    if (const auto hallado = hallados.constFind(clave); hallado != hallados.cend())
        return *hallado;
    if (hallados.size() >= ContornosRecordados)
        hallados.clear();
    return *hallados.insert(clave, BuscarContorno(fondo, tinta, minimo));
}
}
