/*
 * Makes a solved grid by shuffling a fixed valid one, and separately marks which cells are given.
 * Both steps draw from the caller's generator, so the number and order of draws decide the board a
 * seed yields.
 */
#include "logica/Generador.h"

#include "logica/Aleatorio.h"

#include <utility>

namespace Generador
{
namespace
{
int PrimeroDelGrupo(int n)
{
    // Integer division drops the remainder: 4, 5 and 6 all give 4.
    return (n - 1) / 3 * 3 + 1;
}

void RejillaBase(TRejilla<qint32> &Solucion)
{
    for (int c = 1; c <= 9; ++c) {
        // The digit at the top of column c: columns 1 to 4 start at 1, 4, 7 and 2 (11 less 9).
        int s = 3 * c - 2 + (c > 3 ? 1 : 0) + (c > 6 ? 1 : 0);
        while (s > 9)
            s -= 9;
        for (int r = 1; r <= 9; ++r) {
            Solucion(r, c) = s;
            if (++s > 9)
                s -= 9;
        }
    }
}

void Intercambiar(TRejilla<qint32> &Solucion, int a, int b, bool columnas)
{
    for (int i = 1; i <= 9; ++i) {
        if (columnas)
            std::swap(Solucion(i, a), Solucion(i, b));
        else
            std::swap(Solucion(a, i), Solucion(b, i));
    }
}
}

void GenerarSolucion(TRejilla<qint32> &Solucion, TAleatorio &azar)
{
    RejillaBase(Solucion);
    for (int hechos = 0; hechos < Intercambios;) {
        const int a = static_cast<int>(azar.Sorteo(9)) + 1;
        const int b = static_cast<int>(azar.Sorteo(9)) + 1;
        const bool columnas = azar.Sorteo(2) != 0;
        // An exchange across bands or stacks could repeat digits in a box, so the draw is
        // discarded uncounted; a equal to b passes and counts.
        if (PrimeroDelGrupo(a) != PrimeroDelGrupo(b))
            continue;
        Intercambiar(Solucion, a, b, columnas);
        ++hechos;
    }
}

void ElegirFijas(TRejilla<quint8> &Fijas, int nivel, TAleatorio &azar)
{
    const int objetivo = FijasDelNivel(nivel);
    Fijas.Llenar(0);
    int puestas = 0;
    // Level 0 wants 27, exactly three in each of the nine boxes; a larger target would never end
    // this loop.
    do {
        const int r = static_cast<int>(azar.Sorteo(9)) + 1;
        const int c = static_cast<int>(azar.Sorteo(9)) + 1;
        if (Fijas(r, c) == 0 && FijasEnCaja(Fijas, r, c) < MaximoPorCaja) {
            Fijas(r, c) = 1;
            ++puestas;
        }
    } while (puestas < objetivo);
}

int FijasEnCaja(const TRejilla<quint8> &Fijas, int fila, int columna)
{
    const int fila0 = PrimeroDelGrupo(fila);
    const int columna0 = PrimeroDelGrupo(columna);
    int suma = 0;
    for (int r = fila0; r < fila0 + 3; ++r)
        for (int c = columna0; c < columna0 + 3; ++c)
            suma += Fijas(r, c);
    return suma;
}
}
