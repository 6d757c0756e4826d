#include "Repeticiones.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef SODOKU_XKB
// The C header names a member "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif

namespace
{
quint32 Identidad(const QKeyEvent &tecla)
{
    return tecla.nativeScanCode() != 0 ? tecla.nativeScanCode() : quint32(tecla.key()) | 0x80000000u;
}
}

bool TRepeticiones::EsRepeticion(const QKeyEvent &tecla)
{
    const quint32 identidad = Identidad(tecla);
    if (tecla.type() == QEvent::KeyRelease) {
        if (!tecla.isAutoRepeat()) {
            Pulsadas.remove(identidad);
            UltimaSuelta.insert(identidad, tecla.timestamp());
        }
        return false;
    }
    if (tecla.type() != QEvent::KeyPress)
        return false;
    const bool sinSoltar = Pulsadas.contains(identidad);
    Pulsadas.insert(identidad);
    const auto suelta = UltimaSuelta.constFind(identidad);
    const bool alSoltar = tecla.timestamp() != 0 && suelta != UltimaSuelta.cend() && *suelta == tecla.timestamp();
    return tecla.isAutoRepeat() || sinSoltar || alSoltar;
}

void TRepeticiones::Olvidar()
{
    Pulsadas.clear();
}

// The answer is not waited for, which would cost a round trip to the server
// before the window is up: the repeats are told either way.
void TRepeticiones::PedirRepeticionesSinSoltar()
{
#ifdef SODOKU_XKB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *conexion = x11->connection();
    const uint32_t bandera = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    auto pedido = xcb_xkb_per_client_flags(conexion, XCB_XKB_ID_USE_CORE_KBD, bandera, bandera, 0, 0, 0);
    xcb_discard_reply(conexion, pedido.sequence);
#endif
}
