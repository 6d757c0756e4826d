/*
 * Chooses drawing without OpenGL through environment variables, which must be set before Qt and
 * GTK start up and read them.
 */
#include "DibujoSinGl.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef SODOKU_DECORACION_WAYLAND
#include <QtPlugin>
Q_IMPORT_PLUGIN(TPluginMemoria)
#endif

namespace
{

[[maybe_unused]] void PonerSiFalta(const char *variable, const char *valor)
{
    // A variable that is set but empty counts as missing.
    if (qEnvironmentVariableIsEmpty(variable))
        qputenv(variable, QByteArray(valor));
}

}

void DibujarSinOpenGl()
{
#ifdef SODOKU_DECORACION_WAYLAND
    PonerSiFalta("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "sodoku");
#endif
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    PonerSiFalta("GDK_GL", "disable");
#endif
}
