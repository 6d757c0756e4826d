#pragma once

// The game's connection to the X server, or null where the game runs on
// another window system. Only for the files built with X11 support.

#include <QGuiApplication>
#include <xcb/xcb.h>

inline xcb_connection_t *ConexionX()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
