#include "SodokuDePrueba.h"
#include "app/Idioma.h"

#include "ventana/AccesibleCasilla.h"
#include "ventana/Casilla.h"
#include "ventana/Dedicatoria.h"
#include "ventana/FiltroDeOrdenes.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

// A bare window that counts the key presses it is given.
class TVentanaQueCuenta : public QWindow
{
public:
    int Pulsaciones = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++Pulsaciones; }
};

// The game as players meet it on desktops unlike the developer's: dark
// palettes, keyboard-only play, pastes from anywhere, screen readers and a
// Spanish edit menu.
class TstEscritorio : public TPruebaDeVentana
{
    Q_OBJECT

    QPalette PaletaDelSistema;

    QPushButton *Boton(const char *nombre) const { return w->Control<QPushButton>(nombre); }
    void Pulsar(const char *nombre) { QTest::mouseClick(Boton(nombre), Qt::LeftButton); }
    void ClickEnReloj() { QTest::mouseClick(w->Control<QWidget>("btnPausa"), Qt::LeftButton, {}, QPoint(5, 5)); }

    // The contrast ratio of the accessibility guidelines (WCAG 2).
    static double Contraste(const QColor &a, const QColor &b)
    {
        auto canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        auto luz = [&](const QColor &c) {
            return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
        };
        const double la = luz(a);
        const double lb = luz(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    static QPalette PaletaOscura()
    {
        QPalette oscura;
        oscura.setColor(QPalette::Window, QColor(36, 36, 36));
        oscura.setColor(QPalette::WindowText, QColor(238, 238, 236));
        oscura.setColor(QPalette::Base, QColor(45, 45, 45));
        oscura.setColor(QPalette::Text, QColor(238, 238, 236));
        oscura.setColor(QPalette::Button, QColor(53, 53, 53));
        oscura.setColor(QPalette::ButtonText, QColor(238, 238, 236));
        return oscura;
    }

    static QPalette PaletaDeContrasteAlto()
    {
        QPalette alto;
        alto.setColor(QPalette::Window, Qt::black);
        alto.setColor(QPalette::WindowText, Qt::yellow);
        alto.setColor(QPalette::Base, Qt::black);
        alto.setColor(QPalette::Text, Qt::white);
        return alto;
    }

    void Abrir() { QVERIFY(AbrirVentana()); }

    QLineEdit *Abierta() const { return w->Abiertas().first(); }

private slots:
    void initTestCase() { PaletaDelSistema = QApplication::palette(); }

    void init()
    {
        Abrir();
    }

    void cleanup()
    {
        CerrarVentana();
        QApplication::setPalette(PaletaDelSistema);
    }

    // ---------------------------------------------------------- palettes

    void contrasteDeCadaCasilla_data()
    {
        QTest::addColumn<QPalette>("paleta");
        QTest::newRow("light") << QPalette(Qt::white);
        QTest::newRow("dark") << PaletaOscura();
        QTest::newRow("high contrast") << PaletaDeContrasteAlto();
    }

    // A given, a right entry, and after "Corregir" a corrected wrong entry:
    // each digit reads at 4.5 : 1 or better on the colour it is painted on.
    void contrasteDeCadaCasilla()
    {
        QFETCH(QPalette, paleta);
        QApplication::setPalette(paleta);
        Abrir();
        const QList<QLineEdit *> abiertas = w->Abiertas();
        QTest::mouseClick(abiertas[0], Qt::LeftButton);
        QTest::keyClicks(abiertas[0], w->DigitoDe(abiertas[0]));
        QTest::mouseClick(abiertas[1], Qt::LeftButton);
        QTest::keyClicks(abiertas[1], w->DigitoDe(abiertas[1]) == QLatin1String("1") ? "2" : "1");
        Pulsar("btnCorregir");

        const struct {
            const char *clase;
            QLineEdit *casilla;
            QColor fondo;
        } casillas[] = {{"given", w->PrimeraFija(), QColor(192, 192, 192)},
                        {"right entry", abiertas[0], paleta.color(QPalette::Base)},
                        {"corrected", abiertas[1], QColor(255, 0, 0)},
                        {"empty", abiertas[2], paleta.color(QPalette::Base)}};
        for (const auto &c : casillas) {
            const QColor fondo = c.casilla->palette().color(QPalette::Base);
            const QColor letra = c.casilla->palette().color(QPalette::Text);
            QVERIFY2(fondo == c.fondo, c.clase);
            QVERIFY2(Contraste(fondo, letra) >= 4.5,
                     qPrintable(QStringLiteral("%1: %2 on %3").arg(c.clase, letra.name(), fondo.name())));
        }
        // On the desktop's own colour the desktop's text colour stays.
        QCOMPARE(abiertas[0]->palette().color(QPalette::Text), paleta.color(QPalette::Text));
    }

    // ------------------------------------------------------------- pause

    void focoTrasPausa_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("correccion");
        QTest::newRow("open cell") << "abierta" << false;
        QTest::newRow("Nuevo") << "btnNuevo" << false;
        QTest::newRow("Volver") << "btnCorregir" << true;
        QTest::newRow("level") << "rdNivel0" << false;
    }

    // Pausing and resuming with the mouse gives the focus back where it was,
    // and the next Return or Space does not end the game.
    void focoTrasPausa()
    {
        QFETCH(QString, control);
        QFETCH(bool, correccion);
        QWidget *destino = control == QLatin1String("abierta") ? Abierta()
                                                               : w->findChild<QWidget *>(control);
        QVERIFY(destino);
        QTest::mouseClick(destino, Qt::LeftButton, {}, QPoint(4, destino->height() / 2));
        if (correccion)
            Pulsar("btnCorregir");
        QCOMPARE(QApplication::focusWidget(), destino);

        ClickEnReloj();
        QVERIFY(w->Estado().Pausado);
        QVERIFY(QApplication::focusWidget() != Boton("btnTerminar"));
        ClickEnReloj();
        QVERIFY(!w->Estado().Pausado);
        QCOMPARE(QApplication::focusWidget(), destino);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(w->isVisible());
    }

    // "Resolver" disables itself: the focus goes on to "Nuevo", not to
    // "Terminar", so the next Return starts a game instead of quitting.
    void resolverDejaElFocoEnNuevo()
    {
        Pulsar("btnResolver");
        QCOMPARE(QApplication::focusWidget(), Boton("btnNuevo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(w->isVisible());
        QVERIFY(Boton("btnResolver")->isEnabled());
    }

    // Return sent to the window itself while paused ends nothing.
    void returnEnPausaNoTermina()
    {
        QTest::mouseClick(Boton("btnNuevo"), Qt::LeftButton);
        ClickEnReloj();
        QTest::keyClick(w.get(), Qt::Key_Return);
        QVERIFY(w->isVisible());
        QVERIFY(w->Estado().Pausado);
    }

    void teclasQueConfirmanEnPausa_data()
    {
        QTest::addColumn<QList<int>>("teclas"); // keys, Shift+Tab as Key_Backtab
        QTest::addColumn<bool>("pausa");        // whether the game is still paused after them
        QTest::newRow("Tab") << QList<int>{Qt::Key_Tab} << true;
        QTest::newRow("Shift+Tab") << QList<int>{Qt::Key_Backtab} << true;
        QTest::newRow("Tab, Return") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << false;
        QTest::newRow("Shift+Tab, Space") << QList<int>{Qt::Key_Backtab, Qt::Key_Space} << false;
        QTest::newRow("Tab, Tab, keypad Enter") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Enter} << false;
        QTest::newRow("Return") << QList<int>{Qt::Key_Return} << false;
        QTest::newRow("Space") << QList<int>{Qt::Key_Space} << false;
    }

    // Paused with P, the keys that move the focus or confirm, through the
    // window as the platform delivers them, never end the game: the pause
    // picture holds the focus, Tab keeps it there (it would otherwise go to
    // "Terminar", the one control left that takes it) and Return, Enter and
    // Space resume, with the focus back in the cell.
    void teclasQueConfirmanEnPausa()
    {
        QFETCH(QList<int>, teclas);
        QFETCH(bool, pausa);
        QLineEdit *casilla = Abierta();
        QTest::mouseClick(casilla, Qt::LeftButton);
        QTest::keyClick(w->windowHandle(), Qt::Key_P);
        QVERIFY(w->Estado().Pausado);
        QWidget *panel = w->Control<QWidget>("btnPausa");
        QCOMPARE(QApplication::focusWidget(), panel);
        for (int tecla : teclas) {
            const Qt::KeyboardModifiers mods = tecla == Qt::Key_Backtab ? Qt::ShiftModifier
                                               : tecla == Qt::Key_Enter ? Qt::KeypadModifier
                                                                        : Qt::NoModifier;
            QTest::keyClick(w->windowHandle(), Qt::Key(tecla), mods);
            QVERIFY(w->isVisible());
        }
        QCOMPARE(w->Estado().Pausado, pausa);
        QCOMPARE(casilla->isHidden(), pausa);
        QCOMPARE(QApplication::focusWidget(), pausa ? panel : static_cast<QWidget *>(casilla));
        QVERIFY(!Boton("btnTerminar")->hasFocus());
    }

    // "Terminar" stays within reach of the mouse while paused.
    void terminarEnPausaConElRaton()
    {
        ClickEnReloj();
        QVERIFY(w->Estado().Pausado);
        Pulsar("btnTerminar");
        QVERIFY(!w->isVisible());
    }

    void clicsEnElReloj_data()
    {
        const int intervalo = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QTest::addColumn<QList<int>>("momentos"); // when each click's press comes, in ms
        QTest::addColumn<int>("cambios");        // how often the board hides or shows
        QTest::newRow("one click") << QList<int>{0} << 1;
        QTest::newRow("double click, 80 ms") << QList<int>{0, 80} << 1;
        QTest::newRow("double click, 150 ms") << QList<int>{0, 150} << 1;
        QTest::newRow("double click, 250 ms") << QList<int>{0, 250} << 1;
        QTest::newRow("triple click, 80 ms") << QList<int>{0, 80, 160} << 1;
        QTest::newRow("two clicks past the interval") << QList<int>{0, intervalo + 100} << 2;
        QTest::newRow("a double click, then a click past the interval")
            << QList<int>{0, 80, 80 + intervalo + 100} << 2;
    }

    // Clicks on the clock picture through the window, as the platform sends
    // them with their times: a double or triple click is one press, as on a
    // button; a click after the double-click interval is another.
    void clicsEnElReloj()
    {
        QFETCH(QList<int>, momentos);
        QFETCH(int, cambios);
        QWidget *panel = w->Control<QWidget>("btnPausa");
        const QPoint punto = panel->mapTo(w.get(), QPoint(panel->width() / 2, panel->height() / 2));
        QLineEdit *casilla = Abierta();
        const int inicio = QTest::lastMouseTimestamp + 10000;
        int vistos = 0;
        bool oculta = casilla->isHidden();
        for (int momento : momentos) {
            // Each press comes at its moment, its release a millisecond later.
            QTest::lastMouseTimestamp = inicio + momento - 1;
            QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, punto);
            vistos += casilla->isHidden() != std::exchange(oculta, casilla->isHidden());
            QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, punto);
            vistos += casilla->isHidden() != std::exchange(oculta, casilla->isHidden());
        }
        QCOMPARE(vistos, cambios);
        QCOMPARE(w->Estado().Pausado, cambios % 2 == 1);
        QCOMPARE(casilla->isHidden(), cambios % 2 == 1);
    }

