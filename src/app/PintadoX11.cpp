#include "app/PintadoX11.h"

#include <QByteArray>
#include <QtGlobal>

void PintarPorLaConexionX11()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}
