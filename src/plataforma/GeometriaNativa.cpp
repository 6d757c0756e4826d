/*
 * Asks the X server for a window's rectangle in root coordinates, and gives none in a build
 * without SODOKU_XKB.
 */
#include "plataforma/GeometriaNativa.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef SODOKU_XKB
#include "plataforma/ConexionX.h"

#include <cstdlib>
#include <memory>
#endif

std::optional<QRect> GeometriaNativa::DeVentana(const QWindow *ventana)
{
#ifdef SODOKU_XKB
    xcb_connection_t *conexion = ConexionX();
    // The handle is checked first because winId() would create a native window where there is
    // none.
    if (!conexion || !ventana || !ventana->handle())
        return std::nullopt;
    const auto id = xcb_window_t(ventana->winId());
    const xcb_screen_t *pantalla = xcb_setup_roots_iterator(xcb_get_setup(conexion)).data;
    // Both requests go out before either reply is awaited, which saves a round trip.
    const auto geometria = xcb_get_geometry(conexion, id);
    // The geometry's own position is relative to the parent window, so the window's corner is
    // translated to the root instead.
    const auto traslado = xcb_translate_coordinates(conexion, id, pantalla->root, 0, 0);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> tamano(
        xcb_get_geometry_reply(conexion, geometria, nullptr), &std::free);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origen(
        xcb_translate_coordinates_reply(conexion, traslado, nullptr), &std::free);
    if (!tamano || !origen)
        return std::nullopt;
    return QRect(origen->dst_x, origen->dst_y, tamano->width, tamano->height);
#else
    Q_UNUSED(ventana);
    return std::nullopt;
#endif
}