    void teclasDePausa_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("pausa");
        QTest::newRow("P in an open cell") << "abierta" << int(Qt::Key_P) << 0 << true;
        QTest::newRow("Shift+P in an open cell") << "abierta" << int(Qt::Key_P) << int(Qt::ShiftModifier) << true;
        QTest::newRow("P in a given") << "fija" << int(Qt::Key_P) << 0 << true;
        QTest::newRow("Pause in a cell") << "abierta" << int(Qt::Key_Pause) << 0 << true;
        QTest::newRow("P on Nuevo") << "btnNuevo" << int(Qt::Key_P) << 0 << true;
        QTest::newRow("Pause on Terminar") << "btnTerminar" << int(Qt::Key_Pause) << 0 << true;
        QTest::newRow("P on the level") << "rdNivel1" << int(Qt::Key_P) << 0 << true;
        QTest::newRow("Ctrl+P") << "abierta" << int(Qt::Key_P) << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+P") << "btnNuevo" << int(Qt::Key_P) << int(Qt::AltModifier) << false;
        QTest::newRow("Super+P") << "abierta" << int(Qt::Key_P) << int(Qt::MetaModifier) << false;
        QTest::newRow("O") << "abierta" << int(Qt::Key_O) << 0 << false;
    }

    // P and Pause pause from wherever the focus is, and resume from wherever
    // it then is; the cell keeps nothing of the key.
    void teclasDePausa()
    {
        QFETCH(QString, control);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, pausa);
        QWidget *destino = control == QLatin1String("abierta") ? Abierta()
                           : control == QLatin1String("fija") ? w->PrimeraFija()
                                                               : w->findChild<QWidget *>(control);
        destino->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), destino);
        const QString texto = tecla == Qt::Key_P ? QStringLiteral("p") : tecla == Qt::Key_O ? QStringLiteral("o") : QString();
        const QString antes = control == QLatin1String("fija") ? destino->property("text").toString() : QString();

        QTest::sendKeyEvent(QTest::Click, destino, Qt::Key(tecla), texto, Qt::KeyboardModifiers(modificadores));
        QCOMPARE(w->Estado().Pausado, pausa);
        if (!pausa)
            return;
        QVERIFY(w->Abiertas().first()->isHidden());
        QWidget *ahora = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QTest::sendKeyEvent(QTest::Click, ahora, Qt::Key(tecla), texto, Qt::KeyboardModifiers(modificadores));
        QVERIFY(!w->Estado().Pausado);
        QCOMPARE(QApplication::focusWidget(), destino);
        if (auto *casilla = qobject_cast<QLineEdit *>(destino))
            QCOMPARE(casilla->text(), antes);
    }

    // A key held down, as the platform sends it to the window, which hands
    // it to the control with the focus: one press, its repeats, the release. Returns how many times the
    // pause went on or off meanwhile.
    int Mantener(Qt::Key tecla, const QString &texto, int repeticiones)
    {
        int cambios = 0;
        for (int i = 0; i <= repeticiones; ++i) {
            const bool antes = w->Estado().Pausado;
            QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, texto, i > 0);
            QApplication::sendEvent(w->windowHandle(), &pulsada);
            cambios += w->Estado().Pausado != antes;
        }
        QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(w->windowHandle(), &soltada);
        return cambios;
    }

    void teclaMantenida_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto");
        QTest::newRow("P") << int(Qt::Key_P) << QStringLiteral("p");
        QTest::newRow("Pause") << int(Qt::Key_Pause) << QString();
    }

    // A held pause key toggles once, however long it is held: the board
    // does not flash with the repeats. The next press resumes.
    void teclaMantenida()
    {
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        QLineEdit *casilla = Abierta();
        casilla->setFocus(Qt::TabFocusReason);
        QCOMPARE(Mantener(Qt::Key(tecla), texto, 40), 1);
        QVERIFY(w->Estado().Pausado);
        QVERIFY(casilla->isHidden());
        QCOMPARE(Mantener(Qt::Key(tecla), texto, 40), 1);
        QVERIFY(!w->Estado().Pausado);
        QCOMPARE(QApplication::focusWidget(), casilla);
        QCOMPARE(casilla->text(), QString());
    }

    // What the player sees of the game: the views, the pause, the board.
    QString Vista() const
    {
        QString vista = Boton("btnCorregir")->text() + (w->Estado().Pausado ? "P" : "-")
                        + (Boton("btnResolver")->isEnabled() ? "R" : "-");
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                vista += w->Casilla(r, c)->text() + QLatin1Char(',');
        return vista;
    }

    // Sends a key event as the platform does, with its hardware code, its
    // time in milliseconds (0 where it was lost on the way) and Qt's repeat
    // mark, to the game's window or another; counts whether what the player
    // sees changed.
    void Tecla(QEvent::Type tipo, const QString &nombre, quint64 tiempo, bool marcada, int &cambios,
               QWindow *ventana = nullptr)
    {
        struct TTeclaReal { QString Nombre; Qt::Key Tecla; quint32 Codigo; QString Texto; };
        static const TTeclaReal teclas[] = {
            {QStringLiteral("Return"), Qt::Key_Return, 36, QStringLiteral("\r")},
            {QStringLiteral("Space"), Qt::Key_Space, 65, QStringLiteral(" ")},
            {QStringLiteral("P"), Qt::Key_P, 33, QStringLiteral("p")},
            {QStringLiteral("Pause"), Qt::Key_Pause, 127, QString()},
        };
        const auto *real = std::find_if(std::begin(teclas), std::end(teclas),
                                        [&](const TTeclaReal &t) { return t.Nombre == nombre; });
        QVERIFY(real != std::end(teclas));
        const QString antes = Vista();
        QKeyEvent evento(tipo, real->Tecla, Qt::NoModifier, real->Codigo, 0, 0, real->Texto, marcada);
        evento.setTimestamp(tiempo);
        QApplication::sendEvent(ventana ? ventana : w->windowHandle(), &evento);
        cambios += Vista() != antes;
    }

    void unaPulsacionUnaOrden_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("cambios");
        for (const char *tecla : {"Return", "Space"}) {
            for (const char *control : {"btnCorregir", "btnResolver"}) {
                const QString fila = QStringLiteral("%1 on %2, ").arg(tecla, control);
                QTest::newRow(qPrintable(fila + "held, marked by Qt")) << control << tecla << "marcada" << 1;
                QTest::newRow(qPrintable(fila + "held, X server times")) << control << tecla << "tiempos" << 1;
                QTest::newRow(qPrintable(fila + "held, both")) << control << tecla << "ambas" << 1;
                QTest::newRow(qPrintable(fila + "held, presses alone")) << control << tecla << "sin soltar" << 1;
            }
            QTest::newRow(qPrintable(QStringLiteral("%1 on btnCorregir, pressed twice").arg(tecla)))
                << "btnCorregir" << tecla << "dos" << 2;
        }
        for (const char *tecla : {"P", "Pause"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 in a cell, held, X server times").arg(tecla)))
                << "abierta" << tecla << "tiempos" << 1;
            QTest::newRow(qPrintable(QStringLiteral("%1 in a cell, held, presses alone without times").arg(tecla)))
                << "abierta" << tecla << "sin soltar ni tiempos" << 1;
            QTest::newRow(qPrintable(QStringLiteral("%1 in a cell, pressed twice").arg(tecla)))
                << "abierta" << tecla << "dos" << 2;
            QTest::newRow(qPrintable(QStringLiteral("%1 in a cell, pressed twice without times").arg(tecla)))
                << "abierta" << tecla << "dos sin tiempos" << 2;
        }
    }

    // A held key gives its order once, whether Qt marks its repeats or only
    // the X server's times tell them (a release and a press at one and the
    // same millisecond); two presses of the player give it twice.
    void unaPulsacionUnaOrden()
    {
        QFETCH(QString, control);
        QFETCH(QString, tecla);
        QFETCH(QString, como);
        QFETCH(int, cambios);
        QLineEdit *equivocada = Abierta();
        QTest::keyClicks(equivocada, w->DigitoDe(equivocada) == QLatin1String("1") ? "2" : "1");
        QWidget *destino = control == QLatin1String("abierta") ? Abierta() : w->findChild<QWidget *>(control);
        destino->setFocus(Qt::TabFocusReason);
        int vistos = 0;
        const bool sinTiempos = como.endsWith(QLatin1String("sin tiempos")) || como.endsWith(QLatin1String("ni tiempos"));
        quint64 reloj = 100000;
        auto tiempo = [&](quint64 pasa) { return sinTiempos ? 0 : reloj += pasa; };
        Tecla(QEvent::KeyPress, tecla, tiempo(0), false, vistos);
        if (como.startsWith(QLatin1String("dos"))) {
            Tecla(QEvent::KeyRelease, tecla, tiempo(90), false, vistos);
            Tecla(QEvent::KeyPress, tecla, tiempo(150), false, vistos);
        } else if (como.startsWith(QLatin1String("sin soltar"))) {
            // The X server asked for repeats it can tell: presses alone.
            for (int i = 0; i < 50; ++i)
                Tecla(QEvent::KeyPress, tecla, tiempo(i == 0 ? 660 : 40), false, vistos);
        } else {
            tiempo(620);
            for (int i = 0; i < 50; ++i) {
                const bool marcada = como != QLatin1String("tiempos") && (como == QLatin1String("marcada") || i % 2);
                const quint64 ahora = tiempo(40);
                Tecla(QEvent::KeyRelease, tecla, ahora, marcada, vistos);
                Tecla(QEvent::KeyPress, tecla, ahora, marcada, vistos);
            }
        }
        Tecla(QEvent::KeyRelease, tecla, tiempo(30), false, vistos);
        QCOMPARE(vistos, cambios);
        QVERIFY(w->isVisible());
        if (control == QLatin1String("btnResolver"))
            QVERIFY(!Boton("btnResolver")->isEnabled());
    }

    void unaRepeticionSinPulsacion_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tecla");
        QTest::newRow("Return on btnCorregir") << "btnCorregir" << "Return";
        QTest::newRow("Space on btnCorregir") << "btnCorregir" << "Space";
        QTest::newRow("P in a cell") << "abierta" << "P";
    }

    // The window took the keyboard while the key was already held: its
    // first press comes marked as a repeat, with no press before it. The
    // held key gives no order; the next press of the player does.
    void unaRepeticionSinPulsacion()
    {
        QFETCH(QString, control);
        QFETCH(QString, tecla);
        QLineEdit *equivocada = Abierta();
        QTest::keyClicks(equivocada, w->DigitoDe(equivocada) == QLatin1String("1") ? "2" : "1");
        QWidget *destino = control == QLatin1String("abierta") ? Abierta() : w->findChild<QWidget *>(control);
        destino->setFocus(Qt::TabFocusReason);
        int vistos = 0;
        quint64 reloj = 100000;
        Tecla(QEvent::KeyPress, tecla, reloj, true, vistos);
        for (int i = 0; i < 10; ++i) {
            reloj += 40;
            Tecla(QEvent::KeyRelease, tecla, reloj, true, vistos);
            Tecla(QEvent::KeyPress, tecla, reloj, true, vistos);
        }
        Tecla(QEvent::KeyRelease, tecla, reloj += 30, false, vistos);
        QCOMPARE(vistos, 0);
        Tecla(QEvent::KeyPress, tecla, reloj += 200, false, vistos);
        Tecla(QEvent::KeyRelease, tecla, reloj += 90, false, vistos);
        QCOMPARE(vistos, 1);
    }

    void unToqueQueCierraUnaVentana_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("completion message") << "mensaje" << false;
        QTest::newRow("dedication") << "dedicatoria" << false;
        // Windows lost the release too: it marks the next press as a repeat.
        QTest::newRow("completion message, next press marked") << "mensaje" << true;
        QTest::newRow("dedication, next press marked") << "dedicatoria" << true;
    }

    // A quick tap of Return closes a box on its press; the release comes as
    // the box goes and is lost with it. The next Return on a button of the
    // game is the player's next order, not a repeat of the lost one.
    void unToqueQueCierraUnaVentana()
    {
        QFETCH(QString, ventana);
        QFETCH(bool, marcada);
        int vistos = 0;
        quint64 reloj = 100000;
        bool cerrada = false;
        modales->AntesDeCerrar = [&](QWidget *modal) {
            int nada = 0;
            Tecla(QEvent::KeyPress, QStringLiteral("Return"), reloj += 500, false, nada, modal->windowHandle());
            cerrada = !modal->isVisible();
        };
        if (ventana == QLatin1String("mensaje")) {
            Pulsar("btnResolver");
            w->Casilla(1, 1)->setFocus(Qt::MouseFocusReason);
            Boton("btnNuevo")->setFocus(Qt::TabFocusReason);
        } else {
            QTest::mousePress(w->Casilla(5, 5), Qt::RightButton, TresModificadores);
            QTest::mouseRelease(w->Casilla(5, 5), Qt::RightButton, TresModificadores);
        }
        QVERIFY(cerrada);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Boton("btnNuevo")->setFocus(Qt::TabFocusReason);
        Tecla(QEvent::KeyPress, QStringLiteral("Return"), reloj += 300, marcada, vistos);
        // Held on, it still gives one order.
        for (int i = 0; i < 3; ++i)
            Tecla(QEvent::KeyPress, QStringLiteral("Return"), reloj += 40, true, vistos);
        Tecla(QEvent::KeyRelease, QStringLiteral("Return"), reloj += 20, false, vistos);
        QCOMPARE(vistos, 1);
        QVERIFY(Boton("btnResolver")->isEnabled());
    }

    void unaSueltaPerdidaTrasCerrarse_data()
    {
        QTest::addColumn<bool>("soltada");
        QTest::addColumn<int>("ordenes");
        QTest::newRow("let up once the box had gone, the release lost") << true << 2;
        QTest::newRow("held on") << false << 1;
    }

    // Under Wine the release of a quick tap may be lost even when it comes
    // after the box has gone and the game's window has the keyboard, the key
    // still down then. The filter asks the platform again on its watch's
    // ticks; once it says the key is up, the next press, which Windows marks
    // as a repeat (it missed the release too), gives its order. A key held
    // on gives none.
    void unaSueltaPerdidaTrasCerrarse()
    {
        QFETCH(bool, soltada);
        QFETCH(int, ordenes);
        bool abajo = true;
        TFiltroDeOrdenes filtro(nullptr, [&](quint32, quint32) { return abajo; });
        TVentanaQueCuenta caja;
        TVentanaQueCuenta juego;
        for (TVentanaQueCuenta *ventana : {&caja, &juego}) {
            ventana->installEventFilter(&filtro);
            ventana->show();
        }
        auto tecla = [](QWindow &ventana, QEvent::Type tipo, bool marcada) {
            QKeyEvent evento(tipo, Qt::Key_Return, Qt::NoModifier, 28, 13, 0, QStringLiteral("\r"), marcada);
            QApplication::sendEvent(&ventana, &evento);
        };
        tecla(caja, QEvent::KeyPress, false);
        caja.hide();
        QFocusEvent foco(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&juego, &foco);
        abajo = !soltada;
        filtro.Revisar();
        tecla(juego, QEvent::KeyRelease, true);
        tecla(juego, QEvent::KeyPress, true);
        QCOMPARE(caja.Pulsaciones + juego.Pulsaciones, ordenes);
    }

    void laPEnCualquierDistribucion_data()
    {
        // The hardware code of the key in P's place, as Qt gives it.
#ifdef Q_OS_WIN
        const quint32 p = 0x19, derecha = 0x1a;
#else
        const quint32 p = 33, derecha = 34;
#endif
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<quint32>("codigo");
        QTest::addColumn<bool>("pausa");
        QTest::newRow("Russian ze in P's place") << 0x0417 << QStringLiteral("з") << p << true;
        QTest::newRow("Greek pi in P's place") << 0x03a0 << QStringLiteral("π") << p << true;
        QTest::newRow("Dvorak L in P's place") << int(Qt::Key_L) << QStringLiteral("l") << p << true;
        QTest::newRow("Russian kha beside it") << 0x0425 << QStringLiteral("х") << derecha << false;
        QTest::newRow("Greek pi elsewhere") << 0x03a0 << QStringLiteral("π") << derecha << false;
    }

    // The key in P's place pauses whatever letter the layout gives it.
    void laPEnCualquierDistribucion()
    {
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        QFETCH(quint32, codigo);
        QFETCH(bool, pausa);
        QLineEdit *casilla = Abierta();
        casilla->setFocus(Qt::TabFocusReason);
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, codigo, 0, 0, texto);
        QApplication::sendEvent(casilla, &pulsada);
        QCOMPARE(w->Estado().Pausado, pausa);
        QCOMPARE(casilla->text(), QString());
    }

    // Keys reach the open modal window, not the game behind it.
    void teclasDePausaConUnaVentanaModal()
    {
        bool pausadoDentro = true;
        modales->AntesDeCerrar = [&](QWidget *modal) {
            QTest::keyClick(modal, Qt::Key_P);
            QTest::keyClick(modal, Qt::Key_Pause);
            pausadoDentro = w->Estado().Pausado;
        };
        QTest::mouseClick(w->Casilla(5, 5), Qt::RightButton, TresModificadores);
        QCOMPARE(modales->Titulos, QStringList{QStringLiteral("So doku")});
        QVERIFY(!pausadoDentro);
        QVERIFY(!w->Estado().Pausado);
    }

    void descripcionDeLaPausaNombraLasTeclas()
    {
        auto *panel = w->Control<QWidget>("btnPausa");
        QCOMPARE(panel->toolTip(), QStringLiteral("Hacer una pausa..."));
        QVERIFY(panel->accessibleDescription().contains(QLatin1String("P")));
        QVERIFY(panel->accessibleDescription().contains(QLatin1String("Pausa")));
    }

    // The pointer over either frame of the clock picture is over the panel,
    // so the panel's hint is the one that shows, however often the frames
    // swap; the hint itself appearing is checked in a real window.
    void elRelojDejaPasarAlRaton()
    {
        auto *panel = w->Control<QWidget>("btnPausa");
        const QPoint centro = panel->mapTo(w.get(), panel->rect().center());
        for (int tick = 0; tick < 2; ++tick) {
            QCOMPARE(w->childAt(centro), panel);
            w->RelojTimer();
        }
    }

    // A screen reader cannot write into a cell hidden by the pause.
    void escrituraAccesibleEnPausa()
    {
        QLineEdit *casilla = Abierta();
        ClickEnReloj();
        QAccessibleInterface *celda = QAccessible::queryAccessibleInterface(casilla);
        QVERIFY(celda && celda->editableTextInterface());
        celda->editableTextInterface()->insertText(0, QStringLiteral("5"));
        celda->setText(QAccessible::Value, QStringLiteral("6"));
        QCOMPARE(casilla->text(), QString());
        ClickEnReloj();
        celda->setText(QAccessible::Value, QStringLiteral("6"));
        QCOMPARE(casilla->text(), QStringLiteral("6"));
    }

    void escrituraAccesibleTomadaONo_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("tomada");
        QTest::addColumn<QString>("queda");
        QTest::newRow("a digit") << "" << 0 << 0 << "7" << true << "7";
        QTest::newRow("a digit over another") << "4" << 0 << 1 << "7" << true << "7";
        QTest::newRow("erasing") << "4" << 0 << 1 << "" << true << "";
        QTest::newRow("two digits") << "" << 0 << 0 << "12" << false << "";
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
        const QString otro = antes == QLatin1String("5") ? QStringLiteral("6") : QStringLiteral("5");
        QVERIFY(!celda->Escribir(0, int(antes.size()), otro));
        QVERIFY(!celda->Escribir(0, int(antes.size()), QString()));
        QCOMPARE(casilla->text(), antes);
    }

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

    // ------------------------------------------------ a click taken away

    // With a cell focused on a full, right board, pressing "Nuevo" moves the
    // focus and brings the completion message, which takes the release: the
    // button must not stay pressed, on screen or for a screen reader.
    void ningunBotonQuedaPulsado()
    {
        QLineEdit *casilla = Abierta();
        QTest::mouseClick(casilla, Qt::LeftButton);
        Pulsar("btnResolver");
        casilla->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), casilla);

        QPushButton *nuevo = Boton("btnNuevo");
        QTest::mousePress(nuevo, Qt::LeftButton);
        QCOMPARE(modales->Textos.size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!nuevo->isDown());
        QAccessibleInterface *boton = QAccessible::queryAccessibleInterface(nuevo);
        QVERIFY(!boton->state().pressed);
        // The board is still the solved one: the click was used up.
        QVERIFY(!Boton("btnResolver")->isEnabled());
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "120");
    QApplication aplicacion(argc, argv);
    if (!TraducirQtAlEspanol())
        qWarning("Qt's Spanish translation is not installed");
    TstEscritorio prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_escritorio.moc"
