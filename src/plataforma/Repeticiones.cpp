#include "plataforma/Repeticiones.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifdef SODOKU_XKB
#include "plataforma/ConexionX.h"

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

bool TRepeticiones::EsRepeticion(const QKeyEvent &tecla, QWindow *ventana)
{
    const quint32 identidad = Identidad(tecla);
    if (tecla.type() == QEvent::KeyRelease) {
        if (!tecla.isAutoRepeat()) {
            Pulsadas.remove(identidad);
            SoltadasSinAviso.remove(identidad);
            UltimaSuelta.insert(identidad, tecla.timestamp());
        }
        return false;
    }
    if (tecla.type() != QEvent::KeyPress)
        return false;
    const bool sinSoltar = Pulsadas.contains(identidad);
    Pulsadas.insert(identidad, {ventana, tecla.nativeScanCode(), tecla.nativeVirtualKey()});
    // The mark of a press after a release that never came is stale.
    const bool marcada = tecla.isAutoRepeat() && !SoltadasSinAviso.remove(identidad);
    const auto suelta = UltimaSuelta.constFind(identidad);
    const bool alSoltar = tecla.timestamp() != 0 && suelta != UltimaSuelta.cend() && *suelta == tecla.timestamp();
    return marcada || sinSoltar || alSoltar;
}

bool TRepeticiones::RevisarSinVentana()
{
    bool quedan = false;
    for (auto pulsada = Pulsadas.begin(); pulsada != Pulsadas.end();) {
        const bool sinVentana = !pulsada->Ventana || !pulsada->Ventana->isVisible();
        if (sinVentana && !Consulta(pulsada->Codigo, pulsada->Virtual)) {
            SoltadasSinAviso.insert(pulsada.key());
            pulsada = Pulsadas.erase(pulsada);
            continue;
        }
        quedan = quedan || sinVentana;
        ++pulsada;
    }
    return quedan;
}

bool TRepeticiones::AbajoEnLaPlataforma(quint32 codigo, quint32 virtual_)
{
#ifdef Q_OS_WIN
    Q_UNUSED(codigo);
    return virtual_ != 0 && (GetAsyncKeyState(int(virtual_)) & 0x8000) != 0;
#elif defined(SODOKU_XKB)
    Q_UNUSED(virtual_);
    xcb_connection_t *conexion = ConexionX();
    if (!conexion || codigo == 0 || codigo > 255)
        return false;
    xcb_query_keymap_reply_t *mapa = xcb_query_keymap_reply(conexion, xcb_query_keymap(conexion), nullptr);
    const bool abajo = mapa && (mapa->keys[codigo / 8] & (1u << (codigo % 8)));
    std::free(mapa);
    return abajo;
#else
    // Wayland gives no way to ask; its repeats carry Qt's mark anyway.
    Q_UNUSED(codigo);
    Q_UNUSED(virtual_);
    return false;
#endif
}

void TRepeticiones::Olvidar()
{
    Pulsadas.clear();
    SoltadasSinAviso.clear();
}

// The answer is not waited for, which would cost a round trip to the server
// before the window is up: the repeats are told either way.
void TRepeticiones::PedirRepeticionesSinSoltar()
{
#ifdef SODOKU_XKB
    xcb_connection_t *conexion = ConexionX();
    if (!conexion)
        return;
    const uint32_t bandera = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    auto pedido = xcb_xkb_per_client_flags(conexion, XCB_XKB_ID_USE_CORE_KBD, bandera, bandera, 0, 0, 0);
    xcb_discard_reply(conexion, pedido.sequence);
#endif
}
