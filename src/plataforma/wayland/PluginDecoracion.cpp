#include "PluginDecoracion.h"

#include "DecoracionWayland.h"

QtWaylandClient::QWaylandAbstractDecoration *TPluginDecoracion::create(const QString &, const QStringList &)
{
    return new TDecoracionWayland;
}
