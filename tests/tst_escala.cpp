#include "SodokuDePrueba.h"
#include "plataforma/Pantalla.h"

#include <QFontInfo>
#include <QPushButton>
#include <QScreen>

namespace
{
// Design units and the logical pixels they become on the two screens the
// program runs on: 96 dots per inch at ratio 1, and 96 logical dots per inch
// at ratio 1.25, 120 real pixels per inch, whose logical pixels are the same.
// Both take 4/5 of a design unit, rounded to the nearest pixel.
struct TMedida
{
    int Unidades;
    int Pixeles;
};

constexpr TMedida MedidasA96Ppp[] = {
    {13, 10},    // the font's height
    {25, 20},    // a cell's side
    {33, 26},    // a button's height
    {129, 103},  // a button's width
    {216, 173},  // the top of "Terminar"
    {232, 186},  // the left and top of the last cell
    {364, 291},  // the window's height
    {448, 358},  // the left of the buttons
    {600, 480},  // the window's width
};

// The logical pixels of a design unit listed above; -1 for any other.
int A96Ppp(int unidades)
{
    for (const TMedida &medida : MedidasA96Ppp)
        if (medida.Unidades == unidades)
            return medida.Pixeles;
    return -1;
}
}

// Design units against the screen's real pixel density, and the guard that
// keeps a window on its screen. The program runs twice under ctest: at 96 DPI
// and ratio 1, and with QT_SCALE_FACTOR=1.25, where the real density is 120
// pixels per inch again.
class TstEscala : public QObject
{
    Q_OBJECT

private slots:
    void dentroDeLaPantalla_data()
    {
        QTest::addColumn<QRect>("marco");
        QTest::addColumn<QRect>("disponible");
        QTest::addColumn<QPoint>("esquina");
        // The main window with a title bar of 25 px, at its designed place.
        QTest::newRow("fits, stays") << QRect(192, 133, 602, 390) << QRect(0, 0, 1024, 768) << QPoint(192, 133);
        QTest::newRow("640x480 at 120 dpi") << QRect(192, 133, 602, 390) << QRect(0, 0, 640, 480) << QPoint(38, 90);
        QTest::newRow("800x600 at 144 dpi") << QRect(230, 160, 722, 462) << QRect(0, 0, 800, 600) << QPoint(78, 138);
        QTest::newRow("a panel at the top") << QRect(192, 10, 602, 390) << QRect(0, 32, 1024, 736) << QPoint(192, 32);
        QTest::newRow("larger than the screen") << QRect(300, 200, 962, 610) << QRect(0, 0, 800, 600) << QPoint(0, 0);
        QTest::newRow("second screen on the left") << QRect(-300, 100, 602, 390) << QRect(-1280, 0, 1280, 1024)
                                                   << QPoint(-602, 100);
    }

    // A window moves just enough to stand whole on the screen.
    void dentroDeLaPantalla()
    {
        QFETCH(QRect, marco);
        QFETCH(QRect, disponible);
        QFETCH(QPoint, esquina);
        QCOMPARE(Pantalla::Dentro(marco, disponible), esquina);
    }

    // The screen guard brings a window whole onto its screen when it is
    // shown: one placed partly off it, and one that stands just inside
    // until it gets its frame, known only once it is shown.
    void colocadaEnLaPantalla_data()
    {
        QTest::addColumn<int>("fuera");  // pixels of the window past the right edge
        QTest::newRow("partly off the screen") << 50;
        QTest::newRow("off by its frame alone") << 0;
    }

    void colocadaEnLaPantalla()
    {
        QFETCH(int, fuera);
        QWidget ventana;
        ventana.resize(200, 150);
        const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
        ventana.move(disponible.right() + 1 + fuera - ventana.width(), disponible.top() + 10);
        Pantalla::MantenerEnPantalla(&ventana);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const auto marco = [&] { return ventana.frameGeometry(); };
        QTRY_VERIFY2(disponible.contains(marco()),
                     qPrintable(QStringLiteral("frame at %1, %2").arg(marco().x()).arg(marco().y())));
    }

    // Once the game's window is up, a move is the player's: dragged partly
    // off the screen, it stays where the player left it.
    void arrastradaFueraSeQueda()
    {
        TSodokuDePrueba w(1u);
        QVERIFY(w.Abrir());
        const QRect disponible = w.screen()->availableGeometry();
        QVERIFY(disponible.contains(w.frameGeometry()));
        w.move(disponible.left() - w.width() / 2, disponible.bottom() - w.height() / 2);
        // The platform's answer to the move comes as an event too.
        QCoreApplication::processEvents();
        QVERIFY(w.frameGeometry().left() < disponible.left());
        QVERIFY(w.frameGeometry().bottom() > disponible.bottom());
    }

    // Minimised and restored, the window comes back where the player left
    // it, partly off the screen too: the window system's showing of a
    // restored window is no placing by the game.
    void restauradaSeQueda()
    {
        TSodokuDePrueba w(1u);
        QVERIFY(w.Abrir());
        const QRect disponible = w.screen()->availableGeometry();
        w.move(disponible.left() - w.width() / 2, disponible.bottom() - w.height() / 2);
        QCoreApplication::processEvents();
        const QPoint dejada = w.pos();
        QVERIFY(!disponible.contains(w.frameGeometry()));
        w.setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        w.setWindowState(Qt::WindowNoState);
        w.repaint();
        QCoreApplication::processEvents();
        // The offscreen platform may shift it by its frame's width.
        QVERIFY2((w.pos() - dejada).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("left at %1, %2, now at %3, %4")
                                .arg(dejada.x()).arg(dejada.y()).arg(w.x()).arg(w.y())));
        QVERIFY(!disponible.contains(w.frameGeometry()));
    }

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
        for (double ratio : {1.0, 1.25})
            for (const TMedida &medida : MedidasA96Ppp)
                QTest::addRow("96 dpi, ratio %.2f: %d units", ratio, medida.Unidades)
                    << 96.0 << ratio << medida.Unidades << medida.Pixeles;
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

    // Controls and font in the pixels of the conversion table above.
    void proporciones()
    {
        TSodokuDePrueba w(1u);
        const double ratio = w.screen()->devicePixelRatio();
        if (!qFuzzyCompare(w.screen()->logicalDotsPerInch(), 96.0)
            || !(qFuzzyCompare(ratio, 1.0) || qFuzzyCompare(ratio, 1.25)))
            QSKIP("the known answers are for 96 logical dots per inch at a ratio of 1 or 1.25");
        QCOMPARE(w.Casilla(9, 9)->geometry(), QRect(A96Ppp(232), A96Ppp(232), A96Ppp(25), A96Ppp(25)));
        QCOMPARE(w.Control<QPushButton>("btnTerminar")->geometry(),
                 QRect(A96Ppp(448), A96Ppp(216), A96Ppp(129), A96Ppp(33)));
        QCOMPARE(QFontInfo(w.font()).pixelSize(), A96Ppp(13));
        QVERIFY(!QFontInfo(w.font()).family().isEmpty());
    }
};

QTEST_MAIN(TstEscala)
#include "tst_escala.moc"
