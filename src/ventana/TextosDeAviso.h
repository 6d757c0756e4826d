#pragma once

#include "logica/Partida.h"

#include <QString>

// What the game says to a screen reader after a move that shows nothing it
// could read from the focused control (TAviso), one sentence each.
namespace TextosDeAviso
{
QString Pausa(bool pausado);
// After the correction is shown, with the number of wrong entries it marked,
// or after going back from it.
QString Correccion(TVista vista, int marcadas);
// A key that typed a character the cell did not take: not a digit from 1 to
// 9, or a cell that takes nothing in this view.
QString Rechazo(QChar caracter, TClaseDeCasilla clase, TVista vista);
// An arrow key at the board's edge.
QString Borde();
QString Nueva(const QString &nivel, int fijas);
}
