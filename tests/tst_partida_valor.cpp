/*
 * Exercises the rules of a game object directly, comparing its answers with expected values. A
 * test with a _data function runs once per row: it builds a game with Partida(), usually plays a
 * string of one-letter moves through Jugar(), and then checks the view, the cells, the permitted
 * moves or the clock. Each run makes its own game from the same seed, so no state passes from one
 * to the next. Time moves only through calls to Pulso(), two to a second, so hours on the clock
 * need no waiting and the expected times are exact.
 */
#include "logica/Aleatorio.h"
#include "ComunDePrueba.h"
#include "logica/Partida.h"

#include <QTest>

// QTest columns carry their values in QVariant, so these types must be known to Qt's meta-type
// system before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(TVista)
Q_DECLARE_METATYPE(TClaseDeCasilla)

// The game as a value, with no window: its moves and what it answers.
class TstPartidaValor : public QObject
{
    Q_OBJECT

    // A game at level "Fácil" from a fixed seed.
    static TPartida Partida(int nivel = 0)
    {
        // The generator is built afresh on each call, so every test that asks for the same level
        // starts from the same sequence.
        TAleatorio azar(43200000u);
        TPartida partida;
        partida.Nueva(nivel, azar);
        return partida;
    }

    // The cells to fill, row by row, as (row, column) pairs.
    static QList<std::pair<int, int>> Abiertas(const TPartida &partida)
    {
        // Rows and columns count from 1. The reading order matters to the callers: first() is the
        // open cell nearest the top left, last() the one nearest the bottom right.
        QList<std::pair<int, int>> abiertas;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (partida.Estado().Fijas(r, c) == 0)
                    abiertas.append({r, c});
        return abiertas;
    }

    // Gives a digit that is surely wrong for the cell: "1", unless the right digit is "1", and
    // then "2". It stays the same for the same cell, so a test can call it again later to compare.
    static QString Equivocado(const TPartida &partida, int r, int c)
    {
        return partida.Digito(r, c) == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    }

    // Plays the moves of a string: N new game, C correction, R solution,
    // P pause, E the right digit in every open cell.
    static void Jugar(TPartida &partida, const QString &jugadas)
    {
        // The sequence restarts at each call of Jugar(), so what an 'N' deals does not depend on
        // the moves played by earlier calls.
        TAleatorio azar(7u);
        for (QChar jugada : jugadas) {
            switch (jugada.toLatin1()) {
            case 'N': partida.Nueva(1, azar); break;
            case 'C': partida.AlternarCorreccion(); break;
            case 'R': partida.Resolver(); break;
            case 'P': partida.AlternarPausa(); break;
            case 'E':
                // The list is complete before the first digit is written. It picks cells by their
                // givens, not by their text, so cells already filled are written over too.
                for (const auto &[r, c] : Abiertas(partida))
                    partida.Escribir(r, c, partida.Digito(r, c));
                break;
            // QFAIL returns from Jugar() only: the test is marked as failed, but its body goes on
            // after the call.
            default: QFAIL("unknown move");
            }
        }
    }

    // "1" or "0" for a new game, the solution, the correction and a level.
    static QString Permitidas(const TPartida &partida)
    {
        // The order of the list below fixes the meaning of each position: "1001" means that a new
        // game and a change of level are allowed, while the solution and the correction are not.
        const TJugadasPermitidas p = partida.Permitidas();
        QString texto;
        for (bool permitida : {p.NuevaPartida, p.Resolver, p.Corregir, p.ElegirNivel})
            texto += permitida ? QLatin1Char('1') : QLatin1Char('0');
        return texto;
    }

    // The time on the game's clock, in seconds.
    static int Tiempo(const TPartida &partida)
    {
        // Joins the three fields into one number, so a wrong carry shows up as well: 1 h 5 min 9 s
        // gives 3600 + 300 + 9 = 3909.
        const TEstadoDePartida &e = partida.Estado();
        return e.Horas * 3600 + e.Minutos * 60 + e.Segundos;
    }

private slots:
    // The shared rows have to provide the columns "nivel" and "fijas", which nueva() fetches by
    // name.
    void nueva_data() { FilasDeNiveles(); }

