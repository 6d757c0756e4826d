/*
 * Gives environment variables a default; one set but empty counts as missing.
 */
#include "app/Entorno.h"

#include <QByteArray>
#include <QtGlobal>

void PonerSiFalta(const char *variable, const char *valor)
{
    if (qEnvironmentVariableIsEmpty(variable))
        qputenv(variable, QByteArray(valor));
}
