/*
 * Checks the sudoku generator in two ways: one seed must reproduce a board written out in full,
 * and 3000 seeds per level must give grids that keep the rules. Each board comes from one random
 * source passed first to GenerarSolucion and then to ElegirFijas, and the expected board holds for
 * that order. Rows and columns count from 1 throughout.
 */
#include "ComunDePrueba.h"
#include "logica/Generador.h"
#include "logica/Aleatorio.h"

#include <QTest>

#include <set>

namespace
{
QString Fila(const TRejilla<qint32> &s, int r)
{
    QString t;
    for (int c = 1; c <= 9; ++c)
        t += QString::number(s(r, c));
    return t;
}

QString FilaDeFijas(const TRejilla<qint32> &s, const TRejilla<quint8> &f, int r)
{
    QString t;
    for (int c = 1; c <= 9; ++c)
        t += f(r, c) ? QString::number(s(r, c)) : QStringLiteral(".");
    return t;
}

// Inside one box the three cells of a row always hold {1,4,7}, {2,5,8} or
// {3,6,9}: the in-band and in-stack exchanges keep the base grid's triples.
bool TriosDeLaBase(const TRejilla<qint32> &s)
{
    for (int r = 1; r <= 9; ++r) {
        for (int c0 = 1; c0 <= 7; c0 += 3) {
            // Equal remainders by 3 mark a trio: 7, 1, 4 leave only 1 and pass, while 1, 5, 7
            // leave 1 and 2 and fail.
            std::set<int> restos{s(r, c0) % 3, s(r, c0 + 1) % 3, s(r, c0 + 2) % 3};
            if (restos.size() != 1)
                return false;
        }
    }
    return true;
}
}

class TstGenerador : public QObject
{
    Q_OBJECT

private slots:
    void tableroConocido()
    {
        TAleatorio azar(43200000);  // 12:00:00.000 UTC
        TRejilla<qint32> s;
        TRejilla<quint8> f;
        Generador::GenerarSolucion(s, azar);
        Generador::ElegirFijas(f, 0, azar);
        const QStringList solucion{"285936471", "396147582", "174825369", "639471825", "528369714",
                                   "417258693", "741582936", "963714258", "852693147"};
        // Level 0 gives three cells per box, so the digits here add up to 27.
        const QStringList fijas{"2........", "39.1.75.2", ".....5.6.", "..9..1.25", ".28..9...",
                                ".....8..3", ".4.5.2.36", "....1....", "8.2...1.."};
        for (int r = 1; r <= 9; ++r) {
            QCOMPARE(Fila(s, r), solucion[r - 1]);
            QCOMPARE(FilaDeFijas(s, f, r), fijas[r - 1]);
        }
    }

    void propiedades_data() { FilasDeNiveles(); }

    void propiedades()
    {
        QFETCH(int, nivel);
        QFETCH(int, fijas);
        QCOMPARE(Generador::FijasDelNivel(nivel), fijas);
        for (quint32 semilla = 0; semilla < 3000; ++semilla) {
            // The product wraps at 32 bits, spreading neighbouring seeds far apart: 1 gives
            // 2654435761 and 2 gives 1013904226. The multiplier is odd, so no two seeds coincide.
            TAleatorio azar(semilla * 2654435761u);
            TRejilla<qint32> s;
            TRejilla<quint8> f;
            Generador::GenerarSolucion(s, azar);
            Generador::ElegirFijas(f, nivel, azar);
            const QString rejilla = FalloDeRejilla(s);
            // The message shows semilla before the multiplication; repeat the product to rebuild
            // the board.
            QVERIFY2(rejilla.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(semilla).arg(rejilla)));
            QVERIFY(TriosDeLaBase(s));
            int total = 0;
            for (int r = 1; r <= 9; ++r) {
                for (int c = 1; c <= 9; ++c) {
                    // With values of 0 or 1 only, the sum below is the number of givens.
                    QVERIFY(f(r, c) <= 1);
                    total += f(r, c);
                    const int enCaja = Generador::FijasEnCaja(f, r, c);
                    // The generator's count is asked from every cell and compared with the test
                    // helper's own.
                    QCOMPARE(enCaja, FijasEnSuCaja(f, r, c));
                    QVERIFY(enCaja <= 3);
                    if (nivel == 0)
                        QCOMPARE(enCaja, 3);
                }
            }
            QCOMPARE(total, fijas);
            const QString dadas = FalloDeFijas(f, fijas);
            QVERIFY2(dadas.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(semilla).arg(dadas)));
        }
    }

    void fijasEnCajaSumaSoloSuCaja()
    {
        TRejilla<quint8> f;
        f.Llenar(0);
        // Two opposite corners of the centre box, so a count that missed an edge row or column
        // would not reach 2. The third cell touches that box only diagonally.
        f(4, 6) = 1;
        f(6, 4) = 1;
        f(3, 3) = 1;  // another box
        for (int r = 4; r <= 6; ++r)
            for (int c = 4; c <= 6; ++c)
                QCOMPARE(Generador::FijasEnCaja(f, r, c), 2);
        QCOMPARE(Generador::FijasEnCaja(f, 1, 1), 1);
        QCOMPARE(Generador::FijasEnCaja(f, 9, 9), 0);
    }
};

QTEST_APPLESS_MAIN(TstGenerador)
#include "tst_generador.moc"
