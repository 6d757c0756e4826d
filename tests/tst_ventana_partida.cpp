#include "SodokuDePrueba.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWindow>
#include <QHash>
#include <QSet>

#include <chrono>

Q_DECLARE_METATYPE(TVista)

// A whole game driven through the window as a player would: what a screen
// reader is told, the completion check, the solution and correction views
// as the game gives them, the clock.
class TstVentanaPartida : public TPruebaDeVentana
{
    Q_OBJECT

    // What the last open cell gets.
    enum TUltima { Correcta, Equivocada, Vacia };
    // A gesture after which the game tells a screen reader something.
    enum TGesto { TeclaP, PDosVeces, LetraEnAbierta, CeroEnAbierta, CifraEnFija, FlechaEnElBorde, Nuevo,
                  CorregirSinNada, CorregirDosMal, Volver, CifraEnLaCorreccion };

    QString Equivocado(const QLineEdit *casilla) const
    {
        return DigitoDe(casilla) == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    }

    // Types the right digit into every open cell but the last, which is
    // returned still empty.
    QLineEdit *LlenarMenosUna()
    {
        const QList<QLineEdit *> abiertas = Abiertas();
        for (qsizetype i = 0; i + 1 < abiertas.size(); ++i)
            Teclear(abiertas[i], DigitoDe(abiertas[i]));
        return abiertas.last();
    }

    // The last thing the window's notification told a screen reader, as the
    // accessibility tree has it.
    QString Aviso() const
    {
        QAccessibleInterface *ventana = QAccessible::queryAccessibleInterface(w.get());
        for (int i = 0; i < ventana->childCount(); ++i)
            if (ventana->child(i)->role() == QAccessible::Notification)
                return ventana->child(i)->text(QAccessible::Name);
        return QStringLiteral("(no notification)");
    }
    QColor Fondo(const QLineEdit *casilla) const { return casilla->palette().color(QPalette::Base); }
    static QColor Blanco() { return QApplication::palette().color(QPalette::Base); }
    // How an open cell is described with what the player wrote in it.
    static QString DeTuMano(const QString &escrito)
    {
        return escrito.isEmpty() ? QStringLiteral("Por rellenar") : QStringLiteral("Escrita por ti");
    }
private slots:
    void init() { AbrirContandoPitidos(); }
    void cleanup() { CerrarContandoPitidos(); }

    // ---- what a screen reader is told

    void avisos_data()
    {
        QTest::addColumn<int>("gesto");
        QTest::addColumn<QString>("aviso");
        const QString pausa = QStringLiteral("Juego en pausa: el tablero está oculto. Pulsa P o Pausa para seguir.");
        const QString letra = QStringLiteral("Solo se escriben las cifras del 1 al 9.");
        QTest::newRow("P pauses") << int(TeclaP) << pausa;
        QTest::newRow("P again resumes") << int(PDosVeces) << QStringLiteral("Juego reanudado.");
        QTest::newRow("a letter") << int(LetraEnAbierta) << letra;
        QTest::newRow("zero") << int(CeroEnAbierta) << letra;
        QTest::newRow("a digit on a given") << int(CifraEnFija) << QStringLiteral("Casilla fija: no cambia.");
        QTest::newRow("up from the top row") << int(FlechaEnElBorde) << QStringLiteral("Borde del tablero.");
        QTest::newRow("Nuevo") << int(Nuevo) << QStringLiteral("Nuevo tablero, nivel Fácil: 27 cifras fijas.");
        QTest::newRow("Corregir, nothing written")
            << int(CorregirSinNada)
            << QStringLiteral("Ningún número mal colocado. El botón Volver devuelve tus números.");
        QTest::newRow("Corregir, two wrong")
            << int(CorregirDosMal)
            << QStringLiteral("2 números mal colocados, marcados en rojo con la cifra buena. "
                              "El botón Volver devuelve tus números.");
        QTest::newRow("Volver") << int(Volver)
                                << QStringLiteral("Se muestran de nuevo tus números.");
        QTest::newRow("a digit in the correction")
            << int(CifraEnLaCorreccion)
            << QStringLiteral("En la corrección no se escribe: pulsa Volver.");
    }

