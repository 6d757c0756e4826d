/*
 * Drives the main window through simulated clicks, keys, input-method commits and accessibility
 * calls, then checks both what the widgets show and what the game state behind them holds. Before
 * every test row init() opens a window and cleanup() closes it afterwards, so no row inherits the
 * board of another. Expectations such as the "2" in cell 1, 1 rest on the board of a known seed.
 * The slots ending in _data supply rows to the slot of the same name, which reads them by column
 * name with QFETCH. Small helpers find an open cell, move the focus, toggle the pause or run the
 * undo command, and the tests combine them in the order a player would act.
 */
#include "ventana/Casilla.h"
#include "MainDeDiseno.h"
#include "SodokuDePrueba.h"

#include <QAccessible>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>
#include <optional>

// The main window at 120 pixels per inch, where design units are pixels:
// layout, tab order, the key filter, undo, new games and the window as a
// screen reader finds it.
class TstVentana : public TPruebaDeVentana
{
    Q_OBJECT

    QLineEdit *CasillaAbierta() const { return w->Abiertas().value(0); }

    // Clicks the level's radio button, found by name from the number 0, 1 or 2. A QVERIFY that
    // fails here returns from this helper, not from the test that called it.
    void ElegirNivel(int nivel)
    {
        // The temporary string behind qPrintable lives until the end of this statement, which is
        // long enough for the lookup by name.
        auto *boton = w->Control<QRadioButton>(qPrintable(QStringLiteral("rdNivel%1").arg(nivel)));
        QTest::mouseClick(boton, Qt::LeftButton);
        QVERIFY(boton->isChecked());
    }

    // Puts the focus on desde, sends it one key and returns whatever widget holds the focus
    // afterwards, which can be null. Pass Qt::Key_Backtab to walk the tab order backwards.
    QWidget *TabDesde(QWidget *desde, Qt::Key tecla = Qt::Key_Tab)
    {
        desde->setFocus(Qt::TabFocusReason);
        QTest::keyClick(desde, tecla);
        return QApplication::focusWidget();
    }

    // "Deshacer" from the cell's own menu, as the player opens it; returns
    // whether the command was on, or nothing where the menu has no such
    // command (a read-only cell's).
    static std::optional<bool> Deshacer(QLineEdit *casilla)
    {
        // The menu belongs to this function and goes with the unique_ptr, so no action of it may
        // be kept after the return. The cast holds only for widgets that really are TCasilla, as
        // it is not checked at run time.
        std::unique_ptr<QMenu> menu(static_cast<TCasilla *>(casilla)->CrearMenu());
        for (QAction *accion : menu->actions()) {
            if (accion->text() == QLatin1String("&Deshacer") || accion->text() == QLatin1String("&Undo")) {
                // Read before the trigger: undoing uses up a step of the history and may turn the
                // command off, which would give the wrong answer if asked afterwards.
                const bool activa = accion->isEnabled();
                accion->trigger();
                return activa;
            }
        }
        // Kept apart from false: nothing means the menu lacks the command, false means it is there
        // but off. nuevoOlvidaLoDeshacible relies on the difference.
        return std::nullopt;
    }

    // Toggles the pause, so two calls in a row bring the game back into play. The point 2, 2 lies
    // on the panel itself, clear of the pictures, which start at 10, 10 inside it.
    void PulsarPausa() { QTest::mouseClick(w->Control<QWidget>("btnPausa"), Qt::LeftButton, {}, QPoint(2, 2)); }

    // The first open cell, once the player has typed texto into it, as a
    // screen reader reads its text; null if the cell did not take texto.
    QAccessibleTextInterface *TextoAccesible(const QString &texto) const
    {
        QLineEdit *casilla = CasillaAbierta();
        // The click gives the cell the focus before typing. With an empty texto nothing is typed,
        // and an untouched cell passes the comparison below, which serves the "empty cell" rows.
        QTest::mouseClick(casilla, Qt::LeftButton);
        QTest::keyClicks(casilla, texto);
        // The accessible interface belongs to QAccessible, so callers use the pointer but must not
        // delete it.
        return casilla->text() == texto ? QAccessible::queryAccessibleInterface(casilla)->textInterface() : nullptr;
    }

    // Where a cell stands on the screen.
    static QRect EnPantalla(const QLineEdit *casilla)
    {
        // Screen coordinates, because that is what characterRect returns and what offsetAtPoint
        // expects.
        return QRect(casilla->mapToGlobal(QPoint(0, 0)), casilla->size());
    }

private slots:
    // Qt Test calls this before each test row, not once per class. If the window does not open,
    // the QVERIFY fails and the row's test body is not run.
    void init()
    {
        QVERIFY(AbrirVentana());
    }

    // Runs after a failed row too, so a test may return early without closing anything itself.
    void cleanup() { CerrarVentana(); }

