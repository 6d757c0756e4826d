#include "app/Decoracion.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef SODOKU_DECORACION_WAYLAND
#include <QtPlugin>
Q_IMPORT_PLUGIN(TPluginDecoracion)
#endif

void ElegirDecoracionPropia()
{
#ifdef SODOKU_DECORACION_WAYLAND
    qputenv("QT_WAYLAND_DECORATION", "sodoku");
#endif
}
