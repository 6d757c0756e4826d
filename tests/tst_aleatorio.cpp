#include "plataforma/Aleatorio.h"

#include <QTest>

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

    void semillaAvanzaComoCongruencial()
    {
        TAleatorio azar(1);
        azar.Sorteo(5);
        QCOMPARE(azar.SemillaActual(), 134775814u);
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
};

QTEST_APPLESS_MAIN(TstAleatorio)
#include "tst_aleatorio.moc"