    void ventana()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Sudoku (por Quelmo)"));
        QCOMPARE(w->size(), QSize(600, 364));
        // Equal minimum and maximum sizes are what keep the player from resizing the window.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(w->pos(), QPoint(192, 133));
        QCOMPARE(w->font().pixelSize(), 13);
        // The focus starts on the top left cell although it is a given, so read-only cells must be
        // able to take the focus.
        QCOMPARE(QApplication::focusWidget(), w->Casilla(1, 1));
    }

    // Geometry is relative to the parent widget: the two pictures stand at 10, 10 inside btnPausa,
    // which itself stands at 310, 200 in the window.
    void controles_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QRect>("geometria");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("pista");
        QTest::newRow("lblTiempo") << "lblTiempo" << QRect(288, 144, 73, 25) << "Tiempo:" << "";
        QTest::newRow("lblReloj") << "lblReloj" << QRect(288, 176, 113, 17) << "00 h : 00 m : 00 s" << "";
        QTest::newRow("panFondo") << "panFondo" << QRect(24, 24, 241, 241) << "" << "";
        QTest::newRow("rdNivel") << "rdNivel" << QRect(288, 24, 129, 105) << "Nivel" << "Nivel de dificultat";
        QTest::newRow("btnNuevo") << "btnNuevo" << QRect(448, 24, 129, 33) << "Nuevo" << "Muestra otro tablero.";
        QTest::newRow("btnResolver") << "btnResolver" << QRect(448, 72, 129, 33) << "Resolver"
                                     << "Muestra la solución.";
        QTest::newRow("btnCorregir") << "btnCorregir" << QRect(448, 120, 129, 33) << "Corregir"
                                     << "Indica los números mal colocados.";
        QTest::newRow("btnTerminar") << "btnTerminar" << QRect(448, 216, 129, 33) << "Terminar"
                                     << "Termina el juego.";
        QTest::newRow("btnPausa") << "btnPausa" << QRect(310, 200, 90, 140) << "" << "Hacer una pausa...";
        // The pictures have no hint of their own: the panel's shows through
        // them. Whether it really shows under a resting pointer while the
        // frames swap is for a real window (tests/real/test_gestor.py) to say.
        QTest::newRow("imgReloj1") << "imgReloj1" << QRect(10, 10, 70, 120) << "" << "";
        QTest::newRow("imgReloj2") << "imgReloj2" << QRect(10, 10, 70, 120) << "" << "";
    }

    void controles()
    {
        QFETCH(QString, nombre);
        QFETCH(QRect, geometria);
        QFETCH(QString, texto);
        QFETCH(QString, pista);
        // The search goes down through nested children, which is how the pictures inside btnPausa
        // are found by name alone.
        auto *control = w->findChild<QWidget *>(nombre);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometria);
        QCOMPARE(control->toolTip(), pista);
        // The type decides where the text is read from. A plain frame, such as panFondo or
        // btnPausa, matches none of the three casts, so the texto of its row is not compared.
        if (auto *boton = qobject_cast<QPushButton *>(control))
            QCOMPARE(boton->text(), texto);
        else if (auto *etiqueta = qobject_cast<QLabel *>(control))
            QCOMPARE(etiqueta->text(), texto);
        else if (auto *grupo = qobject_cast<QGroupBox *>(control))
            QCOMPARE(grupo->title(), texto);
    }

    void propiedadesDisenadas()
    {
        QVERIFY(w->Control<QLabel>("lblReloj")->alignment() & Qt::AlignRight);
        QCOMPARE(w->Control<QFrame>("panFondo")->palette().color(QPalette::Window), QColor(128, 128, 128));
        const QStringList niveles{"Fácil", "Medio", "Difícil"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w->Control<QRadioButton>(qPrintable(QStringLiteral("rdNivel%1").arg(i)))->text(), niveles[i]);
        QVERIFY(w->Control<QRadioButton>("rdNivel0")->isChecked());
        auto *reloj = w->Control<QTimer>("Reloj");
        QVERIFY(RelojActivoAlCrear);
        // Two ticks make a second, which is why nuevaPartida speaks of half a second after a
        // single call of RelojTimer.
        QCOMPARE(reloj->interval(), 500);
        QCOMPARE(reloj->timerType(), Qt::PreciseTimer);
        auto *img1 = w->Control<QLabel>("imgReloj1");
        auto *img2 = w->Control<QLabel>("imgReloj2");
        // The two frames share the same place, so one is shown while the other is hidden.
        // isVisible() also needs the window itself to be shown.
        QVERIFY(img1->isVisible());
        QVERIFY(!img2->isVisible());
        // The pictures measure 64 x 100 but their labels 70 x 120, so without scaled contents they
        // would not fill the labels.
        QCOMPARE(img1->pixmap().size(), QSize(64, 100));
        QCOMPARE(img2->pixmap().size(), QSize(64, 100));
        QVERIFY(img1->hasScaledContents());
        QCOMPARE(img1->parentWidget()->objectName(), QStringLiteral("btnPausa"));
    }

    void casillas()
    {
        // One list serves columns and rows. Inside a box the step is 24 for cells of 25, so
        // neighbours share a one-pixel border: 32 + 25 = 57, and the next starts at 56. Between
        // boxes the step is 28, which leaves 3 pixels of the grey panel in sight: 80 + 25 = 105,
        // and the next starts at 108.
        const int inicios[] = {32, 56, 80, 108, 132, 156, 184, 208, 232};
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) {
                QLineEdit *casilla = w->Casilla(r, c);
                QVERIFY(casilla);
                // The cells are children of the window, not of the panel. That makes their
                // geometry window coordinates, and makes panel and cells siblings, whose order in
                // children() decides which lies on top.
                QCOMPARE(casilla->parentWidget(), static_cast<QWidget *>(w.get()));
                QCOMPARE(casilla->geometry(), QRect(inicios[c - 1], inicios[r - 1], 25, 25));
                QCOMPARE(casilla->maxLength(), 1);
            }
        }
        // The cells lie above the grey panel.
        QVERIFY(w->children().indexOf(w->Control<QFrame>("panFondo")) < w->children().indexOf(w->Casilla(1, 1)));
    }

    // Guards against rows and columns being swapped: with the indices exchanged, cell 1, 9 would
    // stand at 32, 232 instead of 232, 32.
    void enlazarCasillas()
    {
        // Casillas(1, 9) is the top right cell, Casillas(9, 1) the bottom left one:
        // the board of the known seed shows its givens there.
        QCOMPARE(w->Casilla(1, 9)->geometry().topLeft(), QPoint(232, 32));
        QCOMPARE(w->Casilla(9, 1)->text(), QStringLiteral("8"));
        QCOMPARE(w->Casilla(1, 1)->text(), QStringLiteral("2"));
    }

    // Cells are named sdk, then row, then column, so "sdk19" to "sdk21" is the step from the end
    // of the first row to the start of the second. The level buttons count as one stop in both
    // directions.
    void ordenDeTabulacion_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hacia");
        QTest::addColumn<int>("tecla");
        QTest::newRow("row end to next row") << "sdk19" << "sdk21" << int(Qt::Key_Tab);
        QTest::newRow("inside a row") << "sdk44" << "sdk45" << int(Qt::Key_Tab);
        QTest::newRow("last cell to level") << "sdk99" << "rdNivel0" << int(Qt::Key_Tab);
        QTest::newRow("level to Nuevo") << "rdNivel0" << "btnNuevo" << int(Qt::Key_Tab);
        QTest::newRow("Nuevo to Resolver") << "btnNuevo" << "btnResolver" << int(Qt::Key_Tab);
        QTest::newRow("Resolver to Corregir") << "btnResolver" << "btnCorregir" << int(Qt::Key_Tab);
        QTest::newRow("Corregir to Terminar") << "btnCorregir" << "btnTerminar" << int(Qt::Key_Tab);
        QTest::newRow("Terminar back to the board") << "btnTerminar" << "sdk11" << int(Qt::Key_Tab);
        QTest::newRow("Shift+Tab back") << "sdk21" << "sdk19" << int(Qt::Key_Backtab);
        QTest::newRow("Shift+Tab from the board") << "sdk11" << "btnTerminar" << int(Qt::Key_Backtab);
        QTest::newRow("Shift+Tab from Nuevo to the level") << "btnNuevo" << "rdNivel0" << int(Qt::Key_Backtab);
    }

    void ordenDeTabulacion()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hacia);
        QFETCH(int, tecla);
        // The key travels through the table as a plain int and is turned back into Qt::Key here.
        QWidget *destino = TabDesde(w->findChild<QWidget *>(desde), Qt::Key(tecla));
        QVERIFY(destino);
        QCOMPARE(destino->objectName(), hacia);
    }

    void tabulacionLlegaAlNivelElegidoYSaltaDesactivados()
    {
        ElegirNivel(2);
        // Tab enters the radio group at its checked button, so after choosing level 2 the stop is
        // rdNivel2 and not the first button.
        QCOMPARE(TabDesde(w->Casilla(9, 9))->objectName(), QStringLiteral("rdNivel2"));
        QTest::mouseClick(w->Control<QPushButton>("btnResolver"), Qt::LeftButton);
        // Solving turns off btnResolver and btnCorregir, so Tab from btnNuevo passes over both and
        // lands on btnTerminar.
        QCOMPARE(TabDesde(w->Control<QPushButton>("btnNuevo"))->objectName(), QStringLiteral("btnTerminar"));
        // Read-only cells take the focus too.
        QVERIFY(w->Casilla(1, 1)->isReadOnly());
        QCOMPARE(TabDesde(w->Control<QPushButton>("btnTerminar")), w->Casilla(1, 1));
    }

    void returnPulsaElBotonEnfocado()
    {
        // Reaching the button by Tab, not by a click, leaves Return as the only thing that can
        // press it; that it is disabled afterwards shows the press took effect.
        QWidget *resolver = TabDesde(w->Control<QPushButton>("btnNuevo"));
        QCOMPARE(resolver->objectName(), QStringLiteral("btnResolver"));
        QTest::keyClick(resolver, Qt::Key_Return);
        QVERIFY(!resolver->isEnabled());
        // Return in a cell does not press anything.
        QTest::mouseClick(w->Casilla(1, 2), Qt::LeftButton);
        QTest::keyClick(w->Casilla(1, 2), Qt::Key_Return);
        QVERIFY(w->Control<QPushButton>("btnNuevo")->isEnabled());
        QCOMPARE(w->Control<QPushButton>("btnCorregir")->text(), QStringLiteral("Corregir"));
    }

    // Each row gives a key, the text it carries, the modifiers held and whether the cell must take
    // it. Key and text are separate because platforms may send the same key with different texts,
    // as the two Ctrl+V rows do.
    void filtroDeTeclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("admitida");
        for (char d = '1'; d <= '9'; ++d)
            QTest::addRow("digit %c", d) << int(Qt::Key_0 + (d - '0')) << QString(QChar(d)) << 0 << true;
        QTest::newRow("zero") << int(Qt::Key_0) << "0" << 0 << false;
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << 0 << false;
        QTest::newRow("capital") << int(Qt::Key_Z) << "Z" << int(Qt::ShiftModifier) << false;
        QTest::newRow("space") << int(Qt::Key_Space) << " " << 0 << false;
        QTest::newRow("full stop") << int(Qt::Key_Period) << "." << 0 << false;
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << 0 << false;
        // U+FF15 and U+0665 are decimal digits to Unicode, so a filter built on QChar::isDigit
        // would let them in. The cell takes just the characters '1' to '9'.
        QTest::newRow("fullwidth five") << int(Qt::Key_unknown) << QString(QChar(0xFF15)) << 0 << false;
        QTest::newRow("arabic-indic five") << int(Qt::Key_unknown) << QString(QChar(0x0665)) << 0 << false;
        QTest::newRow("superscript two") << int(Qt::Key_unknown) << QString(QChar(0x00B2)) << 0 << false;
        QTest::newRow("accented letter") << int(Qt::Key_unknown) << QStringLiteral("é") << 0 << false;
        // The text is the control character 22, as V is the 22nd letter, and not a printable "v".
        QTest::newRow("Ctrl+V as X11 sends it") << int(Qt::Key_V) << QString(QChar(22))
                                                 << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+V as a letter with Ctrl") << int(Qt::Key_V) << "v" << int(Qt::ControlModifier) << false;
        // A digit from the keypad, or with Shift as some layouts (AZERTY)
        // type digits, is an entry; with a system modifier it is not.
        QTest::newRow("keypad digit") << int(Qt::Key_5) << "5" << int(Qt::KeypadModifier) << true;
        QTest::newRow("Shift+digit") << int(Qt::Key_5) << "5" << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+digit") << int(Qt::Key_5) << "5" << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+digit") << int(Qt::Key_5) << "5" << int(Qt::AltModifier) << false;
        QTest::newRow("Super+digit") << int(Qt::Key_5) << "5" << int(Qt::MetaModifier) << false;
        QTest::newRow("Alt+keypad digit") << int(Qt::Key_5) << "5" << int(Qt::AltModifier | Qt::KeypadModifier)
                                          << false;
    }

    void filtroDeTeclas()
    {
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        QFETCH(int, modificadores);
        QFETCH(bool, admitida);
        // Puts a digit within reach of a paste: if one of the Ctrl+V rows pasted, the cell would
        // show "7" instead of staying empty.
        QApplication::clipboard()->setText(QStringLiteral("7"));
        QLineEdit *casilla = CasillaAbierta();
        QTest::mouseClick(casilla, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), casilla);
        // sendKeyEvent takes the text as an argument of its own, so a row can pair a key with a
        // text that keyClick would not produce from the key alone.
        QTest::sendKeyEvent(QTest::Click, casilla, Qt::Key(tecla), texto, Qt::KeyboardModifiers(modificadores));
        QCOMPARE(casilla->text(), admitida ? texto.right(1) : QString());
    }

    void retrocesoBorraYUnaCasillaTieneUnSoloCaracter()
    {
        QLineEdit *casilla = CasillaAbierta();
        QTest::mouseClick(casilla, Qt::LeftButton);
        // The "5" fills the cell and leaves the cursor behind it with nothing selected, so the
        // length limit of one refuses the "8".
        QTest::keyClicks(casilla, QStringLiteral("58"));
        QCOMPARE(casilla->text(), QStringLiteral("5"));
        QTest::keyClick(casilla, Qt::Key_Backspace);
        QCOMPARE(casilla->text(), QString());
        // Entered by Tab, the text is selected and a typed digit replaces it.
        QTest::keyClicks(casilla, QStringLiteral("4"));
        QTest::keyClick(casilla, Qt::Key_Tab);
        // The key goes to whichever widget now holds the focus, since the cell that follows
        // depends on the board.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), casilla);
        QTest::keyClicks(casilla, QStringLiteral("6"));
        QCOMPARE(casilla->text(), QStringLiteral("6"));
    }

    void teclasQueNoSonCaracteres()
    {
        QLineEdit *casilla = CasillaAbierta();
        QTest::mouseClick(casilla, Qt::LeftButton);
        QTest::keyClicks(casilla, QStringLiteral("3"));
        // After typing, the cursor stands behind the "3", where Delete has nothing to erase. Home
        // puts it in front.
        QTest::keyClick(casilla, Qt::Key_Home);
        // Delete is sent with the character 0x7f as its text. The key filter must let it through
        // although that character is no digit, or the key would stop erasing.
        QTest::sendKeyEvent(QTest::Click, casilla, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
        QCOMPARE(casilla->text(), QString());
        // Shift+Insert pastes through the cell's own command, one character at most.
        QApplication::clipboard()->setText(QStringLiteral("x9"));
        // Unlike typed keys, a paste is not held to digits: "x9" is cut to one character and the
        // "x" stays.
        QTest::keyClick(casilla, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(casilla->text(), QStringLiteral("x"));
    }

    void flechas_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("hacia");
        QTest::addColumn<QString>("seleccion");  // selected in the cell with the focus afterwards
        // Before the key an open target gets a "7" and an open starting cell a
        // "5", so that there is something to select.
        QTest::newRow("up") << "sdk55" << int(Qt::Key_Up) << "sdk45" << "7";
        QTest::newRow("down") << "sdk55" << int(Qt::Key_Down) << "sdk65" << "7";
        QTest::newRow("left") << "sdk55" << int(Qt::Key_Left) << "sdk54" << "7";
        QTest::newRow("right across a box") << "sdk36" << int(Qt::Key_Right) << "sdk37" << "7";
        QTest::newRow("left onto a given") << "sdk12" << int(Qt::Key_Left) << "sdk11" << "2";
        // At an edge the focus stays and the key selects nothing.
        QTest::newRow("top edge") << "sdk13" << int(Qt::Key_Up) << "sdk13" << "";
        QTest::newRow("left edge") << "sdk41" << int(Qt::Key_Left) << "sdk41" << "";
        QTest::newRow("right edge") << "sdk19" << int(Qt::Key_Right) << "sdk19" << "";
        QTest::newRow("bottom edge") << "sdk99" << int(Qt::Key_Down) << "sdk99" << "";
    }

    void flechas()
    {
        QFETCH(QString, desde);
        QFETCH(int, tecla);
        QFETCH(QString, hacia);
        QFETCH(QString, seleccion);
        auto *casilla = w->findChild<QLineEdit *>(desde);
        auto *destino = w->findChild<QLineEdit *>(hacia);
        // The target is filled first and the starting cell second, because both steps move the
        // focus. In the edge rows both are the same cell, which gets its "7" here and is skipped
        // below. A given keeps its own digit, such as the "2" of sdk11.
        if (!destino->isReadOnly()) {
            QTest::mouseClick(destino, Qt::LeftButton);
            QTest::keyClicks(destino, QStringLiteral("7"));
        }
        if (casilla != destino && !casilla->isReadOnly()) {
            QTest::mouseClick(casilla, Qt::LeftButton);
            QTest::keyClicks(casilla, QStringLiteral("5"));
        }
        // Clicking again brings the focus back to the starting cell with nothing selected, so a
        // selection found after the key comes from the arrow.
        QTest::mouseClick(casilla, Qt::LeftButton);
        QVERIFY(!casilla->hasSelectedText());
        QTest::keyClick(casilla, Qt::Key(tecla));
        QCOMPARE(QApplication::focusWidget()->objectName(), hacia);
        // Arriving by arrow selects the text, so a typed digit replaces it.
        QCOMPARE(destino->selectedText(), seleccion);
    }

    // An input method commits text without key presses, so the key filter does not see it and the
    // cell has to sift the text itself. Sifting is by character: "a3" leaves "3", whereas
    // edicionAccesible expects a mixed text to be refused whole.
    void metodoDeEntrada_data()
    {
        QTest::addColumn<QString>("confirmado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("digit") << "7" << "7";
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("letters") << "ab" << "";
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF17)) << "";
        QTest::newRow("mixed keeps the digit") << "a3" << "3";
    }

    void metodoDeEntrada()
    {
        QFETCH(QString, confirmado);
        QFETCH(QString, esperado);
        QLineEdit *casilla = CasillaAbierta();
        QTest::mouseClick(casilla, Qt::LeftButton);
        // A composition comes first, as from a real input method. Its "x" is provisional, and the
        // commit that follows carries no composition and so ends it; the "x" must not remain in
        // the cell.
        QInputMethodEvent composicion(QStringLiteral("x"), {});
        QApplication::sendEvent(casilla, &composicion);
        QInputMethodEvent entrada;
        entrada.setCommitString(confirmado);
        QApplication::sendEvent(casilla, &entrada);
        QCOMPARE(casilla->text(), esperado);
    }

    void casillaFijaNoCambia()
    {
        QLineEdit *fija = w->Casilla(1, 1);
        QTest::mouseClick(fija, Qt::LeftButton);
        QTest::keyClick(fija, Qt::Key_End);
        QTest::keyClick(fija, Qt::Key_Backspace);
        QTest::keyClicks(fija, QStringLiteral("9"));
        // Keys and commits reach a cell by different routes, so a given has to hold out against
        // both.
        QInputMethodEvent entrada;
        entrada.setCommitString(QStringLiteral("4"));
        QApplication::sendEvent(fija, &entrada);
        QCOMPARE(fija->text(), QStringLiteral("2"));
        // Entered by Shift+Tab its text is selected; a commit must not replace it.
        QTest::keyClick(fija, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(fija->selectedText(), QStringLiteral("2"));
        QApplication::sendEvent(fija, &entrada);
        QCOMPARE(fija->text(), QStringLiteral("2"));
    }

    void metodoDeEntradaEnCasillaBloqueada()
    {
        // The cell is picked while it is still open. After btnCorregir the commit of "8" must
        // leave it empty.
        QLineEdit *abierta = CasillaAbierta();
        QTest::mouseClick(w->Control<QPushButton>("btnCorregir"), Qt::LeftButton);
        QTest::mouseClick(abierta, Qt::LeftButton);
        QInputMethodEvent entrada;
        entrada.setCommitString(QStringLiteral("8"));
        QApplication::sendEvent(abierta, &entrada);
        QCOMPARE(abierta->text(), QString());
    }

    // The rows must define the int columns nivel and fijas, which nuevaPartida fetches by those
    // names.
    void nuevaPartida_data() { FilasDeNiveles(); }

    void nuevaPartida()
    {
        QFETCH(int, nivel);
        QFETCH(int, fijas);
        // Leaves a digit on the old board, so the check for empty open cells below proves that the
        // new game cleared it.
        QTest::keyClicks(CasillaAbierta(), QStringLiteral("5"));
        w->RelojTimer();  // half a second: the next tick counts a second
        ElegirNivel(nivel);
        // Choosing a level alone changes nothing on the board.
        QCOMPARE(w->Casilla(1, 1)->text(), QStringLiteral("2"));
        QTest::mouseClick(w->Control<QPushButton>("btnNuevo"), Qt::LeftButton);

        TRejilla<quint8> mostradas;  // the givens as the cells show them
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) {
                QLineEdit *casilla = w->Casilla(r, c);
                const bool fija = casilla->isReadOnly();
                // Three views of a given have to agree in every cell: the widget's read-only flag,
                // the game state, and the looks, which are bold type on grey.
                QCOMPARE(fija, w->Estado().Fijas(r, c) == 1);
                QCOMPARE(casilla->font().bold(), fija);
                QCOMPARE(casilla->palette().color(QPalette::Base),
                         fija ? QColor(192, 192, 192) : QApplication::palette().color(QPalette::Base));
                QCOMPARE(casilla->text(), fija ? w->Digito(r, c) : QString());
                QVERIFY(casilla->isEnabled());
                mostradas(r, c) = fija ? 1 : 0;
            }
        }
        // The result is empty when the pattern of givens is right for the expected number and
        // otherwise holds the reason, which becomes the failure message.
        const QString fallo = FalloDeFijas(mostradas, fijas);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(w->Control<QLabel>("lblReloj")->text(), QStringLiteral("00 h : 00 m : 00 s"));
        QVERIFY(w->Estado().EnMarcha);
        // The half second counted before the new game is kept: the label goes back to zero while
        // Pulsos stays at 1.
        QCOMPARE(w->Estado().Pulsos, 1);
    }

    // "Deshacer" takes back what the player typed, also after the window has
    // drawn the whole board again, as it does around a pause.
    void deshacerLoTecleado()
    {
        // The list is taken once, before anything is typed, so the indices 0 and 1 mean the same
        // two cells throughout.
        const QList<QLineEdit *> abiertas = w->Abiertas();
        QTest::mouseClick(abiertas[0], Qt::LeftButton);
        QTest::keyClicks(abiertas[0], QStringLiteral("5"));
        QTest::mouseClick(abiertas[1], Qt::LeftButton);
        QTest::keyClicks(abiertas[1], QStringLiteral("3"));
        PulsarPausa();
        PulsarPausa();
        QVERIFY(!w->Estado().Pausado);
        auto *primera = static_cast<TCasilla *>(abiertas[0]);
        QTest::mouseClick(primera, Qt::LeftButton);
        // Comparing with a filled optional asks for two things at once: the menu has the command,
        // and it was on.
        QVERIFY(Deshacer(primera) == std::optional<bool>(true));
        QCOMPARE(primera->text(), QString());
        // The undo must reach the game as well as the cell, or the erased digit could return when
        // the board is next drawn. The neighbour's "3" shows that the undo concerns one cell
        // alone.
        QCOMPARE(w->Partida().Texto(primera->Fila(), primera->Columna()), QString());
        QCOMPARE(abiertas[1]->text(), QStringLiteral("3"));
    }

    // A new game starts every cell afresh: nothing of the last board can be
    // taken back into the new one, not even a digit typed and erased in a
    // cell that stays empty.
    void nuevoOlvidaLoDeshacible()
    {
        for (QLineEdit *casilla : w->Abiertas()) {
            QTest::mouseClick(casilla, Qt::LeftButton);
            QTest::keyClicks(casilla, QStringLiteral("5"));
            QTest::keyClick(casilla, Qt::Key_Backspace);
        }
        // Shows that there was a history to forget; without it the checks after btnNuevo would
        // pass even if nothing had been cleared.
        QVERIFY(w->Abiertas().first()->isUndoAvailable());
        QTest::mouseClick(w->Control<QPushButton>("btnNuevo"), Qt::LeftButton);
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) {
                QLineEdit *casilla = w->Casilla(r, c);
                const QString antes = casilla->text();
                QTest::mouseClick(casilla, Qt::LeftButton);
                const std::optional<bool> deshacer = Deshacer(casilla);
                // The menu offers the command exactly where the cell is open, so having a value
                // and being read-only must always differ.
                QVERIFY2(deshacer.has_value() != casilla->isReadOnly(), qPrintable(casilla->objectName()));
                QVERIFY2(!deshacer.value_or(false), qPrintable(casilla->objectName() + QStringLiteral(": undo on")));
                // Deshacer has already triggered the command by now, so an unchanged text in the
                // cell and in the game shows that nothing came back.
                QCOMPARE(casilla->text(), antes);
                QCOMPARE(w->Partida().Texto(r, c), antes);
            }
        }
    }

    // "Resolver" pressed by a screen reader while the keyboard focus is on
    // one of the two buttons it turns off: the focus must not be passed on
    // to "Terminar", where the next Return would end the game.
    void resolverAccesibleNoDejaElFocoEnTerminar_data()
    {
        QTest::addColumn<QString>("foco");
        QTest::newRow("focus on Corregir") << "btnCorregir";
        QTest::newRow("focus on Resolver") << "btnResolver";
        QTest::newRow("focus in a cell") << "sdk12";
    }

    void resolverAccesibleNoDejaElFocoEnTerminar()
    {
        QFETCH(QString, foco);
        auto *resolver = w->Control<QPushButton>("btnResolver");
        w->findChild<QWidget *>(foco)->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // Pressing through the accessible action leaves the keyboard focus where it was, while a
        // mouse click could move it to the button first and hide the case under test.
        QAccessibleActionInterface *acciones = QAccessible::queryAccessibleInterface(resolver)->actionInterface();
        QVERIFY(acciones);
        acciones->doAction(QAccessibleActionInterface::pressAction());
        // The press may take effect only after doAction returns, so this keeps processing events
        // until the button is off or the time limit of QTRY_VERIFY runs out.
        QTRY_VERIFY(!resolver->isEnabled());
        QWidget *ahora = QApplication::focusWidget();
        QVERIFY(ahora);
        QVERIFY2(ahora != w->Control<QPushButton>("btnTerminar"), "the focus fell on Terminar");
        // Return goes to wherever the focus ended up, and the window must survive it.
        QTest::keyClick(ahora, Qt::Key_Return);
        QVERIFY(w->isVisible());
    }

    // What a screen reader asks of a cell's text: the place of each of its
    // characters, and which character stands at a point. A cell has one
    // character at most: offset 0 is the digit, offset 1 is past the end.
    void rectanguloDeCaracter_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<bool>("caracter");
        QTest::newRow("empty cell, offset 0") << "" << 0 << false;
        QTest::newRow("empty cell, offset 1") << "" << 1 << false;
        QTest::newRow("empty cell, offset -1") << "" << -1 << false;
        QTest::newRow("digit, offset 0") << "5" << 0 << true;
        QTest::newRow("digit, offset 1 (the end)") << "5" << 1 << false;
        QTest::newRow("digit, offset 2") << "5" << 2 << false;
        QTest::newRow("digit, offset -1") << "5" << -1 << false;
    }

    void rectanguloDeCaracter()
    {
        QFETCH(QString, texto);
        QFETCH(int, posicion);
        QFETCH(bool, caracter);
        QLineEdit *casilla = CasillaAbierta();
        QAccessibleTextInterface *textoAccesible = TextoAccesible(texto);
        QVERIFY(textoAccesible);
        const QRect rectangulo = textoAccesible->characterRect(posicion);
        if (!caracter) {
            // An offset without a character, whether negative, at the end or past it, gives a null
            // rectangle and not the cell's own.
            QCOMPARE(rectangulo, QRect());
            return;
        }
        // The digit stands in the middle of its cell, on the screen.
        QVERIFY(!rectangulo.isEmpty());
        QVERIFY(EnPantalla(casilla).contains(rectangulo));
        QVERIFY(rectangulo.contains(EnPantalla(casilla).center()));
    }

    void caracterEnUnPunto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QPoint>("punto");  // in the cell's coordinates
        QTest::addColumn<int>("posicion");
        // Cells measure 25 x 25, so 12, 12 is the centre. The answer is -1 where no character
        // stands, even inside the cell: at 1, 1 the point is on the cell but off the digit.
        QTest::newRow("empty cell, centre") << "" << QPoint(12, 12) << -1;
        QTest::newRow("digit, centre") << "5" << QPoint(12, 12) << 0;
        QTest::newRow("digit, corner of the cell, off the digit") << "5" << QPoint(1, 1) << -1;
        QTest::newRow("digit, left of the cell") << "5" << QPoint(-3, 12) << -1;
        QTest::newRow("digit, below the cell") << "5" << QPoint(12, 40) << -1;
    }

    void caracterEnUnPunto()
    {
        QFETCH(QString, texto);
        QFETCH(QPoint, punto);
        QFETCH(int, posicion);
        QAccessibleTextInterface *textoAccesible = TextoAccesible(texto);
        QVERIFY(textoAccesible);
        // CasillaAbierta is asked again after typing and must give the same cell, so a cell the
        // player has filled still has to count as open.
        const QPoint enPantalla = CasillaAbierta()->mapToGlobal(punto);
        QCOMPARE(textoAccesible->offsetAtPoint(enPantalla), posicion);
        // The character found there is the one whose place holds the point.
        if (posicion >= 0)
            QVERIFY(textoAccesible->characterRect(posicion).contains(enPantalla));
    }

    void accesibilidad()
    {
        auto nombre = [](QObject *o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
        auto descripcion = [](QObject *o) {
            return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Description);
        };
        QCOMPARE(nombre(w->Casilla(1, 1)), QStringLiteral("Fila 1, columna 1"));
        QCOMPARE(nombre(w->Casilla(7, 3)), QStringLiteral("Fila 7, columna 3"));
        QCOMPARE(descripcion(w->Casilla(1, 1)), QStringLiteral("Fija"));
        QCOMPARE(descripcion(CasillaAbierta()), QStringLiteral("Por rellenar"));
        // Labels are read by their text.
        QCOMPARE(nombre(w->Control<QLabel>("lblReloj")), QStringLiteral("00 h : 00 m : 00 s"));
        QCOMPARE(nombre(w->Control<QLabel>("lblTiempo")), QStringLiteral("Tiempo:"));

        QCOMPARE(QAccessible::queryAccessibleInterface(w.get())->role(), QAccessible::Window);
        QCOMPARE(nombre(w->Control<QFrame>("panFondo")), QStringLiteral("Tablero"));

        // The pause control is a plain frame, so its role, name and press action for a screen
        // reader do not come from a push button.
        auto *panel = w->Control<QFrame>("btnPausa");
        QAccessibleInterface *pausa = QAccessible::queryAccessibleInterface(panel);
        QCOMPARE(pausa->role(), QAccessible::Button);
        QCOMPARE(pausa->text(QAccessible::Name), QStringLiteral("Pausa"));
        QCOMPARE(nombre(w->Control<QLabel>("imgReloj1")), QStringLiteral("Pausa"));
        // Kept from before the pause, so the last check can tell that resuming restores the very
        // same description.
        const QString enJuego = pausa->text(QAccessible::Description);
        QAccessibleActionInterface *acciones = pausa->actionInterface();
        QVERIFY(acciones);
        acciones->doAction(QAccessibleActionInterface::pressAction());
        // Checked at once, without waiting: here the press has to act before doAction returns,
        // unlike the one on btnResolver.
        QVERIFY(w->Estado().Pausado);
        QVERIFY(!w->Casilla(1, 1)->isVisible());
        QVERIFY(pausa->text(QAccessible::Description).contains(QStringLiteral("en pausa")));
        acciones->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!w->Estado().Pausado);
        QCOMPARE(pausa->text(QAccessible::Description), enJuego);
    }

    void edicionAccesible_data()
    {
        QTest::addColumn<bool>("fija");
        QTest::addColumn<QString>("insertado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("digit into an open cell") << false << "7" << "7";
        QTest::newRow("letter refused") << false << "x" << "";
        QTest::newRow("zero refused") << false << "0" << "";
        // Taken whole or not at all: keeping the "4" would write what was
        // not asked for.
        QTest::newRow("a mixed text refused whole") << false << "a4b" << "";
        QTest::newRow("two digits refused whole") << false << "45" << "";
        QTest::newRow("a given cell does not change") << true << "1" << "2";
    }

    // A screen reader edits a cell only as the keyboard could.
    void edicionAccesible()
    {
        QFETCH(bool, fija);
        QFETCH(QString, insertado);
        QFETCH(QString, esperado);
        QLineEdit *casilla = fija ? w->Casilla(1, 1) : CasillaAbierta();
        QAccessibleInterface *celda = QAccessible::queryAccessibleInterface(casilla);
        QCOMPARE(celda->role(), QAccessible::EditableText);
        // The state flags are one-bit fields, and the conversion to bool lets QCOMPARE take them
        // with a plain bool.
        QCOMPARE(bool(celda->state().editable), !fija);
        QCOMPARE(bool(celda->state().readOnly), fija);
        celda->editableTextInterface()->insertText(0, insertado);
        QCOMPARE(casilla->text(), esperado);
        // The end offset -1 stands for the end of the text, so this asks for the whole of it.
        QCOMPARE(celda->textInterface()->text(0, -1), esperado);
        QCOMPARE(celda->textInterface()->characterCount(), int(esperado.size()));
        // In the rows where the insertion was refused the cell is empty, so the range 0 to 1
        // reaches past its end; the "9" must go in all the same. The "z" set next must be refused
        // and leave that "9" in place.
        celda->editableTextInterface()->replaceText(0, 1, QStringLiteral("9"));
        celda->setText(QAccessible::Value, QStringLiteral("z"));
        QCOMPARE(casilla->text(), fija ? esperado : QStringLiteral("9"));
        QCOMPARE(celda->text(QAccessible::Value), casilla->text());
        // Deleting empties an open cell, while a given keeps its "2" through the insertion, the
        // replacement, the new value and this.
        celda->editableTextInterface()->deleteText(0, 1);
        QCOMPARE(casilla->text(), fija ? esperado : QString());
    }

    void terminarCierraLaVentana()
    {
        QTest::mouseClick(w->Control<QPushButton>("btnTerminar"), Qt::LeftButton);
        // The window is closed but the object still exists, so it can be asked here, and cleanup()
        // runs afterwards as usual.
        QVERIFY(!w->isVisible());
    }
};

// Supplies the program's entry point where other tests use QTEST_MAIN. The sizes and positions
// asserted above are in pixels and hold at 120 per inch alone. The .moc include has to follow the
// class, because a Q_OBJECT class defined in a .cpp gets its generated code that way.
SODOKU_MAIN_A_120_PPP(TstVentana)
#include "tst_ventana.moc"
