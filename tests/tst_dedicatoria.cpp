#include "ventana/Aplicacion.h"
#include "ComunDePrueba.h"
#include "ventana/Dedicatoria.h"
#include "MainDeDiseno.h"
#include "ventana/Unit1.h"
#include "plataforma/Colores.h"
#include "plataforma/Escala.h"
#include "plataforma/LectorJpeg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{
// qWaitForWindowActive() would not do: a dialog counts as active as soon as
// the window it belongs to is. Wait until it has the keyboard itself.
bool Activar(QWidget *dialogo)
{
    dialogo->activateWindow();
    // qWaitFor runs the event loop while it polls and returns false after its default limit of
    // five seconds, so a dialog that never gets the keyboard gives a failure and not a hang.
    return QTest::qWaitFor([dialogo] { return QApplication::activeWindow() == dialogo; });
}

// What a dedication opened from inside a handler showed, and how it ended.
struct TVisita
{
    // Stays false when the gesture opens nothing; the other fields then keep their defaults and
    // mean nothing.
    bool Abierta = false;
    bool Activa = false;
    QString Nombre;
    QString Titulo;
    bool Modal = false;
    QWidget *Propietario = nullptr;
    bool FechaOcultaAlAbrir = false;
    bool FocoEnOK = false;
    bool RelojEnMarcha = false;
    // True when the dialog was already hidden as the action returned, so that the watcher had no
    // need to reject it itself.
    bool CerradaPorLaAccion = false;
    // -1 is neither Rejected (0) nor Accepted (1): no finished signal has arrived.
    int Resultado = -1;
};

using TAccion = std::function<void(TfrmDedicatoria *)>;

void PulsarEscape(TfrmDedicatoria *dialogo)
{
    // The key goes to the child that has the focus, as a player's would, and passes up to the
    // dialog if that child ignores it. With no focused child it goes to the dialog itself.
    QWidget *foco = dialogo->focusWidget();
    QTest::keyClick(foco ? foco : dialogo, Qt::Key_Escape);
}

// A modal dialog runs its own event loop, so the test cannot act on it after
// the gesture returns. This watcher polls from inside that loop: it notes what
// the first dialog shows, runs the action that should close each one, and as
// a last resort closes it itself so that a failing test never hangs, and it
// counts the dialogs opened. It lives only as long as one gesture; a gesture
// that opens nothing leaves no timer behind.
class TVigilante : public QObject
{
public:
    explicit TVigilante(TAccion accion = PulsarEscape) : Accion(std::move(accion))
    {
        // A zero interval fires as soon as the event loop has nothing else to do, so the dialog is
        // met shortly after its loop starts.
        Sondeo.setInterval(0);
        connect(&Sondeo, &QTimer::timeout, this, [this] { Revisar(); });
        Sondeo.start();
    }

    TVisita Visita;
    int Aperturas = 0;

private:
    // The polling stops while a dialog is handled: waiting for it to take
    // the keyboard runs events, and the dialog is still open.
    void Revisar()
    {
        auto *dialogo = qobject_cast<TfrmDedicatoria *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        Sondeo.stop();
        if (++Aperturas == 1) {
            Anotar(dialogo);
            connect(dialogo, &QDialog::finished, this, [this](int resultado) { Visita.Resultado = resultado; });
        }
        Accion(dialogo);
        if (Aperturas == 1)
            Visita.CerradaPorLaAccion = !dialogo->isVisible();
        if (dialogo->isVisible())
            dialogo->reject();
        Sondeo.start();
    }

