#include "Cifras.h"

QString RellenaCeros(quint16 valor, quint8 ancho, bool ceros)
{
    QString texto = QString::number(valor).rightJustified(ancho, QLatin1Char(' '));
    if (ceros)
        texto.replace(QLatin1Char(' '), QLatin1Char('0'));
    return texto;
}
