/*
 * Pads numbers to a fixed width and joins three of them into the clock's text.
 */
#include "logica/Cifras.h"

QString RellenaCeros(quint16 valor, quint8 ancho, bool ceros)
{
    // With width 2, 5 becomes " 5" and then "05"; 123 stays whole.
    QString texto = QString::number(valor).rightJustified(ancho, QLatin1Char(' '));
    if (ceros)
        texto.replace(QLatin1Char(' '), QLatin1Char('0'));
    return texto;
}

QString TextoReloj(int horas, int minutos, int segundos)
{
    return RellenaCeros(quint16(horas), 2, true) + QStringLiteral(" h : ") + RellenaCeros(quint16(minutos), 2, true)
           + QStringLiteral(" m : ") + RellenaCeros(quint16(segundos), 2, true) + QStringLiteral(" s");
}
