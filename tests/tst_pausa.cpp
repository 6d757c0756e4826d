#include "SodokuDePrueba.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleHints>

#include <utility>

// The pause as players take it: with the mouse on the clock picture or with
// P and Pause from wherever the focus is, held, on any keyboard layout,
// with the focus kept safe from "Terminar" and given back afterwards.
class TstPausa : public TPruebaDeVentana
{
    Q_OBJECT

    // The buttons, the level and the cells as a pause leaves them, or as
    // they are without one.
    void EstadoDePausa(bool pausado)
    {
        QCOMPARE(w->Estado().Pausado, pausado);
        QCOMPARE(Boton("btnNuevo")->isEnabled(), !pausado);
        QCOMPARE(Boton("btnResolver")->isEnabled(), !pausado);
        QCOMPARE(Boton("btnCorregir")->isEnabled(), !pausado);
        QCOMPARE(w->Control<QGroupBox>("rdNivel")->isEnabled(), !pausado);
        QVERIFY(Boton("btnTerminar")->isEnabled());
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                QCOMPARE(w->Casilla(r, c)->isVisible(), !pausado);
    }

    // A key held down, as the platform sends it to the window, which hands
    // it to the control with the focus: one press, its repeats, the release.
    // Returns how many times the pause went on or off meanwhile.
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

private slots:
    void init() { AbrirContandoPitidos(); }
    void cleanup() { CerrarContandoPitidos(); }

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
        w->PedirDedicatoria();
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

    // ------------------------------------ the board hidden and frozen

    void pausaOcultaYCongela()
    {
        QLineEdit *fija = w->PrimeraFija();
        QLineEdit *abierta = Abiertas().first();
        const QString digito = DigitoDe(fija);
        Teclear(abierta, QStringLiteral("7"));
        Ticks(3);
        const bool frame = w->Control<QLabel>("imgReloj1")->isVisible();
        ClickEnElDibujo();
        QVERIFY(w->Estado().Pausado);
        // Hidden, the cells take nothing until the game goes on.
        Estado(false, false, false, "Corregir", false);
        QVERIFY(!w->Control<QGroupBox>("rdNivel")->isEnabled());
        QVERIFY(Boton("btnTerminar")->isEnabled());
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                QVERIFY(!w->Casilla(r, c)->isVisible());
        Ticks(10);
        QCOMPARE(Reloj(), QStringLiteral("00 h : 00 m : 01 s"));
        QCOMPARE(w->Control<QLabel>("imgReloj1")->isVisible(), frame);
        QCOMPARE(w->Estado().Pulsos, 1);

        QTest::mouseClick(w->Control<QWidget>("btnPausa"), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!w->Estado().Pausado);
        Estado(true, true, true, "Corregir", true);
        QVERIFY(w->Control<QGroupBox>("rdNivel")->isEnabled());
        QCOMPARE(fija->text(), digito);
        QCOMPARE(abierta->text(), QStringLiteral("7"));
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                QVERIFY(w->Casilla(r, c)->isVisible());
        Ticks(1);
        QCOMPARE(Reloj(), QStringLiteral("00 h : 00 m : 02 s"));
    }