    // Each gesture whose outcome a blind player cannot read from the focused
    // control is told in words.
    void avisos()
    {
        QFETCH(int, gesto);
        QFETCH(QString, aviso);
        const QList<QLineEdit *> abiertas = Abiertas();
        // The test's first board has a given in its first cell.
        QLineEdit *fija = w->Casilla(1, 1);
        QCOMPARE(fija->isReadOnly(), true);
        if (gesto == CorregirDosMal) {
            Teclear(abiertas[0], Equivocado(abiertas[0]));
            Teclear(abiertas[1], Equivocado(abiertas[1]));
            Teclear(abiertas[2], DigitoDe(abiertas[2]));
        }
        QLineEdit *abierta = abiertas[3];
        abierta->setFocus(Qt::TabFocusReason);
        switch (TGesto(gesto)) {
        case TeclaP: QTest::keyClick(abierta, Qt::Key_P); break;
        case PDosVeces: QTest::keyClick(abierta, Qt::Key_P); QTest::keyClick(w.get(), Qt::Key_P); break;
        case LetraEnAbierta: QTest::keyClick(abierta, Qt::Key_A); break;
        case CeroEnAbierta: QTest::keyClick(abierta, Qt::Key_0); break;
        case CifraEnFija: fija->setFocus(Qt::TabFocusReason); QTest::keyClick(fija, Qt::Key_5); break;
        case FlechaEnElBorde: fija->setFocus(Qt::TabFocusReason); QTest::keyClick(fija, Qt::Key_Up); break;
        case Nuevo: Pulsar("btnNuevo"); break;
        case CorregirSinNada: case CorregirDosMal: Pulsar("btnCorregir"); break;
        case Volver: Pulsar("btnCorregir"); Pulsar("btnCorregir"); break;
        case CifraEnLaCorreccion:
            Pulsar("btnCorregir");
            abierta->setFocus(Qt::TabFocusReason);
            QTest::keyClick(abierta, Qt::Key_5);
            break;
        }
        QCOMPARE(Aviso(), aviso);
    }

