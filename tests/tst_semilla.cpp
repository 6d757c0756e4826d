#include "SodokuDePrueba.h"

#include "logica/Aleatorio.h"

// The first board of a run depends on the universal time of day alone, not
// on the player's zone. CTest runs this program in UTC and in zones east and
// west of it, where a board seeded from the local time would differ.
class TstSemilla : public QObject
{
    Q_OBJECT

private slots:
    // The window made without a seed shows the easy board of one of the
    // universal times of day read just before and just after it was made.
    void primerTableroDeLaHoraUniversal()
    {
        const qint64 antes = MilisegundosDelDiaUtc();
        TSodokuDePrueba w;
        const qint64 despues = MilisegundosDelDiaUtc();
        QList<qint64> momentos;
        // Across midnight the day starts again.
        for (qint64 m = antes; m != despues + 1; m = (m + 1) % MilisegundosPorDia)
            momentos << m;
        bool hallado = false;
        for (qint64 momento : momentos) {
            TAleatorio azar{quint32(momento)};
            TPartida partida;
            partida.Nueva(0, azar);
            hallado = hallado || (partida.Estado().Solucion == w.Estado().Solucion
                                  && partida.Estado().Fijas == w.Estado().Fijas);
        }
        QVERIFY2(hallado, qPrintable(QStringLiteral("the first board is that of no universal time of day "
                                                    "from %1 to %2 ms (zone %3)")
                                         .arg(antes)
                                         .arg(despues)
                                         .arg(QString::fromLocal8Bit(qgetenv("TZ")))));
    }
};

QTEST_MAIN(TstSemilla)
#include "tst_semilla.moc"