    void Anotar(TfrmDedicatoria *dialogo)
    {
        // Activation comes first, since the focus noted further down has a meaning only once the
        // dialog has the keyboard.
        Visita.Activa = Activar(dialogo);
        Visita.Abierta = true;
        Visita.Nombre = dialogo->objectName();
        Visita.Titulo = dialogo->windowTitle();
        Visita.Modal = dialogo->isModal();
        Visita.Propietario = dialogo->parentWidget();
        // isHidden() reads the label's own state, whereas isVisible() would also be false whenever
        // the dialog around it was not showing.
        Visita.FechaOcultaAlAbrir = Control<QLabel>(dialogo, "lblTexto2")->isHidden();
        Visita.FocoEnOK = QApplication::focusWidget() == Control<QPushButton>(dialogo, "btnOK");
        // The game's timer is found by name in the window that owns the dialog; without an owner
        // or a timer, the clock counts as stopped.
        const auto *reloj = Visita.Propietario ? Visita.Propietario->findChild<QTimer *>(QStringLiteral("Reloj")) : nullptr;
        Visita.RelojEnMarcha = reloj && reloj->isActive();
    }

    TAccion Accion;
    QTimer Sondeo;
};
}

class TstDedicatoria : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void gesto_data();
    void gesto();
    void gestoAbreCadaVezUnDialogoNuevo();
    void gestoEnSeguida_data();
    void gestoEnSeguida();

    void dialogo();
    void controles_data();
    void controles();
    void centradoEnLaPantalla();
    void focoYOrdenDeTabulacion();

    void fechaConDobleClick();
    void fechaOcultaAlReabrir();
    void dobleClickDerechoNoMuestraLaFecha();

    void cerrar_data();
    void cerrar();

    void foto();
    void tamanoFoto_data();
    void tamanoFoto();
    void fotoEstropeada_data();
    void fotoEstropeada();

private:
    QLineEdit *Casilla55(bool fija);
    TVisita Gesto(Qt::MouseButton boton, Qt::KeyboardModifiers teclas, const TAccion &accion = PulsarEscape);
    std::unique_ptr<TfrmDedicatoria> AbrirSinModal();

    // Shared by all the tests and the parent of their dialogs. The board left by one test is the
    // one the next finds, so a test that depends on the kind of the centre cell calls Casilla55
    // first.
    std::unique_ptr<TfrmSodoku> Ventana;
    // Owned by Ventana; looked up once in initTestCase.
    QLineEdit *sdk55 = nullptr;
};

// ------------------------------------------------------------ set-up

void TstDedicatoria::initTestCase()
{
    // main() asked for 120 dpi without scaling: design units are pixels.
    QCOMPARE(TEscala(QGuiApplication::primaryScreen()).Pixeles(264), 264);
    PrepararLaAplicacion();
    Ventana = std::make_unique<TfrmSodoku>(43200000u);
    Ventana->show();
    Ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Ventana.get()));
    sdk55 = Control<QLineEdit>(Ventana.get(), "sdk55");
    QVERIFY(sdk55);
    QVERIFY(!sdk55->isReadOnly());  // open in the first game of this seed
}

void TstDedicatoria::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    // Dialogs from AbrirSinModal are destroyed as their test function returns, before this runs,
    // so a dialog found here was left behind by its test.
    QVERIFY(Ventana->findChildren<TfrmDedicatoria *>().isEmpty());
}

// New games until the centre cell is a given (or an open cell).
QLineEdit *TstDedicatoria::Casilla55(bool fija)
{
    auto *btnNuevo = Control<QPushButton>(Ventana.get(), "btnNuevo");
    // A read-only cell counts as a given. If the cell is already of the wanted kind no game is
    // started; otherwise the limit of 500 keeps an unlucky search from running forever, and the
    // null result makes the caller's QVERIFY fail.
    for (int i = 0; i < 500 && sdk55->isReadOnly() != fija; ++i)
        QTest::mouseClick(btnNuevo, Qt::LeftButton);
    return sdk55->isReadOnly() == fija ? sdk55 : nullptr;
}

// The player's gesture on the centre cell: press and release.
TVisita TstDedicatoria::Gesto(Qt::MouseButton boton, Qt::KeyboardModifiers teclas, const TAccion &accion)
{
    // The watcher has to exist before the first mouse event: the handler that opens the dialog
    // does not return until the dialog closes, so nothing placed after it could act on the dialog.
    TVigilante vigilante(accion);
    QTest::mousePress(sdk55, boton, teclas);
    QTest::mouseRelease(sdk55, boton, teclas);
    // By now any dialog has closed and its result is recorded. The visit is copied out before the
    // watcher, and its timer with it, is destroyed.
    return vigilante.Visita;
}

