// Micro-benchmark of the board generator: the cost of one new board, the
// solution (GenerarSolucion) and its givens (ElegirFijas), at each of the
// three levels. Every iteration draws a different board from one generator.
// Qt Test reports the figure per iteration, i.e. per board, for each level.
//
// Build with -DSODOKU_BANCOS=ON, then for example:
//
//   banco_generador                          wall time, iterations chosen by Qt Test
//   banco_generador -iterations 100000       a fixed number of iterations
//   banco_generador -minimumvalue 200 -median 5
//                                            at least 200 ms per run, median of 5 runs
//   banco_generador -tickcounter -iterations 10000
//                                            CPU ticks (TSC) instead of wall time
//   banco_generador -perf                    CPU cycles from the Linux perf events,
//                                            where the kernel allows them
//   banco_generador tablero:dificil          one level only
//
// Qt Test's own -callgrind mode is not available with QTEST_APPLESS_MAIN; for
// instruction counts run the program under Callgrind directly,
//
//   valgrind --tool=callgrind banco_generador -iterations 10000 tablero:facil
//   callgrind_annotate --inclusive=yes --tree=caller callgrind.out.<pid>
//
// and divide the inclusive costs of GenerarSolucion and ElegirFijas by their
// call counts (Qt Test may run the measured loop more than once).

#include "logica/Generador.h"
#include "logica/Rejilla.h"
#include "logica/Aleatorio.h"

#include <QTest>

class BancoGenerador : public QObject
{
    Q_OBJECT

private slots:
    void tablero_data();
    void tablero();
};

void BancoGenerador::tablero_data()
{
    QTest::addColumn<int>("nivel");
    QTest::newRow("facil") << 0;
    QTest::newRow("medio") << 1;
    QTest::newRow("dificil") << 2;
}

void BancoGenerador::tablero()
{
    QFETCH(int, nivel);
    TAleatorio azar(20240601u);
    TRejilla<qint32> solucion;
    TRejilla<quint8> fijas;
    int fijasVistas = 0;

    QBENCHMARK {
        Generador::GenerarSolucion(solucion, azar);
        Generador::ElegirFijas(fijas, nivel, azar);
        fijasVistas += fijas(5, 5) + solucion(5, 5);  // keeps the results observable
    }

    int total = 0;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            total += fijas(r, c);
    QCOMPARE(total, Generador::FijasDelNivel(nivel));
    QVERIFY(fijasVistas > 0);
}

QTEST_APPLESS_MAIN(BancoGenerador)

#include "banco_generador.moc"