    void nueva()
    {
        QFETCH(int, nivel);
        QFETCH(int, fijas);
        const TPartida partida = Partida(nivel);
        const TEstadoDePartida &e = partida.Estado();
        // The checker returns a description of what is wrong, empty when the grid is right, so the
        // same text serves as condition and as failure message.
        QVERIFY2(FalloDeRejilla(e.Solucion).isEmpty(), qPrintable(FalloDeRejilla(e.Solucion)));
        QVERIFY2(FalloDeFijas(e.Fijas, fijas).isEmpty(), qPrintable(FalloDeFijas(e.Fijas, fijas)));
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                const bool fija = e.Fijas(r, c) == 1;
                // An open cell of a new game must be empty: entries from anywhere else would show
                // here.
                QCOMPARE(partida.Texto(r, c), fija ? QString::number(e.Solucion(r, c)) : QString());
                QCOMPARE(partida.Clase(r, c), fija ? TClaseDeCasilla::Fija : TClaseDeCasilla::Abierta);
                QCOMPARE(partida.Editable(r, c), !fija);
            }
        QCOMPARE(partida.Vista(), TVista::Juego);
        QCOMPARE(Tiempo(partida), 0);
        QVERIFY(e.EnMarcha);
        QVERIFY(!e.Pausado);
    }

    // The view, the moves allowed, whether an open cell takes entries and
    // whether the clock counts, after a series of moves.
    void vistas_data()
    {
        // The values in each row below follow the order of these columns; QTest checks their types
        // as they are streamed in.
        QTest::addColumn<QString>("jugadas");
        QTest::addColumn<TVista>("vista");
        QTest::addColumn<QString>("permitidas"); // new game, solution, correction, level
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("enMarcha");
        QTest::newRow("new game") << "" << TVista::Juego << "1111" << true << true;
        // The correction blocks a new game and the solution but leaves its own switch allowed,
        // which is the way back to the game.
        QTest::newRow("correction") << "C" << TVista::Correccion << "0011" << false << true;
        QTest::newRow("back from it") << "CC" << TVista::Juego << "1111" << true << true;
        QTest::newRow("solution") << "R" << TVista::Solucion << "1001" << false << false;
        QTest::newRow("new after solution") << "RN" << TVista::Juego << "1111" << true << true;
        QTest::newRow("no correction of the solution") << "RC" << TVista::Solucion << "1001" << false << false;
        QTest::newRow("no solution in the correction") << "CR" << TVista::Correccion << "0011" << false << true;
        // A pause does not clear EnMarcha, which stays true here. Whether pulses are taken
        // meanwhile is checked in relojParadoYPausa().
        QTest::newRow("paused") << "P" << TVista::Juego << "0000" << false << true;
        QTest::newRow("paused correction") << "CP" << TVista::Correccion << "0000" << false << true;
        QTest::newRow("resumed correction") << "CPP" << TVista::Correccion << "0011" << false << true;
        QTest::newRow("resumed solution") << "RPP" << TVista::Solucion << "1001" << false << false;
        QTest::newRow("no correction while paused") << "PC" << TVista::Juego << "0000" << false << true;
        // The 'R' in the middle must be ignored, not put off: after the second 'P' the game is in
        // the same state as a new one.
        QTest::newRow("no solution while paused") << "PRP" << TVista::Juego << "1111" << true << true;
    }

    void vistas()
    {
        QFETCH(QString, jugadas);
        QFETCH(TVista, vista);
        QFETCH(QString, permitidas);
        QFETCH(bool, editable);
        QFETCH(bool, enMarcha);
        TPartida partida = Partida();
        Jugar(partida, jugadas);
        QCOMPARE(partida.Vista(), vista);
        QCOMPARE(Permitidas(partida), permitidas);
        // The pair is copied out of the temporary list, so r and c remain valid after the list is
        // gone.
        const auto [r, c] = Abiertas(partida).first();
        QCOMPARE(partida.Editable(r, c), editable);
        QCOMPARE(partida.Estado().EnMarcha, enMarcha);
    }

    // Three open cells, spread over the board, get a right entry, a wrong one
    // and none; the views show the game's digit where it belongs.
    void correccionYSolucion_data()
    {
        QTest::addColumn<QString>("jugadas");
        QTest::addColumn<QList<TClaseDeCasilla>>("clases");  // right, wrong, empty
        // An empty text in this column stands for itself: the cell must show nothing.
        QTest::addColumn<QStringList>("textos");             // "=" the right digit, "x" the wrong entry
        using C = TClaseDeCasilla;
        QTest::newRow("playing") << "" << QList<C>{C::Abierta, C::Abierta, C::Abierta} << QStringList{"=", "x", ""};
        // In the correction only the wrong entry gives way to the game's digit. The empty cell
        // stays empty and keeps its class, unlike in the solution below, where it is filled and
        // marked as PuestaVacia.
        QTest::newRow("correction")
            << "C" << QList<C>{C::Abierta, C::PuestaEnLugarDeRespuesta, C::Abierta} << QStringList{"=", "=", ""};
        QTest::newRow("back") << "CC" << QList<C>{C::Abierta, C::Abierta, C::Abierta} << QStringList{"=", "x", ""};
        // An odd number of switches must end in the same view as a single one, so going back has
        // to restore the player's entry without losing it.
        QTest::newRow("twice") << "CCC"
                               << QList<C>{C::Abierta, C::PuestaEnLugarDeRespuesta, C::Abierta}
                               << QStringList{"=", "=", ""};
        QTest::newRow("solution") << "R" << QList<C>{C::Abierta, C::PuestaEnLugarDeRespuesta, C::PuestaVacia}
                                  << QStringList{"=", "=", "="};
    }

    void correccionYSolucion()
    {
        QFETCH(QString, jugadas);
        QFETCH(QList<TClaseDeCasilla>, clases);
        QFETCH(QStringList, textos);
        TPartida partida = Partida();
        const auto abiertas = Abiertas(partida);
        // With 45 open cells, for example, these would be the ones at positions 0, 22 and 44 of
        // the list. The indexes match those of the columns "clases" and "textos".
        const std::pair<int, int> elegidas[] = {abiertas.first(), abiertas[abiertas.size() / 2], abiertas.last()};
        const auto [rm, cm] = elegidas[1];
        const QString equivocado = Equivocado(partida, rm, cm);
        QVERIFY(partida.Escribir(elegidas[0].first, elegidas[0].second,
                                 partida.Digito(elegidas[0].first, elegidas[0].second)));
        QVERIFY(partida.Escribir(rm, cm, equivocado));
        Jugar(partida, jugadas);
        for (int i = 0; i < 3; ++i) {
            const auto [r, c] = elegidas[i];
            // Turns the mark of the row into the text for this board: "=" becomes the cell's right
            // digit and "x" the wrong digit entered above.
            QString esperado = textos[i];
            if (esperado == QLatin1String("="))
                esperado = partida.Digito(r, c);
            else if (esperado == QLatin1String("x"))
                esperado = equivocado;
            const TVistaDeCasilla vista = partida.Casilla(r, c);
            QCOMPARE(vista.Clase, clases[i]);
            QCOMPARE(vista.Texto, esperado);
        }
        // The correction and the solution saved the wrong entry.
        if (!jugadas.isEmpty())
            QCOMPARE(partida.Estado().Respuestas(rm, cm), equivocado);
    }

    // The pause hides every cell and takes no entry; the resume shows them
    // again and the open cells take entries.
    void casillasEnPausa()
    {
        TPartida partida = Partida();
        const auto [r, c] = Abiertas(partida).first();
        QVERIFY(partida.Escribir(r, c, QStringLiteral("5")));
        partida.AlternarPausa();
        // A QVERIFY that fails inside the lambda leaves only that call: the failure is recorded
        // and the rest of the test still runs.
        ParaCadaCasilla([&](int fila, int columna) {
            const TVistaDeCasilla vista = partida.Casilla(fila, columna);
            QVERIFY(vista.Oculta);
            QVERIFY(!vista.Editable);
        });
        // The entry is still reported during the pause. Hiding is told by Oculta, so whoever draws
        // the cell must look at that flag and not expect an empty text.
        QCOMPARE(partida.Casilla(r, c).Texto, QStringLiteral("5"));
        partida.AlternarPausa();
        const TVistaDeCasilla abierta = partida.Casilla(r, c);
        QVERIFY(!abierta.Oculta);
        QVERIFY(abierta.Editable);
        QCOMPARE(abierta.Clase, TClaseDeCasilla::Abierta);
    }

    // What the player may write, and where.
    void escribir_data()
    {
        QTest::addColumn<QString>("jugadas");
        QTest::addColumn<bool>("fija");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("tomado");
        QTest::newRow("a digit") << "" << false << "5" << true;
        QTest::newRow("erasing") << "" << false << "" << true;
        // Any rule that took digits alone would break this row: a single letter counts as an
        // entry, only a wrong one.
        QTest::newRow("a pasted letter, a wrong entry") << "" << false << "x" << true;
        QTest::newRow("two characters") << "" << false << "12" << false;
        QTest::newRow("a space") << "" << false << " " << false;
        // U+200B is the zero width space. It is one character long, so checking the length alone
        // would let it in and leave a cell that looks empty but is not.
        QTest::newRow("an invisible mark") << "" << false << QString(QChar(0x200b)) << false;
        QTest::newRow("a given") << "" << true << "5" << false;
        QTest::newRow("in the correction") << "C" << false << "5" << false;
        QTest::newRow("in the solution") << "R" << false << "5" << false;
        QTest::newRow("while paused") << "P" << false << "5" << false;
        QTest::newRow("after a pause") << "PP" << false << "5" << true;
    }

    void escribir()
    {
        QFETCH(QString, jugadas);
        QFETCH(bool, fija);
        QFETCH(QString, texto);
        QFETCH(bool, tomado);
        TPartida partida = Partida();
        int r = 0;
        int c = 0;
        // Finds the first cell that is a given or open, as the row asks. Since rows start at 1, r
        // at 0 means not found yet. Position 10, for example, is row 10 / 9 + 1 = 2 and column 10
        // % 9 + 1 = 2.
        for (int i = 0; i < 81 && !r; ++i)
            if ((partida.Estado().Fijas(i / 9 + 1, i % 9 + 1) == 1) == fija) {
                r = i / 9 + 1;
                c = i % 9 + 1;
            }
        // Puts an entry in the open cell first, so that erasing has something to remove and a
        // refused text can be seen to leave the old one in place.
        if (!fija)
            partida.Escribir(r, c, QStringLiteral("7"));
        Jugar(partida, jugadas);
        // Read after the moves, because the correction and the solution may show the game's digit
        // where the "7" was written.
        const QString antes = partida.Texto(r, c);
        QCOMPARE(partida.Escribir(r, c, texto), tomado);
        QCOMPARE(partida.Texto(r, c), tomado ? texto : antes);
    }

    void completa_data()
    {
        QTest::addColumn<QString>("ultima");  // what the last open cell gets
        QTest::addColumn<QString>("jugadas");
        QTest::addColumn<bool>("llenas");
        QTest::addColumn<bool>("correctas");
        QTest::addColumn<bool>("terminada");
        QTest::newRow("all right") << "=" << "" << true << true << true;
        QTest::newRow("one wrong") << "x" << "" << true << false << false;
        QTest::newRow("one empty") << "" << "" << false << false << false;
        // The correction shows the right digit over the wrong one, so the board reads as full and
        // correct, yet the game must not count as finished.
        QTest::newRow("one wrong, corrected") << "x" << "C" << true << true << false;
        QTest::newRow("one empty, corrected") << "" << "C" << false << false << false;
        QTest::newRow("all right, corrected") << "=" << "C" << true << true << false;
        QTest::newRow("one wrong, corrected and back") << "x" << "CC" << true << false << false;
        QTest::newRow("all right, corrected and back") << "=" << "CC" << true << true << true;
        QTest::newRow("one empty, solved") << "" << "R" << true << true << true;
    }

    // The questions read what the board shows; the game is finished only
    // by the board the player filled, and by the solution, never by the
    // game's digits in the correction view.
    void completa()
    {
        QFETCH(QString, ultima);
        QFETCH(QString, jugadas);
        QFETCH(bool, llenas);
        QFETCH(bool, correctas);
        QFETCH(bool, terminada);
        TPartida partida = Partida(2);
        Jugar(partida, QStringLiteral("E"));
        const auto [r, c] = Abiertas(partida).last();
        // Overwrites the last cell, which 'E' had filled correctly. The null string of the final
        // branch erases it.
        partida.Escribir(r, c, ultima == QLatin1String("=") ? partida.Digito(r, c)
                               : ultima == QLatin1String("x") ? Equivocado(partida, r, c)
                                                              : QString());
        Jugar(partida, jugadas);
        QCOMPARE(partida.TodasLlenas(), llenas);
        QCOMPARE(partida.TodasCorrectas(), correctas);
        // Asked before EnMarcha is compared below, since a finished game must have its clock
        // stopped once this call has answered.
        QCOMPARE(partida.ComprobarFinal(), terminada);
        const bool resuelta = jugadas.contains(QLatin1Char('R'));
        QCOMPARE(partida.Estado().EnMarcha, !terminada && !resuelta);
    }

    // A wrong entry looked at through the correction does not end the
    // game: after "Volver" it is the player's again, the clock has kept
    // counting, and the board finished for real stops it at the real time.
    void correccionNoTermina()
    {
        TPartida partida = Partida();
        Jugar(partida, QStringLiteral("E"));
        // Position 17 is the eighteenth open cell in reading order, so the board needs at least
        // that many.
        const auto [r, c] = Abiertas(partida).at(17);
        partida.Escribir(r, c, Equivocado(partida, r, c));
        Jugar(partida, QStringLiteral("C"));
        QCOMPARE(partida.Texto(r, c), partida.Digito(r, c));
        QVERIFY(!partida.ComprobarFinal());
        // Four pulses in the correction view are 2 s. The two after going back add 1 s, and the
        // two after the game has ended add nothing, which gives the 3 s compared at the end.
        for (int i = 0; i < 4; ++i)
            partida.Pulso();
        Jugar(partida, QStringLiteral("C"));
        QCOMPARE(partida.Texto(r, c), Equivocado(partida, r, c));
        QVERIFY(partida.Editable(r, c));
        QVERIFY(!partida.ComprobarFinal());
        partida.Pulso();
        partida.Pulso();
        QVERIFY(partida.Escribir(r, c, partida.Digito(r, c)));
        QVERIFY(partida.ComprobarFinal());
        partida.Pulso();
        partida.Pulso();
        QCOMPARE(Tiempo(partida), 3);
    }

    void reloj_data()
    {
        QTest::addColumn<int>("pulsos");
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("texto");
        // Counted in pulses, not seconds: an hour is 7200 of them.
        const int hora = 2 * 3600;
        QTest::newRow("none") << 0 << 0 << "00 h : 00 m : 00 s";
        QTest::newRow("half a second") << 1 << 0 << "00 h : 00 m : 00 s";
        QTest::newRow("one second") << 2 << 1 << "00 h : 00 m : 01 s";
        QTest::newRow("59 s") << 118 << 59 << "00 h : 00 m : 59 s";
        QTest::newRow("one minute") << 120 << 60 << "00 h : 01 m : 00 s";
        QTest::newRow("one hour") << hora << 3600 << "01 h : 00 m : 00 s";
        // 7200 + 618 = 7818 pulses make 3909 s. Each field has a single digit, so the text must
        // pad all three with a zero.
        QTest::newRow("one digit each") << hora + 2 * (5 * 60 + 9) << 3600 + 5 * 60 + 9 << "01 h : 05 m : 09 s";
        // The hours are padded to two digits but not cut to two.
        QTest::newRow("123 h 1 s") << 123 * hora + 2 << 123 * 3600 + 1 << "123 h : 00 m : 01 s";
        // The last second before the wrap: 1843198 pulses are 921599 s. Two pulses more reach 256
        // h, and the row below expects zero again.
        QTest::newRow("255:59:59") << 256 * hora - 2 << 255 * 3600 + 59 * 60 + 59 << "255 h : 59 m : 59 s";
        QTest::newRow("wraps after 255 h") << 256 * hora << 0 << "00 h : 00 m : 00 s";
    }

    // Two pulses make a second; the game takes every one, and the clock's
    // text follows.
    void reloj()
    {
        QFETCH(int, pulsos);
        QFETCH(int, segundos);
        QFETCH(QString, texto);
        TPartida partida = Partida();
        for (int i = 0; i < pulsos; ++i)
            QVERIFY(partida.Pulso());
        QCOMPARE(Tiempo(partida), segundos);
        // What is left of an unfinished second: 1 after an odd number of pulses, 0 after an even
        // one.
        QCOMPARE(partida.Estado().Pulsos, pulsos % 2);
        QCOMPARE(partida.TextoDelReloj(), texto);
    }

    // A stopped clock keeps its time while the game takes the pulses (the
    // picture swings); a pause takes none.
    void relojParadoYPausa_data()
    {
        QTest::addColumn<QString>("jugadas");
        QTest::addColumn<bool>("parar");
        QTest::addColumn<int>("segundos");
        QTest::addColumn<bool>("tomados");
        // The three pulses before the moves make 1 s and leave one over. With the three after them
        // the game has taken six, hence 3 s.
        QTest::newRow("running") << "" << false << 3 << true;
        QTest::newRow("solved") << "R" << false << 1 << true;
        QTest::newRow("completed") << "E" << true << 1 << true;
        QTest::newRow("paused") << "P" << false << 1 << false;
        QTest::newRow("resumed") << "PP" << false << 3 << true;
        // The new game sets the clock to zero but keeps the pulse left over, so 1 + 3 = 4 pulses
        // give 2 s, not 1.
        QTest::newRow("new game") << "N" << false << 2 << true;
    }

    void relojParadoYPausa()
    {
        QFETCH(QString, jugadas);
        QFETCH(bool, parar);
        QFETCH(int, segundos);
        QFETCH(bool, tomados);
        TPartida partida = Partida();
        for (int i = 0; i < 3; ++i)
            partida.Pulso();
        Jugar(partida, jugadas);
        // Filling the board is not enough for this row: ComprobarFinal() is asked so that the
        // completed game has its clock stopped before the next pulses.
        if (parar)
            QVERIFY(partida.ComprobarFinal());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(partida.Pulso(), tomados);
        QCOMPARE(Tiempo(partida), segundos);
    }

    void nuevaPoneElRelojACero_data()
    {
        // The rows leave different fields of the clock above zero, so a reset that forgot one of
        // them would be caught: 3600 sets only the hours, 7261 all three.
        QTest::addColumn<int>("segundos");
        QTest::newRow("seconds") << 7;
        QTest::newRow("minutes") << 61;
        QTest::newRow("one hour") << 3600;
        QTest::newRow("hours, minutes and seconds") << 2 * 3600 + 61;
    }

    // Whatever the time reached, a new game starts its clock at zero.
    void nuevaPoneElRelojACero()
    {
        QFETCH(int, segundos);
        TPartida partida = Partida();
        for (int i = 0; i < 2 * segundos; ++i)
            partida.Pulso();
        // Without this check the test would also pass with a clock that never moved.
        QVERIFY(Tiempo(partida) != 0);
        Jugar(partida, QStringLiteral("N"));
        QCOMPARE(Tiempo(partida), 0);
        QVERIFY(partida.Estado().EnMarcha);
    }

    // A new game leaves the saved entries and the half-second count alone.
    void nuevaConservaRespuestasYPulsos()
    {
        TPartida partida = Partida();
        const auto [r, c] = Abiertas(partida).first();
        // No right digit can be "x", so finding it after the new game shows that the entry was
        // kept and not dealt.
        partida.Escribir(r, c, QStringLiteral("x"));
        // Going into the correction saves the entries to Respuestas; the second 'C' returns to the
        // game, since a new one is not allowed from the correction view.
        Jugar(partida, QStringLiteral("CC"));
        partida.Pulso();
        // A copy taken before the new game, so the comparison below covers the whole table and not
        // just the cell written.
        const TsdkRespuesta guardadas = partida.Estado().Respuestas;
        Jugar(partida, QStringLiteral("N"));
        QCOMPARE(partida.Estado().Respuestas(r, c), QStringLiteral("x"));
        QVERIFY(partida.Estado().Respuestas == guardadas);
        QCOMPARE(partida.Estado().Pulsos, 1);
    }
};

// Runs the tests with a QCoreApplication, so they need no display; a test here that used widgets
// would not work.
QTEST_GUILESS_MAIN(TstPartidaValor)
#include "tst_partida_valor.moc"
