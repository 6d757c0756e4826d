#include "SodokuDePrueba.h"

#include <QFontInfo>
#include <QPushButton>
#include <QScreen>

// Design units against the screen's real pixel density. The program runs
// twice under ctest: at 96 DPI and ratio 1, and with QT_SCALE_FACTOR=1.25,
// where the real density is 120 pixels per inch again.
class TstEscala : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data()
    {
        QTest::addColumn<double>("ppp");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("unidades");
        QTest::addColumn<int>("pixeles");
        QTest::newRow("design density") << 120.0 << 1.0 << 364 << 364;
        QTest::newRow("96 dpi width") << 96.0 << 1.0 << 600 << 480;
        QTest::newRow("96 dpi height rounds") << 96.0 << 1.0 << 364 << 291;
        QTest::newRow("96 dpi cell") << 96.0 << 1.0 << 25 << 20;
        QTest::newRow("ratio 1.25 in logical pixels") << 96.0 << 1.25 << 600 << 480;
        QTest::newRow("ratio 2") << 96.0 << 2.0 << 25 << 20;
        QTest::newRow("144 dpi") << 144.0 << 1.0 << 25 << 30;
        QTest::newRow("zero") << 96.0 << 1.0 << 0 << 0;
    }

    void conversion()
    {
        QFETCH(double, ppp);
        QFETCH(double, ratio);
        QFETCH(int, unidades);
        QFETCH(int, pixeles);
        QCOMPARE(TEscala(ppp, ratio).Pixeles(unidades), pixeles);
    }

    void ventanaEnPixelesDelDispositivo()
    {
        TSodokuDePrueba w(1u);
        QVERIFY(w.Abrir());
        const QScreen *pantalla = w.screen();
        const double ratio = w.devicePixelRatioF();
        const QSize dispositivo(qRound(w.width() * ratio), qRound(w.height() * ratio));
        const double escala = pantalla->logicalDotsPerInch() * ratio / 120.0;
        QCOMPARE(dispositivo, QSize(qRound(600 * escala), qRound(364 * escala)));
        if (qFuzzyCompare(ratio, 1.0) && qFuzzyCompare(pantalla->logicalDotsPerInch(), 96.0))
            QCOMPARE(w.size(), QSize(480, 291));
        if (qFuzzyCompare(ratio, 1.25))
            QCOMPARE(dispositivo, QSize(600, 364));
    }

    void proporciones()
    {
        TSodokuDePrueba w(1u);
        const TEscala escala(w.screen());
        QCOMPARE(w.Casilla(9, 9)->geometry(), escala.Rect(232, 232, 25, 25));
        QCOMPARE(w.Control<QPushButton>("btnTerminar")->geometry(), escala.Rect(448, 216, 129, 33));
        QCOMPARE(QFontInfo(w.font()).pixelSize(), escala.Pixeles(13));
        QVERIFY(!QFontInfo(w.font()).family().isEmpty());
    }
};

QTEST_MAIN(TstEscala)
#include "tst_escala.moc"
