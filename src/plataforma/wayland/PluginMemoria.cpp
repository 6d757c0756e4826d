#include "plataforma/wayland/PluginMemoria.h"

#include "plataforma/wayland/IntegracionDeMemoria.h"

QtWaylandClient::QWaylandClientBufferIntegration *TPluginMemoria::create(const QString &, const QStringList &)
{
    return new TIntegracionDeMemoria;
}

// Compiled here, with QT_STATICPLUGIN, so that the plugin is a static one.
#include "moc_PluginMemoria.cpp"
