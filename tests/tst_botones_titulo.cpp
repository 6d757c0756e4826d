/*
 * Checks which title bar button, if any, a press and release work, by handing pairs of points
 * straight to TBotonesTitulo::QueActua. Qt Test runs queActua once for each row that queActua_data
 * adds. The rows ask that both points fall on the same button; anything else must give none.
 */
#include "plataforma/wayland/BotonesTitulo.h"

#include <QTest>

using TBoton = TBotonesTitulo::TBoton;

// The buttons of the title bar the game draws under Wayland: which one a
// press and its release work. The surfaces are the main window's (482 px
// wide, minimise from x = 432 to 452, close from 456 to 476) and a dialog's
// (213 px wide, close alone from 187 to 207); both buttons run from y = 4 to
// 24, edges included.
class TstBotonesTitulo : public QObject
{
    Q_OBJECT

    static QString Nombre(TBoton boton)
    {
        // With no default, compilers can warn when a button is added but not named here; until
        // then it would read as "none".
        switch (boton) {
        case TBoton::Minimizar:
            return QStringLiteral("minimise");
        case TBoton::Cerrar:
            return QStringLiteral("close");
        case TBoton::Ninguno:
            break;
        }
        return QStringLiteral("none");
    }

private slots:
    void queActua_data()
    {
        // The order and types here must match what the two lambdas below stream into a row, and
        // the names must match those fetched in queActua.
        QTest::addColumn<qreal>("ancho");
        QTest::addColumn<bool>("conMinimizar");
        QTest::addColumn<QPointF>("apretado");
        QTest::addColumn<QPointF>("soltado");
        QTest::addColumn<QString>("esperado");

        const auto principal = [](const char *caso, QPointF apretado, QPointF soltado, const char *esperado) {
            QTest::newRow(caso) << qreal(482) << true << apretado << soltado << QString::fromLatin1(esperado);
        };
        const auto dialogo = [](const char *caso, QPointF apretado, QPointF soltado, const char *esperado) {
            QTest::newRow(caso) << qreal(213) << false << apretado << soltado << QString::fromLatin1(esperado);
        };
        principal("close, pressed and released on it", {466, 14}, {466, 14}, "close");
        // The two points may differ as long as both are on the button, and opposite corners show
        // that the edges count.
        principal("close, from one corner to the other", {456, 4}, {476, 24}, "close");
        principal("minimise, pressed and released on it", {442, 14}, {442, 14}, "minimise");
        principal("minimise, from one corner to the other", {452, 24}, {432, 4}, "minimise");
        principal("minimise pressed, released on close", {442, 14}, {466, 14}, "none");
        principal("close pressed, released on minimise", {466, 14}, {442, 14}, "none");
        // The gap lies between 452 and 456, so 454 belongs to neither button.
        principal("minimise pressed, released in the gap", {442, 14}, {454, 14}, "none");
        principal("pressed in the gap, released on close", {454, 14}, {466, 14}, "none");
        principal("close pressed, released on the title", {466, 14}, {200, 14}, "none");
        principal("close pressed, released in the window", {466, 14}, {466, 40}, "none");
        principal("close pressed, released off the surface", {466, 14}, {490, 14}, "none");
        principal("the title, pressed and released", {200, 14}, {200, 14}, "none");
        // One pixel beyond the edge at 432, which the corner row above accepts; together they pin
        // the edge down. The next three rows do the same for close.
        principal("just left of minimise", {431, 14}, {431, 14}, "none");
        principal("just right of close", {477, 14}, {477, 14}, "none");
        principal("just above close", {466, 3}, {466, 3}, "none");
        principal("just below close", {466, 25}, {466, 25}, "none");
        dialogo("dialog, close", {197, 14}, {197, 14}, "close");
        // Minimise starts 50 px from the right edge in the main window, which here would be 163 to
        // 183, with 173 in the middle.
        dialogo("dialog, where minimise would stand", {173, 14}, {173, 14}, "none");
        dialogo("dialog, pressed there, released on close", {173, 14}, {197, 14}, "none");
    }

    void queActua()
    {
        QFETCH(qreal, ancho);
        QFETCH(bool, conMinimizar);
        QFETCH(QPointF, apretado);
        QFETCH(QPointF, soltado);
        QFETCH(QString, esperado);
        // Compared by name, so a failure prints words instead of enumerator values.
        QCOMPARE(Nombre(TBotonesTitulo::QueActua(apretado, soltado, ancho, conMinimizar)), esperado);
    }
};

// No application object is needed, as only points and sizes are worked with.
QTEST_APPLESS_MAIN(TstBotonesTitulo)
#include "tst_botones_titulo.moc"