    // Only the left button pauses, on the panel's border or on the picture of
    // either frame. The click goes through the window to the control under
    // the pointer, as a player's does: the two pictures share one place and
    // only the one shown can be hit, so the second frame is clicked after the
    // tick that shows it.
    void soloElBotonIzquierdoPausa_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Qt::MouseButton>("boton");
        QTest::addColumn<bool>("pausa");
        for (const char *control : {"btnPausa", "imgReloj1", "imgReloj2"}) {
            const QString nombre = QString::fromLatin1(control);
            QTest::addRow("%s, left button", control) << nombre << Qt::LeftButton << true;
            QTest::addRow("%s, right button", control) << nombre << Qt::RightButton << false;
            QTest::addRow("%s, middle button", control) << nombre << Qt::MiddleButton << false;
        }
    }

    void soloElBotonIzquierdoPausa()
    {
        QFETCH(QString, control);
        QFETCH(Qt::MouseButton, boton);
        QFETCH(bool, pausa);
        if (control == QLatin1String("imgReloj2"))
            Ticks(1);
        auto *objetivo = w->findChild<QWidget *>(control);
        QVERIFY(objetivo);
        QVERIFY(objetivo->isVisible());
        // The panel is hit on its border, outside the pictures.
        const QPoint enControl = control == QLatin1String("btnPausa") ? QPoint(2, 2) : objetivo->rect().center();
        const QPoint enVentana = objetivo->mapTo(w.get(), enControl);
        // The pointer is over the clock: the picture or the panel that holds it.
        QWidget *bajoElPuntero = w->childAt(enVentana);
        auto *btnPausa = w->Control<QWidget>("btnPausa");
        QVERIFY(bajoElPuntero == btnPausa || btnPausa->isAncestorOf(bajoElPuntero));
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(foco));
        const bool cuadro1 = w->Control<QLabel>("imgReloj1")->isVisible();

        QTest::mouseClick(w->windowHandle(), boton, {}, enVentana);
        EstadoDePausa(pausa);
        if (!pausa)
            QCOMPARE(QApplication::focusWidget(), foco);
        QVERIFY(modales->Titulos.isEmpty());
        // Two ticks: a second passes and the picture swings back, unless paused.
        Ticks(2);
        QCOMPARE(Reloj(), pausa ? QStringLiteral("00 h : 00 m : 00 s") : QStringLiteral("00 h : 00 m : 01 s"));
        QCOMPARE(w->Control<QLabel>("imgReloj1")->isVisible(), cuadro1);
        if (!pausa)
            return;
        // The same click again ends the pause.
        QTest::mouseClick(w->windowHandle(), boton, {}, enVentana);
        EstadoDePausa(false);
    }

    // A press on the clock that is let go outside it is taken back, as on a
    // button: no pause.
    void soltarFueraDelRelojNoPausa()
    {
        auto *panel = w->Control<QWidget>("btnPausa");
        const QPoint dentro = panel->mapTo(w.get(), panel->rect().center());
        const QPoint fuera = panel->mapTo(w.get(), QPoint(panel->width() + 20, panel->height() / 2));
        QVERIFY(!panel->geometry().contains(fuera));
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, dentro);
        QTest::mouseMove(w->windowHandle(), fuera);
        QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, fuera);
        EstadoDePausa(false);
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, dentro);
        QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, dentro);
        EstadoDePausa(true);
    }

    void pausaEnCorreccionNoReactivaNuevo()
    {
        QLineEdit *abierta = Abiertas().first();
        Teclear(abierta, QStringLiteral("7"));
        Pulsar("btnCorregir");
        ClickEnElDibujo();
        ClickEnElDibujo();
        Estado(false, false, true, "Volver", false);
        // So a new game cannot inherit the caption "Volver" and the old entries.
        Pulsar("btnCorregir");
        Estado(true, true, true, "Corregir", true);
        QCOMPARE(abierta->text(), QStringLiteral("7"));
    }

    void pausaConSolucionNoReactivaResolver()
    {
        Pulsar("btnResolver");
        ClickEnElDibujo();
        ClickEnElDibujo();
        Estado(true, false, false, "Corregir", false);
        Pulsar("btnNuevo");
        Estado(true, true, true, "Corregir", true);
    }

    void pausarNoJuzgaElTablero()
    {
        Pulsar("btnResolver");
        QTest::mouseClick(w->Casilla(3, 3), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->Casilla(3, 3));
        ClickEnElDibujo();
        ClickEnElDibujo();
        QVERIFY(modales->Textos.isEmpty());
        QCOMPARE(QApplication::focusWidget(), w->Casilla(3, 3));
    }
};

SODOKU_MAIN_EN_ESPANOL(TstPausa)

#include "tst_pausa.moc"