// The caller owns the dialog, although Ventana is its parent: being destroyed first, it takes
// itself off the parent's list and is not deleted twice. show() does not block, so no watcher is
// needed. Returns null if the dialog never becomes active.
std::unique_ptr<TfrmDedicatoria> TstDedicatoria::AbrirSinModal()
{
    auto dialogo = std::make_unique<TfrmDedicatoria>(Ventana.get());
    dialogo->show();
    if (!Activar(dialogo.get()))
        return nullptr;
    return dialogo;
}

// ------------------------------------------------------------ gesture

void TstDedicatoria::gesto_data()
{
    QTest::addColumn<bool>("fija");
    QTest::addColumn<Qt::MouseButton>("boton");
    QTest::addColumn<Qt::KeyboardModifiers>("teclas");
    QTest::addColumn<bool>("abre");
    const Qt::KeyboardModifiers S = Qt::ShiftModifier, C = Qt::ControlModifier, A = Qt::AltModifier;
    // Two kinds of cell by seven gestures make 14 rows. In each group just the first, the right
    // button with all three keys, should open the dialog; the others drop one key, drop them all
    // or change the button.
    for (bool fija : {false, true}) {
        const char *casilla = fija ? "given" : "open";
        // Starts a row and fills its first column, fija; each line below streams the other three
        // in the order they were declared.
        auto fila = [&](const char *gesto) -> QTestData & { return QTest::addRow("%s cell, %s", casilla, gesto) << fija; };
        fila("right + Shift+Ctrl+Alt") << Qt::RightButton << (S | C | A) << true;
        fila("right + Shift+Ctrl") << Qt::RightButton << (S | C) << false;
        fila("right + Shift+Alt") << Qt::RightButton << (S | A) << false;
        fila("right + Ctrl+Alt") << Qt::RightButton << (C | A) << false;
        fila("right alone") << Qt::RightButton << Qt::KeyboardModifiers() << false;
        fila("left + Shift+Ctrl+Alt") << Qt::LeftButton << (S | C | A) << false;
        fila("middle + Shift+Ctrl+Alt") << Qt::MiddleButton << (S | C | A) << false;
    }
}

void TstDedicatoria::gesto()
{
    QFETCH(bool, fija);
    QFETCH(Qt::MouseButton, boton);
    QFETCH(Qt::KeyboardModifiers, teclas);
    QFETCH(bool, abre);
    QVERIFY(Casilla55(fija));
    const TVisita visita = Gesto(boton, teclas);
    // For a gesture that should do nothing this is the whole test, since the rest of the visit
    // holds only defaults.
    QCOMPARE(visita.Abierta, abre);
    if (!abre)
        return;
    QCOMPARE(visita.Nombre, QStringLiteral("frmDedicatoria"));
    QCOMPARE(visita.Titulo, QStringLiteral("So doku"));
    QVERIFY(visita.Modal);
    QVERIFY(visita.Activa);
    QCOMPARE(visita.Propietario, Ventana.get());
    QVERIFY(visita.FechaOcultaAlAbrir);
    QVERIFY(visita.FocoEnOK);
    QVERIFY(visita.RelojEnMarcha);  // the game clock is not stopped by the dialog
    QVERIFY(visita.CerradaPorLaAccion);
    // Gesto was given no action, so the dialog was closed by PulsarEscape.
    QCOMPARE(visita.Resultado, int(QDialog::Rejected));
}

void TstDedicatoria::gestoAbreCadaVezUnDialogoNuevo()
{
    QVERIFY(Casilla55(false));
    for (int vez = 0; vez < 3; ++vez) {
        const TVisita visita = Gesto(Qt::RightButton, TresModificadores);
        QVERIFY(visita.Abierta);
        QVERIFY(visita.CerradaPorLaAccion);
        // Checked in each round and not just at the end, so a dialog that the handler fails to
        // destroy shows up in the round that left it.
        QVERIFY(Ventana->findChildren<TfrmDedicatoria *>().isEmpty());
    }
}

