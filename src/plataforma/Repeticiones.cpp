#include "Repeticiones.h"

#include <QKeyEvent>

namespace
{
quint32 Identidad(const QKeyEvent &tecla)
{
    return tecla.nativeScanCode() != 0 ? tecla.nativeScanCode() : quint32(tecla.key()) | 0x80000000u;
}
}

bool TRepeticiones::EsRepeticion(const QKeyEvent &tecla)
{
    if (tecla.isAutoRepeat())
        return tecla.type() == QEvent::KeyPress;
    const quint32 identidad = Identidad(tecla);
    if (tecla.type() == QEvent::KeyRelease) {
        UltimaSuelta.insert(identidad, tecla.timestamp());
        return false;
    }
    if (tecla.type() != QEvent::KeyPress || tecla.timestamp() == 0)
        return false;
    const auto suelta = UltimaSuelta.constFind(identidad);
    return suelta != UltimaSuelta.cend() && *suelta == tecla.timestamp();
}
