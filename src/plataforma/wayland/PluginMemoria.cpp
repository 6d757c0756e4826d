/*
 * Answers each request with a new shared-memory integration, whatever the key.
 */
#include "plataforma/wayland/PluginMemoria.h"

#include "plataforma/wayland/IntegracionDeMemoria.h"

QtWaylandClient::QWaylandClientBufferIntegration *TPluginMemoria::create(const QString &, const QStringList &)
{
    return new TIntegracionDeMemoria;
}
