#pragma once

// The row and the column, 1 to 9, of a cell's place 0 to 80 in the board's
// row-by-row order: the tests walk the 81 cells by place.
constexpr int FilaDeIndice(int indice) { return indice / 9 + 1; }
constexpr int ColumnaDeIndice(int indice) { return indice % 9 + 1; }
