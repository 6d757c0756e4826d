#include "plataforma/AvisoDeMarco.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <utility>

#ifdef SODOKU_XKB
#include <cstdlib>
#include <xcb/xcb.h>

namespace
{
// The atom of the property in which the window manager states the frame's
// left, right, top and bottom widths; none off X11.
quint32 AtomoDeExtensiones()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return 0;
    static const char nombre[] = "_NET_FRAME_EXTENTS";
    xcb_connection_t *conexion = x11->connection();
    auto pedido = xcb_intern_atom(conexion, 0, sizeof nombre - 1, nombre);
    xcb_intern_atom_reply_t *respuesta = xcb_intern_atom_reply(conexion, pedido, nullptr);
    const quint32 atomo = respuesta ? respuesta->atom : 0;
    std::free(respuesta);
    return atomo;
}
}
#endif

TAvisoDeMarco::TAvisoDeMarco(QWidget *ventana, std::function<void()> aviso)
    : QObject(ventana), Ventana(ventana), Aviso(std::move(aviso))
{
#ifdef SODOKU_XKB
    Atomo = AtomoDeExtensiones();
#endif
    if (Atomo != 0)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

TAvisoDeMarco::~TAvisoDeMarco()
{
    if (Atomo != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TAvisoDeMarco::nativeEventFilter(const QByteArray &tipo, void *mensaje, qintptr *)
{
#ifdef SODOKU_XKB
    if (tipo != "xcb_generic_event_t" || !Ventana->internalWinId())
        return false;
    const auto *evento = static_cast<const xcb_generic_event_t *>(mensaje);
    if ((evento->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *cambio = static_cast<const xcb_property_notify_event_t *>(mensaje);
    if (cambio->atom == Atomo && cambio->window == Ventana->internalWinId())
        QMetaObject::invokeMethod(this, [this] { Aviso(); }, Qt::QueuedConnection);
#else
    Q_UNUSED(tipo);
    Q_UNUSED(mensaje);
#endif
    return false;
}
