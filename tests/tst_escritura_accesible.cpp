/*
 * Writes into sudoku cells through their accessible interface, as a screen reader would, in a
 * window opened afresh for each run. Each test picks a cell from the window, asks QAccessible for
 * its interface, writes through it and compares what the cell then shows with what should remain.
 * The slots ending in _data supply rows, and QtTest runs the slot of the same name once per row.
 */
#include "SodokuDePrueba.h"
#include "ventana/AccesibleCasilla.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QPushButton>

// What a screen reader writes into a cell: taken whole or not at all, and
// never where the player could not write.
class TstEscrituraAccesible : public TPruebaDeVentana
{
    Q_OBJECT

private slots:
    // Runs before each data row too, so no row inherits another's entries or pause. If it fails,
    // QtTest skips the test body.
    void init() { QVERIFY(AbrirVentana()); }

    void cleanup() { CerrarVentana(); }

    // A screen reader cannot write into a cell hidden by the pause.
    void escrituraAccesibleEnPausa()
    {
        QLineEdit *casilla = Abierta();
        ClickEnReloj();
        QAccessibleInterface *celda = QAccessible::queryAccessibleInterface(casilla);
        QVERIFY(celda && celda->editableTextInterface());
        // Both routes a screen reader has are tried, the editable text interface and the value,
        // since either could bypass the pause on its own.
        celda->editableTextInterface()->insertText(0, QStringLiteral("5"));
        celda->setText(QAccessible::Value, QStringLiteral("6"));
        QCOMPARE(casilla->text(), QString());
        ClickEnReloj();
        // The same write now succeeds, which shows that the pause caused the refusal above and not
        // the digit or the cell.
        celda->setText(QAccessible::Value, QStringLiteral("6"));
        QCOMPARE(casilla->text(), QStringLiteral("6"));
    }

    void escrituraAccesibleTomadaONo_data()
    {
        QTest::addColumn<QString>("antes");
        // inicio and fin bound the text to replace: 0 and 1 cover a single digit, while equal
        // values insert without replacing.
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("tomada");
        QTest::addColumn<QString>("queda");
        QTest::newRow("a digit") << "" << 0 << 0 << "7" << true << "7";
        QTest::newRow("a digit over another") << "4" << 0 << 1 << "7" << true << "7";
        QTest::newRow("erasing") << "4" << 0 << 1 << "" << true << "";
        QTest::newRow("two digits") << "" << 0 << 0 << "12" << false << "";
        // Inserting at 1 would give "47", two digits in one cell, so the 4 must stay alone.
        QTest::newRow("a digit after another") << "4" << 1 << 1 << "7" << false << "4";
        QTest::newRow("zero") << "" << 0 << 0 << "0" << false << "";
        QTest::newRow("a letter") << "4" << 0 << 1 << "a" << false << "4";
        QTest::newRow("a letter and a digit") << "" << 0 << 0 << "a5" << false << "";
        QTest::newRow("a space") << "" << 0 << 0 << " " << false << "";
        QTest::newRow("an accented letter") << "" << 0 << 0 << "\u00e9" << false << "";
        QTest::newRow("a zero-width space") << "" << 0 << 0 << "\u200b" << false << "";
    }

    // A screen reader's write to an open cell is taken whole or not at all,
    // and it is told which: "12" is no "1".
    void escrituraAccesibleTomadaONo()
    {
        QFETCH(QString, antes);
        QFETCH(int, inicio);
        QFETCH(int, fin);
        QFETCH(QString, escrito);
        QFETCH(bool, tomada);
        QFETCH(QString, queda);
        QLineEdit *casilla = Abierta();
        QTest::mouseClick(casilla, Qt::LeftButton);
        if (!antes.isEmpty())
            QTest::keyClicks(casilla, antes);
        QCOMPARE(casilla->text(), antes);
        auto *celda = TAccesibleCasilla::De(QAccessible::queryAccessibleInterface(casilla));
        QVERIFY(celda);
        QCOMPARE(celda->Escribir(inicio, fin, escrito), tomada);
        QCOMPARE(casilla->text(), queda);
        const int i = w->IndiceDe(casilla);
        // The game must hold what the cell shows; a write that changed only the widget would fail
        // here.
        QCOMPARE(w->Estado().Mostradas(FilaDeIndice(i), ColumnaDeIndice(i)), queda);
    }

    // Where the game takes no entry, no write is taken, and the screen
    // reader is told so.
    void escrituraAccesibleDondeNoSeEscribe_data()
    {
        QTest::addColumn<QString>("donde");
        QTest::newRow("a given") << "fija";
        QTest::newRow("the correction view") << "correccion";
        QTest::newRow("the pause") << "pausa";
    }

    void escrituraAccesibleDondeNoSeEscribe()
    {
        QFETCH(QString, donde);
        QLineEdit *casilla = donde == QLatin1String("fija") ? w->PrimeraFija() : Abierta();
        const QString antes = casilla->text();
        if (donde == QLatin1String("correccion"))
            Pulsar("btnCorregir");
        if (donde == QLatin1String("pausa"))
            ClickEnReloj();
        auto *celda = TAccesibleCasilla::De(QAccessible::queryAccessibleInterface(casilla));
        QVERIFY(celda);
        // Always differs from what the cell holds, so a write that got through would show: a 5 is
        // offered a 6, anything else a 5.
        const QString otro = antes == QLatin1String("5") ? QStringLiteral("6") : QStringLiteral("5");
        QVERIFY(!celda->Escribir(0, int(antes.size()), otro));
        // Erasing must be refused as well. On an empty cell this changes nothing, so only the
        // returned value tells.
        QVERIFY(!celda->Escribir(0, int(antes.size()), QString()));
        QCOMPARE(casilla->text(), antes);
    }
};

SODOKU_MAIN_EN_ESPANOL(TstEscrituraAccesible)

#include "tst_escritura_accesible.moc"
