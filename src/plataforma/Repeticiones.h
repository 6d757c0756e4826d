#pragma once

#include <QHash>
#include <QSet>
#include <QtGlobal>

class QKeyEvent;

// Tells the presses of a key held down, which the keyboard repeats, from the
// player's presses, without depending on when events are read:
// - Wayland and Windows mark their repeats, and Qt passes the mark on;
// - a press of a key that is still down (no release since its last press)
//   is a repeat: the X server repeats that way once asked to
//   (PedirRepeticionesSinSoltar);
// - otherwise the X server repeats a key by a release and a press that carry
//   one and the same server time, which Qt marks only when the press has
//   already arrived as it handles the release (a busy machine often misses
//   that): a press at the very time of the last release of the same key is
//   a repeat too, since no finger lets a key up and down within one
//   millisecond.
// The times may be lost on the way (the accessibility bridge passes copies
// of key events on without them); the other two signs are kept.
class TRepeticiones
{
public:
    // Reads each key event once, in the order they come: notes presses and
    // releases and answers true for a press that only repeats a held key.
    bool EsRepeticion(const QKeyEvent &tecla);
    // Forgets which keys are down: their releases may go to another program.
    void Olvidar();

    // Asks the X server, where the game runs on one, to repeat a held key
    // by presses alone, with no release between them.
    static void PedirRepeticionesSinSoltar();

private:
    // Keys by their hardware code (or by their Qt code where the platform
    // gives none).
    QSet<quint32> Pulsadas;
    QHash<quint32, quint64> UltimaSuelta; // the time of each key's last release; 0 is unknown
};
