/*
 * Makes Qt's X11 platform paint without shared memory, by environment variable.
 */
#include "app/PintadoX11.h"

#include "app/Entorno.h"

void PintarPorLaConexionX11()
{
    PonerSiFalta("QT_XCB_NO_MITSHM", "1");
}
