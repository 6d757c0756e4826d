#pragma once

#include <QChar>

// Which characters a board cell takes. The key filter, the input-method
// filter and the accessibility layer all ask here, so a cell refuses the same
// things whichever way the text arrives.
namespace ReglaDeEntrada
{
// Backspace and the digits 1 to 9; "0" is no Sudoku digit.
inline bool CaracterAdmitido(QChar caracter)
{
    const char16_t codigo = caracter.unicode();
    return codigo == 8 || (codigo >= u'1' && codigo <= u'9');
}

// A character that may stand in a cell: an admitted one other than backspace,
// which erases rather than writes.
inline bool CaracterEscribible(QChar caracter)
{
    return CaracterAdmitido(caracter) && caracter.unicode() != 8;
}
}