// Qt makes a double click of two presses of one button at one spot within
// the double-click time, whatever came between them; the cell then gets the
// second press as a double click alone. A double click handed to the window
// is that: the first press opens the dedication, which the watcher closes at
// once, and the second comes at the same spot within the same millisecond.
// Each press of the gesture opens it.
void TstDedicatoria::gestoEnSeguida_data()
{
    QTest::addColumn<Qt::MouseButton>("boton");
    QTest::addColumn<Qt::KeyboardModifiers>("teclas");
    QTest::addColumn<int>("aperturas");
    QTest::newRow("right + Shift+Ctrl+Alt") << Qt::RightButton << TresModificadores << 2;
    QTest::newRow("left + Shift+Ctrl+Alt") << Qt::LeftButton << TresModificadores << 0;
}

void TstDedicatoria::gestoEnSeguida()
{
    QFETCH(Qt::MouseButton, boton);
    QFETCH(Qt::KeyboardModifiers, teclas);
    QFETCH(int, aperturas);
    const QPoint centro = sdk55->mapTo(Ventana.get(), sdk55->rect().center());
    TVigilante vigilante;
    QTest::mouseDClick(Ventana->windowHandle(), boton, teclas, centro);
    QCOMPARE(vigilante.Aperturas, aperturas);
}

// ------------------------------------------------------ window, controls

void TstDedicatoria::dialogo()
{
    const auto dialogo = AbrirSinModal();
    QVERIFY(dialogo);
    QCOMPARE(dialogo->objectName(), QStringLiteral("frmDedicatoria"));
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("So doku"));
    // Equal size, minimum and maximum mean that the dialog cannot be resized.
    QCOMPARE(dialogo->size(), QSize(264, 328));
    QCOMPARE(dialogo->minimumSize(), QSize(264, 328));
    QCOMPARE(dialogo->maximumSize(), QSize(264, 328));
    const Qt::WindowFlags banderas = dialogo->windowFlags();
    QCOMPARE(dialogo->windowType(), Qt::Dialog);
    QVERIFY(banderas.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(banderas.testFlag(Qt::WindowTitleHint));
    QVERIFY(!banderas.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!banderas.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!banderas.testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialogo->font().pixelSize(), 13);
    QCOMPARE(dialogo->palette().color(QPalette::Window), Colores::clBtnFace());
}

void TstDedicatoria::controles_data()
{
    // Places are in design units, which are pixels at 120 dpi. The empty text marks the label that
    // holds the picture.
    QTest::addColumn<QByteArray>("nombre");
    QTest::addColumn<QRect>("lugar");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("oculto");
    QTest::newRow("ImgFoto") << QByteArray("ImgFoto") << QRect(12, 12, 237, 229) << QString() << false;
    QTest::newRow("lblTexto1") << QByteArray("lblTexto1") << QRect(12, 247, 237, 26)
                               << QStringLiteral("Dedicado a mi buena amiga...") << false;
    QTest::newRow("btnOK") << QByteArray("btnOK") << QRect(80, 282, 97, 31) << QStringLiteral("OK") << false;
    QTest::newRow("lblTexto2") << QByteArray("lblTexto2") << QRect(177, 288, 80, 23) << QStringLiteral("17-04-2006")
                               << true;
}

