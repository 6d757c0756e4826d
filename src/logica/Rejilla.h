#pragma once

#include <array>

// A 9 x 9 board grid. Rows and columns both run from 1 to 9, row first, and
// the grid is stored row by row: (R, C) is element (R - 1) * 9 + (C - 1).
// A band is a group of three rows (1-3, 4-6, 7-9), a stack a group of three
// columns, and a box the nine cells where a band and a stack meet.

// The place of a cell in that order, 0 to 80.
constexpr int IndiceDeCasilla(int fila, int columna) { return (fila - 1) * 9 + (columna - 1); }

template <typename T>
class TRejilla
{
public:
    T &operator()(int fila, int columna) { return Datos[IndiceDeCasilla(fila, columna)]; }
    const T &operator()(int fila, int columna) const { return Datos[IndiceDeCasilla(fila, columna)]; }

    void Llenar(const T &valor) { Datos.fill(valor); }
    bool operator==(const TRejilla &) const = default;

private:
    std::array<T, 81> Datos{};
};

// Calls accion(fila, columna) for the 81 cells of the board, row by row.
template <typename F>
void ParaCadaCasilla(F accion)
{
    for (int fila = 1; fila <= 9; ++fila)
        for (int columna = 1; columna <= 9; ++columna)
            accion(fila, columna);
}
