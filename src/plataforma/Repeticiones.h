#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <QtGlobal>

#include <functional>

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
//
// A release goes to the window that has the keyboard then: one that comes as
// a window closes (a quick tap of Return on a message's button) is lost with
// the window (under Wine even one let go just after the box closed). So
// once the keyboard has moved to another window, a key pressed in a window
// since hidden or gone is watched: as soon as the platform says it is up it
// counts as let up, and Windows, which missed that release too and marks
// the next press of the key as a repeat, is not believed for that press.
class TRepeticiones
{
public:
    // Whether the platform says a key, by its hardware code and its virtual
    // key, is down now; false where it cannot tell.
    using TConsulta = std::function<bool(quint32 codigo, quint32 virtual_)>;
    static bool AbajoEnLaPlataforma(quint32 codigo, quint32 virtual_);

    explicit TRepeticiones(TConsulta consulta = AbajoEnLaPlataforma) : Consulta(std::move(consulta)) {}

    // Reads each key event once, in the order they come, with the window it
    // came to: notes presses and releases and answers true for a press that
    // only repeats a held key.
    bool EsRepeticion(const QKeyEvent &tecla, QWindow *ventana);
    // Forgets the keys pressed in a window no longer shown that are no
    // longer down; true while some of them are still down, to be asked
    // again.
    bool RevisarSinVentana();
    // Forgets which keys are down: their releases may go to another program.
    void Olvidar();

    // Asks the X server, where the game runs on one, to repeat a held key
    // by presses alone, with no release between them.
    static void PedirRepeticionesSinSoltar();

private:
    struct TPulsada
    {
        QPointer<QWindow> Ventana; // where its press went
        quint32 Codigo = 0;        // the platform's codes of the key, 0 where unknown
        quint32 Virtual = 0;
    };

    TConsulta Consulta;
    // Keys by their hardware code (or by their Qt code where the platform
    // gives none).
    QHash<quint32, TPulsada> Pulsadas;
    QSet<quint32> SoltadasSinAviso; // found let up when the keyboard moved, their release never seen
    QHash<quint32, quint64> UltimaSuelta; // the time of each key's last release; 0 is unknown
};
