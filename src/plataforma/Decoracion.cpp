/*
 * Points Qt's Wayland client at the decoration named sodoku, but only in a build that links that
 * plugin in.
 */
#include "Decoracion.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef SODOKU_DECORACION_WAYLAND
#include <QtPlugin>
Q_IMPORT_PLUGIN(TPluginDecoracion)
#endif

void ElegirDecoracionPropia()
{
    if (HayDecoracionPropia())
        qputenv("QT_WAYLAND_DECORATION", "sodoku");
}

bool HayDecoracionPropia()
{
#ifdef SODOKU_DECORACION_WAYLAND
    return true;
#else
    return false;
#endif
}
