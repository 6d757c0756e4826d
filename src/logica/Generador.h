#pragma once

#include "logica/Rejilla.h"

#include <QtGlobal>

class TAleatorio;

// The puzzle of a new game. The solution is a fixed base grid shuffled by
// exchanges of two rows inside one band or two columns inside one stack; the
// givens are placed at random, never more than three in one box.
namespace Generador
{
constexpr int Intercambios = 30;
constexpr int MaximoPorCaja = 3;

// 27, 24 or 21 givens for the levels 0, 1 and 2.
constexpr int FijasDelNivel(int nivel) { return 27 - 3 * nivel; }

void GenerarSolucion(TRejilla<qint32> &Solucion, TAleatorio &azar);
void ElegirFijas(TRejilla<quint8> &Fijas, int nivel, TAleatorio &azar);

// Sum of the nine entries of the box that holds the cell.
int FijasEnCaja(const TRejilla<quint8> &Fijas, int fila, int columna);
}
