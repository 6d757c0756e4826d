#include "SodokuDePrueba.h"

#include <QDialog>
#include <QWindow>

#include <functional>

namespace
{
using TEnDialogo = std::function<void(QDialog *)>;

// Runs an action once on the first modal dialog that opens, inside its own
// event loop, then closes the dialog with Escape if it is still open.
class TEnElDialogo : public QObject
{
public:
    explicit TEnElDialogo(TEnDialogo accion) : Accion(std::move(accion))
    {
        Sondeo.setInterval(5);
        connect(&Sondeo, &QTimer::timeout, this, [this] {
            auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            Sondeo.stop();
            Visto = true;
            Accion(dialogo);
            if (dialogo->isVisible())
                QTest::keyClick(dialogo, Qt::Key_Escape);
        });
        Sondeo.start();
    }

    bool Visto = false;

private:
    TEnDialogo Accion;
    QTimer Sondeo;
};

using TAbrir = std::function<void(TSodokuDePrueba *)>;

// "Resolver", then a click on a cell and Tab out of it: the board is complete.
void AbrirMensaje(TSodokuDePrueba *w)
{
    QTest::mouseClick(w->Controles().btnResolver, Qt::LeftButton);
    QTest::mouseClick(w->Casilla(1, 1), Qt::LeftButton);
    QTest::keyClick(w->Casilla(1, 1), Qt::Key_Tab);
}

}

// The completion message and the dedication as the window system sees
// them: dialogs of the main window, modal, with a close box alone, which
// keep the keyboard and the main window with them while they are open.
// What a real compositor then does is held by the tests of the running game
// under weston and sway.
class TstDialogos : public TPruebaDeVentana
{
    Q_OBJECT

    // Opens the dialog as the player does and runs `accion` inside it;
    // false if no dialog opened.
    bool EnElDialogo(const TAbrir &abrir, const TEnDialogo &accion)
    {
        TEnElDialogo enElDialogo(accion);
        abrir(w.get());
        return enElDialogo.Visto;
    }

private slots:
    void init()
    {
        QVERIFY(AbrirVentana());
        modales.reset();  // each test closes its dialog itself
    }

    void cleanup() { CerrarVentana(); }

    void dialogos_data()
    {
        QTest::addColumn<TAbrir>("abrir");
        QTest::addColumn<QString>("clase");
        QTest::newRow("completion message") << TAbrir(AbrirMensaje) << QStringLiteral("QMessageBox");
        QTest::newRow("dedication") << TAbrir(&TSodokuDePrueba::PedirDedicatoria) << QStringLiteral("TfrmDedicatoria");
    }

    // A dialog of the main window for the window system (a transient child:
    // on Wayland the compositor is told its parent), modal to the whole
    // program, and with a title bar whose only button closes it.
    void ventanaDelDialogo_data() { dialogos_data(); }
    void ventanaDelDialogo()
    {
        QFETCH(TAbrir, abrir);
        QFETCH(QString, clase);
        QVERIFY(EnElDialogo(abrir, [&](QDialog *dialogo) {
            QCOMPARE(QLatin1String(dialogo->metaObject()->className()), clase);
            const Qt::WindowFlags banderas = dialogo->windowFlags();
            QCOMPARE(banderas & Qt::WindowType_Mask, Qt::Dialog);
            QVERIFY(banderas.testFlag(Qt::WindowTitleHint));
            QVERIFY(banderas.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!banderas.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!banderas.testFlag(Qt::WindowMaximizeButtonHint));
            QCOMPARE(dialogo->windowModality(), Qt::ApplicationModal);
            QVERIFY(dialogo->windowHandle());
            QCOMPARE(dialogo->windowHandle()->transientParent(), w->windowHandle());
        }));
    }

    // A compositor's close box works through QWindow::close, which Qt's
    // modality lets through: while a dialog is open the main window stays,
    // and closes as usual once it has gone.
    void ventanaNoSeCierraConUnDialogo_data() { dialogos_data(); }
    void ventanaNoSeCierraConUnDialogo()
    {
        QFETCH(TAbrir, abrir);
        bool cerrada = true;
        bool dialogoAbierto = false;
        QVERIFY(EnElDialogo(abrir, [&](QDialog *dialogo) {
            cerrada = w->windowHandle()->close();
            dialogoAbierto = dialogo->isVisible();
        }));
        QVERIFY(!cerrada);
        QVERIFY(dialogoAbierto);
        QVERIFY(w->isVisible());
        QVERIFY(w->windowHandle()->close());
        QVERIFY(!w->isVisible());
    }

    // The window system gives the main window the keyboard while a dialog
    // is open (a click on it under Wayland): the dialog takes it back, and
    // its key still closes it; then the main window has it again.
    void dialogoRecuperaElTeclado_data() { dialogos_data(); }
    void dialogoRecuperaElTeclado()
    {
        QFETCH(TAbrir, abrir);
        QVERIFY(EnElDialogo(abrir, [&](QDialog *dialogo) {
            QTRY_COMPARE(QApplication::activeWindow(), dialogo);
            QList<QWindow *> conTeclado;
            const auto conexion = connect(qApp, &QGuiApplication::focusWindowChanged, this,
                                          [&](QWindow *ventana) { conTeclado << ventana; });
            w->activateWindow();
            QTRY_COMPARE(conTeclado, (QList<QWindow *>{w->windowHandle(), dialogo->windowHandle()}));
            disconnect(conexion);
            QCOMPARE(QApplication::activeWindow(), dialogo);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!dialogo->isVisible());
        }));
        QTRY_COMPARE(QApplication::activeWindow(), w.get());
    }

    // Where the window system has left no window of the game active, the
    // message still belongs to the main window.
    void mensajeSinVentanaActiva()
    {
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        QWidget *padre = nullptr;
        const QWindow *transitoria = nullptr;
        TEnElDialogo enElDialogo([&](QDialog *dialogo) {
            padre = dialogo->parentWidget();
            transitoria = dialogo->windowHandle()->transientParent();
        });
        Mensaje(QStringLiteral("Partida terminada"));
        QVERIFY(enElDialogo.Visto);
        QCOMPARE(padre, w.get());
        QCOMPARE(transitoria, w->windowHandle());
    }
};

QTEST_MAIN(TstDialogos)
#include "tst_dialogos.moc"
