#include "plataforma/wayland/PluginDecoracion.h"

#include "plataforma/wayland/DecoracionWayland.h"

QtWaylandClient::QWaylandAbstractDecoration *TPluginDecoracion::create(const QString &, const QStringList &)
{
    return new TDecoracionWayland;
}

// Compiled here, with QT_STATICPLUGIN, so that the plugin is a static one.
#include "moc_PluginDecoracion.cpp"