    // Typing a digit, erasing it and moving inside the board tell nothing:
    // the cell's own text and the focus say it all.
    void sinAvisosDeMas()
    {
        QLineEdit *abierta = Abiertas()[3];
        abierta->setFocus(Qt::TabFocusReason);
        QTest::keyClick(abierta, Qt::Key_5);
        QTest::keyClick(abierta, Qt::Key_Backspace);
        QTest::keyClick(abierta, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(Aviso(), QString());
    }

    // ---- completion

    void terminarConTab()
    {
        QLineEdit *ultima = LlenarMenosUna();
        Ticks(7);
        Teclear(ultima, DigitoDe(ultima));
        QVERIFY(modales->Textos.isEmpty());
        QCOMPARE(pitidos->Pitidos, 0);
        bool relojActivoConElMensaje = false;
        int pitidosConElMensaje = -1;
        modales->AntesDeCerrar = [&](QWidget *) {
            relojActivoConElMensaje = w->Control<QTimer>("Reloj")->isActive() && !w->Estado().EnMarcha;
            pitidosConElMensaje = pitidos->Pitidos;
        };
        // The timer runs, too slowly to fire during the test: the message
        // must leave it running.
        w->Control<QTimer>("Reloj")->start(std::chrono::hours(1));
        QTest::keyClick(ultima, Qt::Key_Tab);
        QVERIFY(relojActivoConElMensaje);
        QCOMPARE(pitidosConElMensaje, 1);  // the beep comes with the message, once
        QCOMPARE(modales->Textos, QStringList{TextoDeFinal("00 h : 00 m : 03 s")});
        QCOMPARE(modales->Titulos.first(), QStringLiteral("Tst_ventana_partida"));  // the program's file name
        QVERIFY(!w->Estado().EnMarcha);
        Ticks(10);
        QCOMPARE(Reloj(), QStringLiteral("00 h : 00 m : 03 s"));
        // The board stays as it was and editable; each further exit repeats the
        // message with the same stopped time.
        // The main window is active again once the message has gone.
        QTRY_COMPARE(QApplication::activeWindow(), w.get());
        QTest::mouseClick(ultima, Qt::LeftButton);
        QTest::keyClick(ultima, Qt::Key_Backtab);
        QCOMPARE(modales->Textos.size(), 2);
        QCOMPARE(pitidos->Pitidos, 2);
        QCOMPARE(modales->Textos.last(), TextoDeFinal("00 h : 00 m : 03 s"));
        QVERIFY(!ultima->isReadOnly());
    }

    void terminarConFlecha()
    {
        QLineEdit *ultima = LlenarMenosUna();
        Teclear(ultima, DigitoDe(ultima));
        QTest::keyClick(ultima, ultima->objectName().endsWith(QLatin1Char('1')) ? Qt::Key_Right : Qt::Key_Left);
        QVERIFY(QApplication::focusWidget() != ultima);
        QCOMPARE(modales->Textos.size(), 1);
    }

    void terminarConClickEnOtroControl()
    {
        QLineEdit *ultima = LlenarMenosUna();
        Teclear(ultima, DigitoDe(ultima));
        QTest::mouseClick(w->Control<QWidget>("rdNivel1"), Qt::LeftButton);
        QCOMPARE(modales->Textos.size(), 1);
    }

    // Neither message nor beep unless the board is complete and right and the
    // focus leaves a cell.
    void sinMensaje_data()
    {
        QTest::addColumn<int>("ultima");
        QTest::addColumn<bool>("salir");
        QTest::newRow("focus stays in the last cell") << int(Correcta) << false;
        QTest::newRow("one wrong digit") << int(Equivocada) << true;
        QTest::newRow("one cell empty") << int(Vacia) << true;
    }

    void sinMensaje()
    {
        QFETCH(int, ultima);
        QFETCH(bool, salir);
        QLineEdit *casilla = LlenarMenosUna();
        if (ultima == Vacia)
            QTest::mouseClick(casilla, Qt::LeftButton);
        else
            Teclear(casilla, ultima == Equivocada ? Equivocado(casilla) : DigitoDe(casilla));
        if (salir)
            QTest::keyClick(casilla, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget() == casilla, !salir);
        QVERIFY(modales->Textos.isEmpty());
        QCOMPARE(pitidos->Pitidos, 0);
        QVERIFY(w->Estado().EnMarcha);
    }

    // The whole board is judged, not one cell of it: each open cell in turn,
    // wherever it stands, is left empty and then wrong with all the others
    // right, and no exit finishes the game; put right, the next exit does.
    // One board has its last cell open, the other a given there.
    void cadaCasillaCuentaParaTerminar_data()
    {
        QTest::addColumn<quint32>("semilla");
        QTest::addColumn<bool>("ultimaFija");
        QTest::newRow("last cell open") << quint32(43200000) << false;
        QTest::newRow("last cell a given") << quint32(2) << true;
    }

    void cadaCasillaCuentaParaTerminar()
    {
        QFETCH(quint32, semilla);
        QFETCH(bool, ultimaFija);
        QVERIFY(AbrirVentana(semilla));
        QCOMPARE(w->Casilla(9, 9)->isReadOnly(), ultimaFija);
        const QList<QLineEdit *> abiertas = Abiertas();
        for (qsizetype i = 1; i < abiertas.size(); ++i)
            Teclear(abiertas[i], DigitoDe(abiertas[i]));
        qsizetype terminadas = 0;
        for (qsizetype i = 0; i < abiertas.size(); ++i) {
            QLineEdit *casilla = abiertas[i];
            const QString nombre = casilla->objectName();
            for (const QString &mal : {QString(), Equivocado(casilla)}) {
                Teclear(casilla, mal);
                QTest::keyClick(casilla, Qt::Key_Tab);
                QVERIFY2(modales->Textos.size() == terminadas,
                         qPrintable(QStringLiteral("finished with %1 showing \"%2\"").arg(nombre, mal)));
            }
            Teclear(casilla, DigitoDe(casilla));
            // Leaving for the next open cell, which is the next to go wrong.
            if (i + 1 < abiertas.size())
                QTest::mouseClick(abiertas[i + 1], Qt::LeftButton);
            else
                QTest::keyClick(casilla, Qt::Key_Tab);
            QVERIFY2(modales->Textos.size() == ++terminadas,
                     qPrintable(QStringLiteral("not finished with %1 put right").arg(nombre)));
            QTRY_COMPARE(QApplication::activeWindow(), w.get());
        }
        QCOMPARE(modales->Textos.last(), TextoDeFinal("00 h : 00 m : 00 s"));
    }

    void sinMensajeAlPerderLaVentanaElFoco()
    {
        QLineEdit *ultima = LlenarMenosUna();
        Teclear(ultima, DigitoDe(ultima));
        QWidget otra;
        otra.setGeometry(700, 100, 100, 100);
        otra.show();
        otra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        QVERIFY(modales->Textos.isEmpty());
        QMenu menu;
        menu.addAction(QStringLiteral("x"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), ultima);
        menu.popup(ultima->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        QVERIFY(modales->Textos.isEmpty());
        QCOMPARE(pitidos->Pitidos, 0);
        QVERIFY(w->Estado().EnMarcha);
    }

    void solucionCompletaSeJuzgaAlSalir()
    {
        Pulsar("btnResolver");
        QTest::mouseClick(w->Casilla(1, 1), Qt::LeftButton);
        QTest::keyClick(w->Casilla(1, 1), Qt::Key_Tab);
        QCOMPARE(modales->Textos.size(), 1);
    }

    // ---- the views

    // Which moves each view allows and what its cells hold are the game's
    // rules, tested without a window (tst_partida_valor); here the window
    // shows them: the buttons, the caption, the colours and the descriptions.

    void resolverConTableroVacio()
    {
        Ticks(4);
        Pulsar("btnResolver");
        Estado(true, false, false, "Corregir", false);
        QVERIFY(!w->Estado().BotonesActivos);
        for (QLineEdit *casilla : Abiertas()) {
            QCOMPARE(casilla->text(), DigitoDe(casilla));
            QCOMPARE(Fondo(casilla), QColor(255, 0, 0));
        }
        Ticks(6);
        QCOMPARE(Reloj(), QStringLiteral("00 h : 00 m : 02 s"));
        Pulsar("btnNuevo");
        Estado(true, true, true, "Corregir", true);
        QVERIFY(w->Estado().BotonesActivos);
        for (QLineEdit *casilla : Abiertas())
            QCOMPARE(Fondo(casilla), Blanco());
    }

    void resolverMarcaSoloLoEquivocado()
    {
        const QList<QLineEdit *> abiertas = Abiertas();
        Teclear(abiertas[0], DigitoDe(abiertas[0]));
        Teclear(abiertas[1], Equivocado(abiertas[1]));
        Pulsar("btnResolver");
        QCOMPARE(Fondo(abiertas[0]), Blanco());
        QCOMPARE(abiertas[1]->text(), DigitoDe(abiertas[1]));
        QCOMPARE(Fondo(abiertas[1]), QColor(255, 0, 0));
        QCOMPARE(Fondo(abiertas[2]), QColor(255, 0, 0));
        QCOMPARE(w->Estado().Respuestas(abiertas[1]->objectName().at(3).digitValue(),
                               abiertas[1]->objectName().at(4).digitValue()),
                 Equivocado(abiertas[1]));
    }

    void corregirYVolver()
    {
        const QList<QLineEdit *> abiertas = Abiertas();
        Teclear(abiertas[0], DigitoDe(abiertas[0]));
        Teclear(abiertas[1], Equivocado(abiertas[1]));
        Pulsar("btnCorregir");
        Estado(false, false, true, "Volver", false);
        QVERIFY(!w->Estado().SinCorregir);
        QCOMPARE(abiertas[0]->text(), DigitoDe(abiertas[0]));
        QCOMPARE(Fondo(abiertas[0]), Blanco());
        QCOMPARE(abiertas[1]->text(), DigitoDe(abiertas[1]));
        QCOMPARE(Fondo(abiertas[1]), QColor(255, 0, 0));
        QCOMPARE(abiertas[2]->text(), QString());
        QCOMPARE(Fondo(abiertas[2]), Blanco());
        // The clock keeps counting in the correction view.
        Ticks(2);
        QCOMPARE(Reloj(), QStringLiteral("00 h : 00 m : 01 s"));

        Pulsar("btnCorregir");
        Estado(true, true, true, "Corregir", true);
        QVERIFY(w->Estado().SinCorregir);
        QCOMPARE(abiertas[0]->text(), DigitoDe(abiertas[0]));
        QCOMPARE(abiertas[1]->text(), Equivocado(abiertas[1]));
        QCOMPARE(abiertas[2]->text(), QString());
        for (QLineEdit *casilla : abiertas)
            QCOMPARE(Fondo(casilla), Blanco());
        QCOMPARE(w->PrimeraFija()->isReadOnly(), true);
    }

    void corregirPorTodoElTablero_data()
    {
        // Which open cells, counted row by row, get a wrong digit; the
        // others get the right one, but for every fourth, left empty.
        QTest::addColumn<QList<int>>("equivocadas");
        QTest::newRow("first and last") << QList<int>{0, -1};
        QTest::newRow("every seventh") << QList<int>{0, 7, 14, 21, 28, 35, 42, 49};
        QTest::newRow("the middle of the board") << QList<int>{24, 25, 26, 27};
        QTest::newRow("the last row") << QList<int>{-6, -5, -4, -3, -2, -1};
    }

    // "Corregir" marks every wrong entry wherever it stands, and "Volver"
    // gives every one back; a screen reader hears which digits are the game's.
    void corregirPorTodoElTablero()
    {
        QFETCH(QList<int>, equivocadas);
        const QList<QLineEdit *> abiertas = Abiertas();
        QSet<QLineEdit *> mal;
        for (int i : equivocadas)
            mal << abiertas[i < 0 ? abiertas.size() + i : i];
        QHash<QLineEdit *, QString> escrito;
        for (qsizetype i = 0; i < abiertas.size(); ++i) {
            QLineEdit *casilla = abiertas[i];
            escrito[casilla] = mal.contains(casilla) ? Equivocado(casilla) : i % 4 == 3 ? QString() : DigitoDe(casilla);
            if (!escrito[casilla].isEmpty())
                Teclear(casilla, escrito[casilla]);
        }

        Pulsar("btnCorregir");
        for (QLineEdit *casilla : abiertas) {
            const bool roja = mal.contains(casilla);
            QCOMPARE(casilla->text(), roja ? DigitoDe(casilla) : escrito[casilla]);
            QCOMPARE(Fondo(casilla), roja ? QColor(255, 0, 0) : Blanco());
            QCOMPARE(casilla->accessibleDescription(),
                     roja ? QStringLiteral("Cifra puesta por el juego en lugar de tu respuesta equivocada, %1")
                                .arg(escrito[casilla])
                          : DeTuMano(escrito[casilla]));
        }

        Pulsar("btnCorregir");
        for (QLineEdit *casilla : abiertas) {
            QCOMPARE(casilla->text(), escrito[casilla]);
            QCOMPARE(Fondo(casilla), Blanco());
            QCOMPARE(casilla->accessibleDescription(), DeTuMano(escrito[casilla]));
        }
    }

    // After "Resolver" the red cells tell a screen reader whether they were
    // wrong or empty; the next game describes its cells afresh.
    void resolverDescribeLasCifrasDelJuego()
    {
        const QList<QLineEdit *> abiertas = Abiertas();
        Teclear(abiertas[0], DigitoDe(abiertas[0]));
        Teclear(abiertas[1], Equivocado(abiertas[1]));
        Pulsar("btnResolver");
        QCOMPARE(abiertas[0]->accessibleDescription(), QStringLiteral("Escrita por ti"));
        QCOMPARE(abiertas[1]->accessibleDescription(),
                 QStringLiteral("Cifra puesta por el juego en lugar de tu respuesta equivocada, %1").arg(Equivocado(abiertas[1])));
        QCOMPARE(abiertas[2]->accessibleDescription(), QStringLiteral("Cifra puesta por el juego: la casilla estaba vacía"));
        Pulsar("btnNuevo");
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                QCOMPARE(w->Casilla(r, c)->accessibleDescription(),
                         w->Estado().Fijas(r, c) ? QStringLiteral("Fija") : QStringLiteral("Por rellenar"));
    }

    void corregirConTableroVacioNoCambiaNada()
    {
        Pulsar("btnCorregir");
        Estado(false, false, true, "Volver", false);
        for (QLineEdit *casilla : Abiertas()) {
            QCOMPARE(casilla->text(), QString());
            QCOMPARE(Fondo(casilla), Blanco());
        }
    }

    // The correction shows the game's digits, not the player's: a full board
    // with a wrong entry, looked at through it, finishes nothing. After
    // "Volver" the entry is the player's again, the clock has kept counting,
    // and the board finished for real stops it at the running time.
    void corregirNoTerminaLaPartida()
    {
        QLineEdit *ultima = LlenarMenosUna();
        Teclear(ultima, Equivocado(ultima));
        Pulsar("btnCorregir");
        QCOMPARE(ultima->text(), DigitoDe(ultima));
        QTest::mouseClick(w->Casilla(1, 1), Qt::LeftButton);
        QTest::mouseClick(w->Casilla(9, 9), Qt::LeftButton);
        QTest::keyClick(w->Casilla(9, 9), Qt::Key_Tab);
        QCOMPARE(modales->Textos.size(), 0);
        for (int i = 0; i < 4; ++i)
            w->RelojTimer();
        const QString corriendo = Reloj();
        QVERIFY(corriendo != QStringLiteral("00 h : 00 m : 00 s"));
        Pulsar("btnCorregir");
        QCOMPARE(ultima->text(), Equivocado(ultima));
        QVERIFY(!ultima->isReadOnly());
        w->RelojTimer();
        w->RelojTimer();
        QVERIFY(Reloj() != corriendo);
        Teclear(ultima, DigitoDe(ultima));
        QTest::keyClick(ultima, Qt::Key_Tab);
        QCOMPARE(modales->Textos.size(), 1);
        QVERIFY(modales->Textos.first().contains(Reloj()));
        QVERIFY(!w->Estado().EnMarcha);
    }

    // ---- the window as the game's view

    // Gestures of a player, one letter each: t the right digit and x a wrong
    // one in the next open cell, b backspace in the last of them, C, R and N
    // a click on "Corregir", "Resolver" and "Nuevo", P a click on the clock
    // picture, p the P key, T a tick of the timer. After each one the
    // controls show the game's state; at the end the game is in the view
    // and the pause of the row.
    void gestosDelJugador_data()
    {
        QTest::addColumn<QString>("gestos");
        QTest::addColumn<TVista>("vista");
        QTest::addColumn<bool>("pausado");
        QTest::newRow("typing") << "ttxTtbT" << TVista::Juego << false;
        QTest::newRow("correction and back") << "txtxCTC" << TVista::Juego << false;
        QTest::newRow("correction") << "txxTC" << TVista::Correccion << false;
        QTest::newRow("solution") << "txRT" << TVista::Solucion << false;
        QTest::newRow("new game after the solution") << "txRNt" << TVista::Juego << false;
        QTest::newRow("pause with the picture") << "txTPT" << TVista::Juego << true;
        QTest::newRow("pause in the correction") << "xCpTpT" << TVista::Correccion << false;
        QTest::newRow("pause and resume") << "tPTPtT" << TVista::Juego << false;
    }

    void gestosDelJugador()
    {
        QFETCH(QString, gestos);
        QFETCH(TVista, vista);
        QFETCH(bool, pausado);
        const QList<QLineEdit *> abiertas = Abiertas();
        qsizetype siguiente = 0;
        for (QChar gesto : gestos) {
            QLineEdit *casilla = abiertas[qMax<qsizetype>(siguiente - 1, 0)];
            switch (gesto.toLatin1()) {
            case 't':
            case 'x':
                casilla = abiertas[siguiente++];
                Teclear(casilla, gesto == QLatin1Char('t') ? DigitoDe(casilla) : Equivocado(casilla));
                QCOMPARE(w->Partida().Texto(casilla->objectName().at(3).digitValue(),
                                            casilla->objectName().at(4).digitValue()),
                         casilla->text());
                break;
            case 'b': QTest::keyClick(casilla, Qt::Key_Backspace); break;
            case 'C': Pulsar("btnCorregir"); break;
            case 'R': Pulsar("btnResolver"); break;
            case 'N': Pulsar("btnNuevo"); siguiente = 0; break;
            case 'P': ClickEnElDibujo(); break;
            case 'p': QTest::keyClick(w.get(), Qt::Key_P); break;
            case 'T': Ticks(1); break;
            default: QFAIL("unknown gesture");
            }
            const QString fallo = w->DiferenciaConLaPartida();
            QVERIFY2(fallo.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(gesto).arg(fallo)));
        }
        QCOMPARE(w->Partida().Vista(), vista);
        QCOMPARE(w->Estado().Pausado, pausado);
    }

    // A text the game refuses is drawn back to the game's: here a cell
    // written by a screen reader while the correction is shown.
    void textoRechazadoVuelveAlDeLaPartida()
    {
        QLineEdit *abierta = Abiertas().first();
        Teclear(abierta, Equivocado(abierta));
        Pulsar("btnCorregir");
        abierta->setText(QStringLiteral("5"));
        QCOMPARE(abierta->text(), DigitoDe(abierta));
        QVERIFY2(w->DiferenciaConLaPartida().isEmpty(), qPrintable(w->DiferenciaConLaPartida()));
    }

    // ---- the clock

    // The window shows the game's clock as it counts; the game's own counting
    // up to its wrap at 256 hours is tested without a window.
    void reloj_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("texto");
        QTest::newRow("half a second") << 1 << "00 h : 00 m : 00 s";
        QTest::newRow("one second") << 2 << "00 h : 00 m : 01 s";
        QTest::newRow("59 s") << 2 * 59 << "00 h : 00 m : 59 s";
        QTest::newRow("one minute") << 2 * 60 << "00 h : 01 m : 00 s";
        QTest::newRow("59:59") << 2 * 3599 << "00 h : 59 m : 59 s";
    }

