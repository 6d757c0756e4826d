/*
 * Answers each request with a new title bar, whatever the key.
 */
#include "plataforma/wayland/PluginDecoracion.h"

#include "plataforma/wayland/DecoracionWayland.h"

QtWaylandClient::QWaylandAbstractDecoration *TPluginDecoracion::create(const QString &, const QStringList &)
{
    return new TDecoracionWayland;
}
