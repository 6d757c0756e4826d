#include "SodokuDePrueba.h"
#include "ventana/FiltroDeOrdenes.h"

#include <QAccessible>
#include <QPushButton>

#include <algorithm>

// A bare window that counts the key presses it is given.
class TVentanaQueCuenta : public QWindow
{
public:
    int Pulsaciones = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++Pulsaciones; }
};

// One press of the player, one order: keys held down, repeats as Qt and the
// X server mark them, releases lost with a closing box or under Wine, and a
// click whose release a message takes away.
class TstPulsaciones : public TPruebaDeVentana
{
    Q_OBJECT

    // What the player sees of the game: the views, the pause, the board.
    QString Vista() const
    {
        QString vista = Boton("btnCorregir")->text() + (w->Estado().Pausado ? "P" : "-")
                        + (Boton("btnResolver")->isEnabled() ? "R" : "-");
        ParaCadaCasilla([&](int r, int c) { vista += w->Casilla(r, c)->text() + QLatin1Char(','); });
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

private slots:
    void init() { QVERIFY(AbrirVentana()); }

    void cleanup() { CerrarVentana(); }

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
            w->PedirDedicatoria();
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

SODOKU_MAIN_EN_ESPANOL(TstPulsaciones)

#include "tst_pulsaciones.moc"
