#pragma once

#include "plataforma/wayland/DecoracionQt.h"

// Hands Qt's Wayland client the game's own title bar, under the key
// "sodoku". A library of its own, which only Qt's Wayland platform loads,
// from the folder that the game adds to Qt's library paths under Wayland.
class TPluginDecoracion : public QtWaylandClient::QWaylandDecorationPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "PluginDecoracion.json")

public:
    QtWaylandClient::QWaylandAbstractDecoration *create(const QString &clave, const QStringList &parametros) override;
};
