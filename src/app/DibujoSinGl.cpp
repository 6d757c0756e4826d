#include "app/DibujoSinGl.h"

#include <QByteArray>
#include <QtGlobal>

void DibujarSinOpenGl()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("GDK_GL"))
        qputenv("GDK_GL", QByteArray("disable"));
#endif
}
