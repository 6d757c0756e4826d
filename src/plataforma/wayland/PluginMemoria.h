#pragma once

#include "plataforma/wayland/MemoriaQt.h"

// Hands Qt's Wayland client the game's shared-memory buffer integration,
// under the key "sodoku". A library of its own, which only Qt's Wayland
// platform loads, from the folder that the game adds to Qt's library paths
// under Wayland.
class TPluginMemoria : public QtWaylandClient::QWaylandClientBufferIntegrationPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandClientBufferIntegrationFactoryInterface_iid FILE "PluginMemoria.json")

public:
    QtWaylandClient::QWaylandClientBufferIntegration *create(const QString &clave,
                                                             const QStringList &parametros) override;
};
