#pragma once

#include <QtGlobal>

class QKeyEvent;

namespace Teclado
{
// The hardware code of the key in P's place on a PC keyboard, as Qt reports
// it in QKeyEvent::nativeScanCode(): the evdev code plus 8 under X11 and
// Wayland, the set 1 scan code on Windows.
#ifdef Q_OS_WIN
constexpr quint32 CodigoDeLaP = 0x19;
#else
constexpr quint32 CodigoDeLaP = 33;
#endif

// True for the key that types P, and for the key in P's place whatever it
// types on the player's layout ("з" on a Russian one, "π" on a Greek one).
bool EsLaP(const QKeyEvent *tecla);

// Whether a key pauses and resumes the game: the Pause key, or P (as above)
// with no system modifier held (Ctrl, Alt or the logo key: their
// combinations are the desktop's, not the game's).
bool EsDePausa(const QKeyEvent &tecla);

// Whether a key has a system modifier held with it.
bool ConModificadorDeSistema(const QKeyEvent &tecla);
}