void TstDedicatoria::controles()
{
    QFETCH(QByteArray, nombre);
    QFETCH(QRect, lugar);
    QFETCH(QString, texto);
    QFETCH(bool, oculto);
    const auto dialogo = AbrirSinModal();
    QVERIFY(dialogo);
    // Fetched as a plain QWidget because the rows mix labels and a button; the casts below choose
    // the checks that suit each kind.
    auto *control = Control<QWidget>(dialogo.get(), nombre.constData());
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), dialogo.get());
    QCOMPARE(control->geometry(), lugar);
    QCOMPARE(control->isHidden(), oculto);
    if (auto *boton = qobject_cast<QPushButton *>(control))
        QCOMPARE(boton->text(), texto);
    if (auto *etiqueta = qobject_cast<QLabel *>(control)) {
        QCOMPARE(etiqueta->text(), texto);
        // Tests the horizontal flag alone and leaves the vertical alignment open.
        QVERIFY(etiqueta->alignment() & Qt::AlignHCenter);
        // Wrapping is expected of the two labels with text and not of the picture's, whose text is
        // empty.
        QCOMPARE(etiqueta->wordWrap(), !texto.isEmpty());
    }
}

// Centred on the screen the game is on, frame included. Qt's offscreen platform draws no
// title bar; tests/real/test_gestor.py holds the claim for a window framed by openbox,
// and tst_dos_pantallas for a game on either of two monitors.
void TstDedicatoria::centradoEnLaPantalla()
{
    const auto dialogo = AbrirSinModal();
    QVERIFY(dialogo);
    const QRect pantalla = Ventana->screen()->availableGeometry();
    const QRect marco = dialogo->frameGeometry();
    QVERIFY2(qAbs(marco.center().x() - pantalla.center().x()) <= 1 && qAbs(marco.center().y() - pantalla.center().y()) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(marco.x()).arg(marco.y()).arg(marco.width()).arg(marco.height())));
}

// The button is the only control that takes the focus, the first of the tab
// order, and has the focus when the dialog opens.
void TstDedicatoria::focoYOrdenDeTabulacion()
{
    const auto dialogo = AbrirSinModal();
    QVERIFY(dialogo);
    auto *btnOK = Control<QPushButton>(dialogo.get(), "btnOK");
    QCOMPARE(QApplication::focusWidget(), btnOK);
    QWidget *primero = dialogo->nextInFocusChain();
    // The focus chain is a ring that comes back to the dialog. Stopping there ends the walk when
    // no child accepts Tab, and the comparison below then fails.
    while (primero != dialogo.get() && !(primero->focusPolicy() & Qt::TabFocus))
        primero = primero->nextInFocusChain();
    QCOMPARE(primero, btnOK);
    for (const char *nombre : {"ImgFoto", "lblTexto1", "lblTexto2"})
        QCOMPARE(Control<QWidget>(dialogo.get(), nombre)->focusPolicy(), Qt::NoFocus);
}

// ------------------------------------------------------------ the date

void TstDedicatoria::fechaConDobleClick()
{
    // Filled inside the action but compared after the gesture: a QCOMPARE that failed in the
    // lambda would return from the lambda only, and the test would go on.
    QList<bool> visible;
    const TVisita visita = Gesto(Qt::RightButton, TresModificadores, [&](TfrmDedicatoria *dialogo) {
        auto *lblTexto1 = Control<QLabel>(dialogo, "lblTexto1");
        auto *lblTexto2 = Control<QLabel>(dialogo, "lblTexto2");
        for (int vez = 0; vez < 3; ++vez) {
            QTest::mouseDClick(lblTexto1, Qt::LeftButton);
            visible << lblTexto2->isVisible();
        }
        PulsarEscape(dialogo);
    });
    QVERIFY(visita.Abierta);
    QVERIFY(visita.FechaOcultaAlAbrir);
    // The label starts hidden and each double click flips it, so a third one is needed to show
    // that it can come back.
    QCOMPARE(visible, QList<bool>({true, false, true}));
}

// Each gesture builds a new dialog: the date shown last time is hidden again.
void TstDedicatoria::fechaOcultaAlReabrir()
{
    const auto mostrarFecha = [](TfrmDedicatoria *dialogo) {
        QTest::mouseDClick(Control<QLabel>(dialogo, "lblTexto1"), Qt::LeftButton);
        PulsarEscape(dialogo);
    };
    QVERIFY(Gesto(Qt::RightButton, TresModificadores, mostrarFecha).FechaOcultaAlAbrir);
    // The first visit ended with a double click on the text; this one does nothing but open and
    // press Escape, so whatever state it finds is that of a newly opened dialog.
    const TVisita otra = Gesto(Qt::RightButton, TresModificadores);
    QVERIFY(otra.Abierta);
    QVERIFY(otra.FechaOcultaAlAbrir);
}

