/*
 * Turns GL off for GTK on Unix systems other than macOS.
 */
#include "app/DibujoSinGl.h"

#include "app/Entorno.h"

#include <QtGlobal>

void DibujarSinOpenGl()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    PonerSiFalta("GDK_GL", "disable");
#endif
}
