#include "plataforma/AvisoDeMarco.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <utility>

#ifdef SODOKU_XKB
#include "plataforma/ConexionX.h"

#include <cstdlib>
#endif

// The atom of the property in which the window manager states the frame's
// left, right, top and bottom widths is asked for here and its answer read
// with the first event: by then it has come, and the window is not kept
// from showing by a round trip to the server. Off X11 nothing is asked.
TAvisoDeMarco::TAvisoDeMarco(QWidget *ventana, std::function<void()> aviso)
    : QObject(ventana), Ventana(ventana), Aviso(std::move(aviso))
{
#ifdef SODOKU_XKB
    if (xcb_connection_t *conexion = ConexionX()) {
        static const char nombre[] = "_NET_FRAME_EXTENTS";
        PedidoDeAtomo = xcb_intern_atom(conexion, 0, sizeof nombre - 1, nombre).sequence;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

TAvisoDeMarco::~TAvisoDeMarco()
{
#ifdef SODOKU_XKB
    if (PedidoDeAtomo)
        xcb_discard_reply(ConexionX(), *PedidoDeAtomo);
#endif
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

#ifdef SODOKU_XKB
quint32 TAvisoDeMarco::AtomoDeExtensiones()
{
    if (PedidoDeAtomo) {
        xcb_intern_atom_reply_t *respuesta =
            xcb_intern_atom_reply(ConexionX(), xcb_intern_atom_cookie_t{*std::exchange(PedidoDeAtomo, std::nullopt)},
                                  nullptr);
        Atomo = respuesta ? respuesta->atom : 0;
        std::free(respuesta);
    }
    return Atomo;
}
#endif

bool TAvisoDeMarco::nativeEventFilter(const QByteArray &tipo, void *mensaje, qintptr *)
{
#ifdef SODOKU_XKB
    if (tipo != "xcb_generic_event_t" || !Ventana->internalWinId())
        return false;
    const auto *evento = static_cast<const xcb_generic_event_t *>(mensaje);
    if ((evento->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *cambio = static_cast<const xcb_property_notify_event_t *>(mensaje);
    if (cambio->window == Ventana->internalWinId() && cambio->atom == AtomoDeExtensiones())
        QMetaObject::invokeMethod(this, [this] { Aviso(); }, Qt::QueuedConnection);
#else
    Q_UNUSED(tipo);
    Q_UNUSED(mensaje);
#endif
    return false;
}
