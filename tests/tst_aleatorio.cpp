#include "logica/Aleatorio.h"
#include "ComunDePrueba.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

// The generator must reproduce the reference sequence bit for bit, so that a
// seed always gives the same boards.
class TstAleatorio : public QObject
{
    Q_OBJECT

private slots:
    void sorteos_data()
    {
        QTest::addColumn<quint32>("semilla");
        QTest::addColumn<quint32>("n");
        QTest::addColumn<QList<quint32>>("esperados");
        QTest::newRow("seed 0, below 9") << 0u << 9u << QList<quint32>{0, 0, 7, 1, 2, 6, 2, 1, 3, 3};
        QTest::newRow("seed 2^32-1, below 1000")
            << 4294967295u << 1000u << QList<quint32>{968, 201, 519, 132, 874};
    }

    void sorteos()
    {
        QFETCH(quint32, semilla);
        QFETCH(quint32, n);
        QFETCH(QList<quint32>, esperados);
        TAleatorio azar(semilla);
        QList<quint32> obtenidos;
        for (qsizetype i = 0; i < esperados.size(); ++i)
            obtenidos << azar.Sorteo(n);
        QCOMPARE(obtenidos, esperados);
    }

    // After one draw from seed 1 the generator stands where seed
    // 1 * 134775813 + 1 starts: both draw the same from then on.
    void semillaAvanzaComoCongruencial()
    {
        TAleatorio azar(1);
        azar.Sorteo(5);
        TAleatorio sembrado(134775814u);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(azar.Sorteo(1000000), sembrado.Sorteo(1000000));
    }

    void sorteosQuedanPorDebajoDeN()
    {
        TAleatorio azar(12345);
        for (quint32 n : {1u, 2u, 3u, 9u, 1000u, 4294967295u})
            for (int i = 0; i < 1000; ++i)
                QVERIFY(azar.Sorteo(n) < n);
    }

    void semillaDeLaHoraEsDeUnDia()
    {
        QVERIFY(TAleatorio::SemillaDeLaHora() < 24u * 60 * 60 * 1000);
    }

    // The system clock's seed is its universal time of day, read between two
    // readings of the C++ clock, in whatever zone the machine is set to.
    void semillaDeLaHoraLeeElReloj()
    {
        const qint64 antes = MilisegundosDelDiaUtc();
        const qint64 semilla = TAleatorio::SemillaDeLaHora();
        const qint64 despues = MilisegundosDelDiaUtc();
        // Read between the two readings; across midnight the day starts again.
        const bool entre = antes <= despues ? antes <= semilla && semilla <= despues
                                            : semilla >= antes || semilla <= despues;
        QVERIFY2(entre, qPrintable(QStringLiteral("seed %1 ms, universal time of day read %2 ms before and %3 ms after")
                                       .arg(semilla)
                                       .arg(antes)
                                       .arg(despues)));
    }

    // The seed is the time of day in universal time, whatever the local zone:
    // the same instant, now and at 23:30 UTC (already the next day east of
    // UTC), expressed in zones east and west of UTC, by name (from the time
    // zone database) and as fixed offsets (which need no database). The zone
    // is handed to the seed with the instant, so the rows need not change the
    // process's zone, which not every system lets a program do.
    void semillaDeLaHoraEnHoraUniversal_data()
    {
        QTest::addColumn<QByteArray>("zona");  // empty: a fixed offset
        QTest::addColumn<int>("desfase");      // seconds east of UTC; none of these zones has summer time
        // Names that Qt's table of Windows zones knows as well (it calls
        // Kolkata by its old name, Asia/Calcutta).
        QTest::newRow("UTC") << QByteArray("UTC") << 0;
        QTest::newRow("Asia/Colombo, 5:30 east") << QByteArray("Asia/Colombo") << 19800;
        QTest::newRow("America/Bogota, 5:00 west") << QByteArray("America/Bogota") << -18000;
        QTest::newRow("fixed offset 5:30 east") << QByteArray() << 19800;
        QTest::newRow("fixed offset 5:00 west") << QByteArray() << -18000;
        QTest::newRow("fixed offset 14:00 east") << QByteArray() << 50400;
    }

    void semillaDeLaHoraEnHoraUniversal()
    {
        QFETCH(QByteArray, zona);
        QFETCH(int, desfase);
        const QTimeZone huso = zona.isEmpty() ? QTimeZone(desfase) : QTimeZone(zona);
        const QDateTime ahora = QDateTime::currentDateTimeUtc();
        const QDateTime casiMedianoche(QDate(2026, 3, 1), QTime(23, 30, 15, 250), Qt::UTC);
        for (const QDateTime &instante : {ahora, casiMedianoche}) {
            const QDateTime local = instante.toTimeZone(huso);
            // The zone must really be in force, or the row would prove nothing.
            QVERIFY2(huso.isValid() && local.offsetFromUtc() == desfase,
                     qPrintable(QStringLiteral("zone %1 gives an offset of %2 s, not %3 s: is the time zone "
                                               "database (Debian package tzdata) installed?")
                                    .arg(zona.isEmpty() ? QString::number(desfase) : QString::fromLatin1(zona))
                                    .arg(local.offsetFromUtc())
                                    .arg(desfase)));
            const qint64 esperada = instante.toMSecsSinceEpoch() % MilisegundosPorDia;
            QCOMPARE(qint64(TAleatorio::SemillaDeLaHora(local)), esperada);
        }
    }
};

QTEST_APPLESS_MAIN(TstAleatorio)
#include "tst_aleatorio.moc"