void TstDedicatoria::dobleClickDerechoNoMuestraLaFecha()
{
    const auto dialogo = AbrirSinModal();
    QVERIFY(dialogo);
    QTest::mouseDClick(Control<QLabel>(dialogo.get(), "lblTexto1"), Qt::RightButton);
    QVERIFY(Control<QLabel>(dialogo.get(), "lblTexto2")->isHidden());
}

// ------------------------------------------------------------ closing

void TstDedicatoria::cerrar_data()
{
    QTest::addColumn<TAccion>("accion");
    QTest::addColumn<int>("resultado");
    // The explicit TAccion is needed for the lambdas below: a row's value must have exactly the
    // column's type, and each lambda has a type of its own.
    QTest::newRow("Escape") << TAccion(PulsarEscape) << int(QDialog::Rejected);
    QTest::newRow("click on OK") << TAccion([](TfrmDedicatoria *d) {
        QTest::mouseClick(Control<QPushButton>(d, "btnOK"), Qt::LeftButton);
    }) << int(QDialog::Accepted);
    QTest::newRow("Space on OK") << TAccion([](TfrmDedicatoria *d) {
        // A button acts when Space is released; keyClick sends both the press and the release.
        QTest::keyClick(Control<QPushButton>(d, "btnOK"), Qt::Key_Space);
    }) << int(QDialog::Accepted);
    QTest::newRow("Enter") << TAccion([](TfrmDedicatoria *d) {
        // Sent to whichever control has the focus, not to btnOK by name, so the row also depends
        // on where the focus stands when the dialog opens.
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    }) << int(QDialog::Accepted);
    // Does what the frame's close button does: QDialog answers a close with reject().
    QTest::newRow("close box") << TAccion([](TfrmDedicatoria *d) { d->close(); }) << int(QDialog::Rejected);
    QTest::newRow("btnOKClick") << TAccion([](TfrmDedicatoria *d) { d->btnOKClick(); }) << int(QDialog::Accepted);
}

void TstDedicatoria::cerrar()
{
    QFETCH(TAccion, accion);
    QFETCH(int, resultado);
    QVERIFY(Casilla55(true));
    const TVisita visita = Gesto(Qt::RightButton, TresModificadores, accion);
    QVERIFY(visita.Abierta);
    // Without this check the rows that expect Rejected would pass even if their action did
    // nothing, because the watcher's own reject() gives the same result.
    QVERIFY(visita.CerradaPorLaAccion);
    QCOMPARE(visita.Resultado, resultado);
}

// ------------------------------------------------------------ the picture

void TstDedicatoria::foto()
{
    const auto dialogo = AbrirSinModal();
    QVERIFY(dialogo);
    auto *ImgFoto = Control<QLabel>(dialogo.get(), "ImgFoto");
    const QPixmap cuadro = ImgFoto->pixmap();
    QVERIFY(!cuadro.isNull());
    QCOMPARE(ImgFoto->alignment(), Qt::AlignCenter);
    QVERIFY(!ImgFoto->hasScaledContents());
    // At 120 ppi the box holds the picture at its own size, pixel for pixel.
    const QImage original = LectorJpeg::Decodificar(FotoIncluida());
    QCOMPARE(cuadro.size(), original.size());
    // Both sides go to RGB32 so that the comparison is about colours and not about the format each
    // image happens to be stored in.
    QCOMPARE(cuadro.toImage().convertToFormat(QImage::Format_RGB32), original.convertToFormat(QImage::Format_RGB32));
}

