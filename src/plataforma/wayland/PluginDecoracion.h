#pragma once

#include "plataforma/wayland/DecoracionQt.h"

// Hands Qt's Wayland client the game's own title bar, under the key
// "sodoku". Built into the program as a static plugin.
class TPluginDecoracion : public QtWaylandClient::QWaylandDecorationPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "PluginDecoracion.json")

public:
    QtWaylandClient::QWaylandAbstractDecoration *create(const QString &clave, const QStringList &parametros) override;
};
