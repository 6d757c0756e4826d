#pragma once

#include <QChar>
#include <QString>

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

// The characters of texto that a cell takes when they are written into it,
// in their order: what is left of a paste, a commit or a screen reader's
// text once the rest is refused.
inline QString CaracteresEscribibles(const QString &texto)
{
    QString admitidos;
    for (QChar caracter : texto)
        if (CaracterEscribible(caracter))
            admitidos += caracter;
    return admitidos;
}

// What a cell may hold however the text arrives (typed, pasted, dropped):
// nothing, or one character that shows. Spaces, line breaks, tabs, invisible
// format marks (zero-width space, direction marks), lone combining marks and
// half of a character outside the basic plane would leave a cell that looks
// empty but counts as filled.
inline bool CaracterVisible(QChar caracter)
{
    return caracter.isPrint() && !caracter.isSpace() && !caracter.isMark() && !caracter.isSurrogate();
}

inline bool TextoValido(const QString &texto)
{
    return texto.isEmpty() || (texto.size() == 1 && CaracterVisible(texto.at(0)));
}
}
