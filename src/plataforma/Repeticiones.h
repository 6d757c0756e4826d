#pragma once

#include <QHash>
#include <QtGlobal>

class QKeyEvent;

// Tells the presses of a key held down, which the keyboard repeats, from the
// player's presses, without depending on when events are read. Wayland and
// Windows mark their repeats, and Qt passes the mark on. The X server
// repeats a key by a release and a press that carry one and the same server
// time; Qt marks them only when the press has already arrived as it handles
// the release, which a busy machine often misses. So a press at the very
// time of the last release of the same key is a repeat as well: no finger
// lets a key up and presses it again within one millisecond.
class TRepeticiones
{
public:
    // Reads every key event in the order they come: notes the releases and
    // answers true for a press that only repeats a held key. Reading the same
    // event more than once changes nothing.
    bool EsRepeticion(const QKeyEvent &tecla);

private:
    // The time of the last release of each key, by its hardware code (or by
    // its Qt code where the platform gives none). A time of 0 is unknown.
    QHash<quint32, quint64> UltimaSuelta;
};