// The picture's box is 237 x 229 design units; on a 96 ppi screen it shrinks
// and so does the picture, in proportion.
void TstDedicatoria::tamanoFoto_data()
{
    QTest::addColumn<QSize>("imagen");
    QTest::addColumn<double>("ppp");
    QTest::addColumn<QSize>("caja");          // in design units
    QTest::addColumn<QSize>("cajaEnPixeles");
    QTest::addColumn<QSize>("mostrada");
    QTest::newRow("120 ppi: fits") << QSize(223, 225) << 120.0 << QSize(237, 229) << QSize(237, 229) << QSize(223, 225);
    // At 96 ppi the scale is 96/120 = 0.8, so the box of 237 x 229 becomes 190 x 183 (from 189.6
    // and 183.2). The picture's height needs the factor 183/225 = 0.813 and its width 190/223 =
    // 0.852; the smaller one rules, and 223 x 0.813 gives 181.
    QTest::newRow("96 ppi: shrunk by height")
        << QSize(223, 225) << 96.0 << QSize(237, 229) << QSize(190, 183) << QSize(181, 183);
    QTest::newRow("exact fit") << QSize(237, 229) << 120.0 << QSize(237, 229) << QSize(237, 229) << QSize(237, 229);
    QTest::newRow("small picture is not enlarged")
        << QSize(50, 40) << 120.0 << QSize(237, 229) << QSize(237, 229) << QSize(50, 40);
    QTest::newRow("too wide") << QSize(400, 100) << 120.0 << QSize(200, 200) << QSize(200, 200) << QSize(200, 50);
    QTest::newRow("too tall") << QSize(100, 400) << 120.0 << QSize(200, 200) << QSize(200, 200) << QSize(50, 200);
    // The height of 100 would fit, but the width needs 237/300 = 0.79, and the height follows it
    // down to 79 to keep the proportions.
    QTest::newRow("only one side too big")
        << QSize(300, 100) << 120.0 << QSize(237, 229) << QSize(237, 229) << QSize(237, 79);
}

void TstDedicatoria::tamanoFoto()
{
    QFETCH(QSize, imagen);
    QFETCH(double, ppp);
    QFETCH(QSize, caja);
    QFETCH(QSize, cajaEnPixeles);
    QFETCH(QSize, mostrada);
    // Confirms the box in pixels first, so that a failure below is one of fitting the picture and
    // not of scaling the box.
    QCOMPARE(TEscala(ppp, 1.0).Tamano(caja.width(), caja.height()), cajaEnPixeles);
    QCOMPARE(TfrmDedicatoria::TamanoFoto(imagen, cajaEnPixeles), mostrada);
}

void TstDedicatoria::fotoEstropeada_data()
{
    QTest::addColumn<QByteArray>("foto");
    const QByteArray buena = FotoIncluida();
    QTest::newRow("none") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("nada");
    QTest::newRow("first half") << buena.left(buena.size() / 2);
    // A JPEG file ends in a two-byte marker. Cutting just that leaves the picture data in place,
    // yet the row expects an empty frame all the same.
    QTest::newRow("without the end marker") << buena.left(buena.size() - 2);
}

// A picture that cannot be decoded leaves the frame empty; the dialog opens
// and closes as usual.
void TstDedicatoria::fotoEstropeada()
{
    QFETCH(QByteArray, foto);
    // Takes its picture from the row instead of the program. It lives on the stack and goes before
    // Ventana, its parent, so it is not deleted twice.
    TfrmDedicatoria dialogo(Ventana.get(), foto);
    QVERIFY(Control<QLabel>(&dialogo, "ImgFoto")->pixmap().isNull());
    // Must be set up before exec(), which returns only when the dialog closes. Its default action
    // is Escape, hence the Rejected expected below.
    TVigilante vigilante;
    QCOMPARE(dialogo.exec(), int(QDialog::Rejected));
    QVERIFY(vigilante.Visita.Abierta);
    QVERIFY(vigilante.Visita.CerradaPorLaAccion);
}

// The sizes and places above hold at 120 dpi only; initTestCase checks that this main() has set
// it.
SODOKU_MAIN_A_120_PPP(TstDedicatoria)

#include "tst_dedicatoria.moc"
