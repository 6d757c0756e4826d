/*
 * Makes up the keystrokes and input method texts of the random player. Tecla picks a kind by
 * weight and returns either a fixed key or one drawn by a member; both kinds start from Una, and
 * the members then adjust the fields. The result only describes a key: nothing here sends it or
 * touches the clipboard. Every draw comes from the random source shared with the player, so
 * adding, dropping or reordering a draw changes all that a seed plays afterwards.
 */
#include "Teclas.h"

#include <QTest>

namespace
{
// The length is given because a lone code point has no terminating zero. A point above U+FFFF,
// such as U+1F600, becomes two QChars.
QString Cp(char32_t punto)
{
    return QString::fromUcs4(&punto, 1);
}
}

// The paste and clipboard fields keep their defaults, so a caller that needs them sets them
// afterwards.
TTecla TTeclado::Una(Qt::Key codigo, const QString &texto, Qt::KeyboardModifiers modificadores, bool rechazada)
{
    TTecla t;
    t.Codigo = codigo;
    t.Texto = texto;
    t.Modificadores = modificadores;
    t.Rechazada = rechazada;
    return t;
}

TTecla TTeclado::Tecla()
{
    // A null member pointer means the key in the third column is used as it stands. The table is
    // static, so those fixed keys are built once, without drawing.
    static const TClaseDeTecla clases[] = {
        {26, &TTeclado::TeclaDeDigito, {}},
        {5, nullptr, Una(Qt::Key_0, QStringLiteral("0"), {}, true)},
        {8, &TTeclado::TeclaDeLetra, {}},
        {6, &TTeclado::TeclaDePuntuacion, {}},
        {8, &TTeclado::ControlConLetra, {}},
        {2, &TTeclado::ControlConDigito, {}},
        {9, nullptr, Una(Qt::Key_Backspace, QStringLiteral("\b"))},
        {5, &TTeclado::TeclaSuprimir, {}},
        {4, &TTeclado::TeclaIntro, {}},
        {2, nullptr, Una(Qt::Key_Escape, QString(QChar(0x1b)), {}, true)},
        {9, &TTeclado::CaracterAjeno, {}},
        {3, &TTeclado::VariosCaracteres, {}},
        {4, &TTeclado::PegarConMayusculasInsert, {}},
        // Copy, cut, and undo in some key schemes.
        {2, nullptr, Una(Qt::Key_Insert, {}, Qt::ControlModifier)},
        {2, nullptr, Una(Qt::Key_Delete, {}, Qt::ShiftModifier)},
        {2, nullptr, Una(Qt::Key_Backspace, QStringLiteral("\b"), Qt::AltModifier)},
        {3, nullptr, Una(Qt::Key_Space, QStringLiteral(" "), {}, true)},
        {1, nullptr, Una(Qt::Key_Pause, {}, {}, true)},
    };
    int total = 0;
    for (const TClaseDeTecla &clase : clases)
        total += clase.Peso;
    // The total is summed from the table, so a kind can be added or reweighted without touching
    // anything else. The weights must stay positive.
    int dado = int(Sorteo(quint32(total)));
    for (const TClaseDeTecla &clase : clases) {
        if (dado < clase.Peso)
            return clase.Sortear ? (this->*clase.Sortear)() : clase.Fija;
        // Taking off each weight passed over leaves the draw relative to the next kind: 33 becomes
        // 7 after the digits (26), then 2 after the zero (5), and 2 is below 8, so a letter is
        // drawn.
        dado -= clase.Peso;
    }
    // Not reached: the draw is below the total, so some kind has already returned.
    return {};
}

// A digit 1 to 9, now and then from the keypad.
TTecla TTeclado::TeclaDeDigito()
{
    const int d = 1 + int(Sorteo(9));
    TTecla t = Una(Qt::Key(Qt::Key_0 + d), QString::number(d));
    if (Probabilidad(10))
        t.Modificadores = Qt::KeypadModifier;
    return t;
}

TTecla TTeclado::TeclaDeLetra()
{
    const int l = int(Sorteo(26));
    const bool mayuscula = Probabilidad(30);
    TTecla t = Una(Qt::Key(Qt::Key_A + l), QString(QChar(char16_t((mayuscula ? u'A' : u'a') + l))), {}, true);
    if (mayuscula)
        t.Modificadores = Qt::ShiftModifier;
    return t;
}

TTecla TTeclado::TeclaDePuntuacion()
{
    static const char puntuacion[] = " .,-+*/!?@#;:'\"()[]{}<>=_$%&|~`^\\";
    // The size less one keeps the terminating zero of the literal out of the draw.
    const char p = puntuacion[Sorteo(sizeof puntuacion - 1)];
    return Una(QTest::asciiToKey(p), QString(QChar::fromLatin1(p)), {}, true);
}