    void reloj()
    {
        QFETCH(int, ticks);
        QFETCH(QString, texto);
        Ticks(ticks);
        QCOMPARE(Reloj(), texto);
        QCOMPARE(w->Estado().Pulsos, ticks % 2);
    }

    void cuentaUnaHoraEntera()
    {
        Ticks(2 * 3600);
        QCOMPARE(Reloj(), QStringLiteral("01 h : 00 m : 00 s"));
    }

    void elDibujoOscilaEnCadaTick()
    {
        auto *img1 = w->Control<QLabel>("imgReloj1");
        auto *img2 = w->Control<QLabel>("imgReloj2");
        for (int i = 0; i < 4; ++i) {
            const bool antes = img1->isVisible();
            Ticks(1);
            QCOMPARE(img1->isVisible(), !antes);
            QCOMPARE(img2->isVisible(), antes);
        }
        // The picture keeps swinging when the clock has stopped.
        Pulsar("btnResolver");
        const bool antes = img1->isVisible();
        Ticks(1);
        QCOMPARE(img1->isVisible(), !antes);
    }

    void nuevaPartidaNoReiniciaPulsos()
    {
        Ticks(1);
        Pulsar("btnNuevo");
        QCOMPARE(w->Estado().Pulsos, 1);
        Ticks(1);
        QCOMPARE(Reloj(), QStringLiteral("00 h : 00 m : 01 s"));
    }
};

QTEST_MAIN(TstVentanaPartida)
#include "tst_ventana_partida.moc"
