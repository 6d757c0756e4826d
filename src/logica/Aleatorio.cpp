/*
 * Steps the seed once per draw and scales it to the range asked.
 */
#include "logica/Aleatorio.h"

#include <QDateTime>
#include <QTime>

quint32 TAleatorio::Sorteo(quint32 n)
{
    Semilla = Semilla * 134775813u + 1u;  // wraps modulo 2^32
    // With n = 9, a new seed of 2^31 gives 4; n = 0 gives 0.
    return static_cast<quint32>((static_cast<quint64>(Semilla) * n) >> 32);
}

quint32 TAleatorio::SemillaDeLaHora()
{
    return SemillaDeLaHora(QDateTime::currentDateTimeUtc());
}

quint32 TAleatorio::SemillaDeLaHora(const QDateTime &ahora)
{
    return static_cast<quint32>(ahora.toUTC().time().msecsSinceStartOfDay());
}