// Ctrl with a letter, as X11 sends it (a control character) or as a
// letter with Ctrl held. With something in the clipboard that would show
// if Ctrl+V pasted.
TTecla TTeclado::ControlConLetra()
{
    static const char letrasDeControl[] = "vcxzaybw";
    const char l = letrasDeControl[Sorteo(sizeof letrasDeControl - 1)];
    // The control character is the letter's place in the alphabet: v gives 22, that is 0x16.
    const QString texto = Probabilidad(50) ? QString(QChar(char16_t(l - 'a' + 1))) : QString(QChar::fromLatin1(l));
    TTecla t = Una(Qt::Key(Qt::Key_A + (l - 'a')), texto, Qt::ControlModifier, true);
    const quint32 forma = Sorteo(10);
    if (forma < 2) {
        t.Modificadores |= Qt::ShiftModifier;
        // Only the letter form has a capital; a control character stays as it is under Shift.
        if (t.Texto.at(0).isLetter())
            t.Texto = t.Texto.toUpper();
    } else if (forma < 4) {
        // The bare control character, as some keyboard layouts and
        // remote desktops deliver it.
        t.Codigo = Qt::Key_unknown;
        // Set again because the text drawn above may have been the plain letter.
        t.Texto = QString(QChar(char16_t(l - 'a' + 1)));
        t.Modificadores = Qt::NoModifier;
    }
    if (Probabilidad(60)) {
        t.CambiaPortapapeles = true;
        // Neither text is a digit from 1 to 9, so a paste that got through could not pass for a
        // valid entry.
        t.Portapapeles = Probabilidad(50) ? QStringLiteral("x") : QStringLiteral("0");
    }
    return t;
}

// Ctrl with a digit: a digit or nothing.
TTecla TTeclado::ControlConDigito()
{
    const int d = 1 + int(Sorteo(9));
    // Not marked as refused, since either outcome is accepted.
    return Una(Qt::Key(Qt::Key_0 + d), QString::number(d), Qt::ControlModifier);
}

TTecla TTeclado::TeclaSuprimir()
{
    return Una(Qt::Key_Delete, Probabilidad(50) ? QString(QChar(0x7f)) : QString());
}

// Return, or Enter on the keypad.
TTecla TTeclado::TeclaIntro()
{
    TTecla t = Una(Qt::Key_Return, QStringLiteral("\r"), {}, true);
    if (!Probabilidad(50)) {
        t.Codigo = Qt::Key_Enter;
        t.Modificadores = Qt::KeypadModifier;
    }
    return t;
}

// Digits of other scripts, letters, symbols and invisible characters.
TTecla TTeclado::CaracterAjeno()
{
    static const char32_t ajenos[] = {0xFF15, 0x0665, 0x00B2, 0x0967, 0x00E9, 0x00DF, 0x2075,
                                      0x2464, 0x1D7DF, 0x1F600, 0x0301, 0x00A0, 0xFEFF, 0x200B};
    const char32_t punto = ajenos[Sorteo(std::size(ajenos))];
    // Half of them carry the key code of the digit 5, so code and text disagree; the key is to be
    // refused on its text.
    return Una(Probabilidad(50) ? Qt::Key_unknown : Qt::Key_5, Cp(punto), {}, true);
}

// One key event with more than one character, as a compose sequence may
// give: refused unless it holds only digits and Backspaces.
TTecla TTeclado::VariosCaracteres()
{
    static const char *const varios[] = {"12", "a5", "5a", "55", "9\b", "\b7", "7\u0301"};
    TTecla t = Una(Qt::Key_unknown, QString::fromUtf8(varios[Sorteo(std::size(varios))]));
    // One unsuitable character is enough to refuse the whole text: "12" and "9\b" stay unmarked,
    // "a5" is refused.
    for (QChar caracter : t.Texto)
        if (!(caracter >= u'1' && caracter <= u'9') && caracter != u'\b')
            t.Rechazada = true;
    return t;
}

// Shift+Insert pastes the clipboard, whatever it holds.
TTecla TTeclado::PegarConMayusculasInsert()
{
    static const char32_t *const recortes[] = {U"", U"7", U"3", U"x", U"\u0665", U"0", U"x9", U"12",
                                               U" ", U"\n5", U"\U0001F600", U"5x"};
    TTecla t = Una(Qt::Key_Insert, {}, Qt::ShiftModifier);
    t.Pega = true;
    // In the other cases the paste takes whatever the clipboard already holds, perhaps left by an
    // earlier key.
    t.CambiaPortapapeles = Probabilidad(70);
    if (t.CambiaPortapapeles)
        t.Portapapeles = QString::fromUcs4(recortes[Sorteo(std::size(recortes))]);
    return t;
}

QString TTeclado::Cadena()
{
    static const char32_t alfabeto[] = {U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'0', U'a',
                                        U'Z', U'.', U' ', U'-', U'\b', U'\t', U'\n', 0xFF15, 0x0665,
                                        0x00E9, 0x1D7DF, 0x1F600, 0x0301, 0x3042};
    QString texto;
    // From 0 to 3 characters, so an empty text comes up about one time in four.
    const quint32 largo = Sorteo(4);
    for (quint32 i = 0; i < largo; ++i)
        texto += Cp(alfabeto[Sorteo(std::size(alfabeto))]);
    return texto;
}
