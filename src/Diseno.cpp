#include "Diseno.h"

#include "Cifras.h"
#include "plataforma/Apariencia.h"

#include <QFont>

QString TextoReloj(int horas, int minutos, int segundos)
{
    return RellenaCeros(quint16(horas), 2, true) + QStringLiteral(" h : ") + RellenaCeros(quint16(minutos), 2, true)
           + QStringLiteral(" m : ") + RellenaCeros(quint16(segundos), 2, true) + QStringLiteral(" s");
}

QFont LetraDelJuego(const TEscala &escala)
{
    return LetraDeDiseno(escala, TextoReloj(0, 0, 0), AnchoDelReloj);
}
