#pragma once

#include "IndicesDePrueba.h"
#include "logica/Rejilla.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTest>

#include <array>
#include <chrono>

// What several test programs share and that needs no window: the gesture's
// keys, the picture the program carries, the levels with their givens, and
// the checks of a generated board, written out here as known answers rather
// than taken from the game.

inline constexpr qint64 MilisegundosPorDia = 24 * 60 * 60 * 1000;

// Milliseconds since midnight in universal time, read from the C++ clock:
// what the game's seed must be, read apart from the game's own reading.
inline qint64 MilisegundosDelDiaUtc()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % MilisegundosPorDia;
}

// The keys held down with the right button on the centre cell to open the
// dedication.
inline constexpr Qt::KeyboardModifiers TresModificadores = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The dedication picture, as built into the program.
inline QByteArray FotoIncluida()
{
    QFile archivo(QStringLiteral(":/foto.jpg"));
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// A control of a window, found by its name.
template <typename T>
T *Control(const QObject *ventana, const char *nombre)
{
    return ventana->findChild<T *>(QLatin1String(nombre));
}

// The givens of each level: "Fácil", "Medio", "Difícil".
inline constexpr std::array<int, 3> FijasPorNivel{27, 24, 21};

// Data rows for the three levels, with the columns "nivel" and "fijas".
inline void FilasDeNiveles()
{
    QTest::addColumn<int>("nivel");
    QTest::addColumn<int>("fijas");
    QTest::newRow("Facil") << 0 << 27;
    QTest::newRow("Medio") << 1 << 24;
    QTest::newRow("Dificil") << 2 << 21;
}

// Row and column of the k-th cell (0 to 8) of box `caja` (0 to 8, row by row).
inline int FilaEnCaja(int caja, int k)
{
    return caja / 3 * 3 + k / 3 + 1;
}

inline int ColumnaEnCaja(int caja, int k)
{
    return caja % 3 * 3 + k % 3 + 1;
}

// Empty when every row, column and box of the grid holds each digit 1 to 9
// once; otherwise what is wrong.
inline QString FalloDeRejilla(const TRejilla<qint32> &s)
{
    for (int k = 1; k <= 9; ++k) {
        std::array<int, 3 * 10> vistos{};
        for (int j = 1; j <= 9; ++j) {
            const int fila = s(k, j);
            const int columna = s(j, k);
            const int caja = s(FilaEnCaja(k - 1, j - 1), ColumnaEnCaja(k - 1, j - 1));
            for (int v : {fila, columna, caja})
                if (v < 1 || v > 9)
                    return QStringLiteral("the grid holds %1 in unit %2").arg(v).arg(k);
            if (vistos[fila]++ || vistos[10 + columna]++ || vistos[20 + caja]++)
                return QStringLiteral("the grid repeats a digit in row, column or box %1").arg(k);
        }
    }
    return {};
}

// Empty when every entry of the givens is 0 or 1, no box holds more than 3
// and there are `esperadas` in all, so that 27 fill every box with exactly 3;
// otherwise what is wrong.
inline QString FalloDeFijas(const TRejilla<quint8> &f, int esperadas)
{
    int total = 0;
    for (int caja = 0; caja < 9; ++caja) {
        int enCaja = 0;
        for (int k = 0; k < 9; ++k) {
            const int r = FilaEnCaja(caja, k);
            const int c = ColumnaEnCaja(caja, k);
            if (f(r, c) > 1)
                return QStringLiteral("the givens hold %1 at row %2, column %3").arg(f(r, c)).arg(r).arg(c);
            enCaja += f(r, c);
        }
        if (enCaja > 3 || (esperadas == 27 && enCaja != 3))
            return QStringLiteral("box %1 holds %2 givens of %3").arg(caja + 1).arg(enCaja).arg(esperadas);
        total += enCaja;
    }
    if (total != esperadas)
        return QStringLiteral("%1 givens, expected %2").arg(total).arg(esperadas);
    return {};
}

// The givens in the box of one cell, counted here.
inline int FijasEnSuCaja(const TRejilla<quint8> &f, int fila, int columna)
{
    const int caja = (fila - 1) / 3 * 3 + (columna - 1) / 3;
    int enCaja = 0;
    for (int k = 0; k < 9; ++k)
        enCaja += f(FilaEnCaja(caja, k), ColumnaEnCaja(caja, k));
    return enCaja;
}
