#include "SodokuDePrueba.h"
#include "ventana/Casilla.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>

// A cell's editing from outside the keyboard: pastes and drops of any text,
// the edit menu in Spanish, and the dedication's gesture that opens no menu.
class TstEdicion : public TPruebaDeVentana
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(AbrirVentana()); }

    void cleanup() { CerrarVentana(); }

    // ------------------------------------------------------------ pasting

    void textosPegados_data()
    {
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("zero-width space") << QStringLiteral("\u200B") << QString();
        QTest::newRow("zero-width space and digit") << QStringLiteral("\u200B5") << QString();
        QTest::newRow("space") << QStringLiteral(" ") << QString();
        QTest::newRow("tab") << QStringLiteral("\t") << QString();
        QTest::newRow("newline") << QStringLiteral("\n") << QString();
        QTest::newRow("left-to-right mark") << QStringLiteral("\u200E") << QString();
        QTest::newRow("right-to-left mark") << QStringLiteral("\u200F") << QString();
        QTest::newRow("combining accent") << QStringLiteral("\u0301") << QString();
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << QString();
        QTest::newRow("visible letter") << QStringLiteral("x") << QStringLiteral("x");
        QTest::newRow("digit and newline") << QStringLiteral("7\n") << QStringLiteral("7");
        QTest::newRow("digit") << QStringLiteral("4") << QStringLiteral("4");
    }

    // Whichever way a text is pasted, a cell holds nothing or one visible
    // character; a drop changes nothing.
    void textosPegados()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        const QList<QLineEdit *> abiertas = w->Abiertas();
        QApplication::clipboard()->setText(pegado);

        QTest::mouseClick(abiertas[0], Qt::LeftButton);
        QTest::keyClick(abiertas[0], Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(abiertas[0]->text(), queda);

        QTest::mouseClick(abiertas[1], Qt::LeftButton);
        std::unique_ptr<QMenu> menu(static_cast<TCasilla *>(abiertas[1])->CrearMenu());
        for (QAction *accion : menu->actions())
            if (accion->text() == QLatin1String("&Pegar") || accion->text() == QLatin1String("&Paste"))
                accion->trigger();
        QCOMPARE(abiertas[1]->text(), queda);

        QMimeData datos;
        datos.setText(pegado);
        QDropEvent soltar(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(abiertas[2], &soltar);
        // Cells take no drops at all.
        QCOMPARE(abiertas[2]->text(), QString());
    }

    // ---------------------------------------------------- the edit menu

    // In Spanish whatever the desktop's language, and without the shortcuts
    // the cell refuses.
    void menuDeLaCasilla()
    {
        std::unique_ptr<QMenu> menu(static_cast<TCasilla *>(Abierta())->CrearMenu());
        QStringList textos;
        for (QAction *accion : menu->actions())
            if (!accion->isSeparator())
                textos << accion->text();
        const QStringList esperados{QStringLiteral("&Deshacer"), QStringLiteral("&Rehacer"), QStringLiteral("Cor&tar"),
                                    QStringLiteral("&Copiar"),   QStringLiteral("&Pegar"),   QStringLiteral("Borrar"),
                                    QStringLiteral("Seleccionar todo")};
        QCOMPARE(textos, esperados);
    }

    // The dedication's gesture on the centre cell opens the dedication and
    // nothing else: not the cell's menu, before or after the dialog.
    void gestoSinMenu()
    {
        auto menuVisible = [] {
            for (QWidget *ventana : QApplication::topLevelWidgets())
                if (qobject_cast<QMenu *>(ventana) && ventana->isVisible())
                    return true;
            return false;
        };
        bool menuDentro = false;
        modales->AntesDeCerrar = [&](QWidget *) { menuDentro = menuVisible(); };
        // Through the window, as the platform delivers it, so that Qt also
        // makes its context-menu event.
        const QPoint centro = w->Casilla(5, 5)->geometry().center();
        QTest::mouseClick(w->windowHandle(), Qt::RightButton, TresModificadores, centro);
        QCOMPARE(modales->Titulos, QStringList{QStringLiteral("So doku")});
        QVERIFY(!menuDentro);
        QCoreApplication::processEvents();
        QVERIFY(!menuVisible());
        QVERIFY(!QApplication::activePopupWidget());
        // A plain right click still opens the menu.
        QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, centro);
        QTRY_VERIFY(menuVisible());
        QApplication::activePopupWidget()->close();
    }
};

SODOKU_MAIN_EN_ESPANOL(TstEdicion)

#include "tst_edicion.moc"
