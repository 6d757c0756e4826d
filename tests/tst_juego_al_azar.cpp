#include "SodokuDePrueba.h"
#include "azar/Comprobaciones.h"
#include "azar/Jugador.h"
#include "azar/Modelo.h"
#include "azar/Textos.h"

#include <QClipboard>
#include <QElapsedTimer>

#include <array>
#include <deque>

// A careless player at random: thousands of clicks, keys of every kind,
// input method commits, clock ticks, pauses and the dedication gesture, from
// a seed. After every action the window must show the game it holds, and the
// game, asked through its own questions, must be where the player's actions
// lead: a small model keeps what the player expects (the view, the pause,
// the entries a view saved). A failure names the seed, the action number and
// the last actions, so that it can be repeated.

namespace
{
constexpr int AccionesPorSemilla = 10000;
constexpr int AccionesRecordadas = 20;

// QTest warns about every synthetic event that nobody accepted: clicks on
// labels and keys a cell refuses. Thousands of them say nothing here.
QtMessageHandler ManejadorAnterior = nullptr;

void SinAvisosDeEventos(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtWarningMsg
        && (texto.startsWith(QLatin1String("Mouse event \""))
            || texto == QLatin1String("Keyboard event not accepted by receiving widget")))
        return;
    if (ManejadorAnterior)
        ManejadorAnterior(tipo, contexto, texto);
}

// After a modal window the main one must become the active window again.
void EsperarActivacion(QWidget *ventana)
{
    for (int i = 0; i < 200 && QApplication::activeWindow() != ventana; ++i)
        QTest::qWait(1);
    QCoreApplication::processEvents();
}
}

class TstJuegoAlAzar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ManejadorAnterior = qInstallMessageHandler(SinAvisosDeEventos); }

    void cleanupTestCase() { qInstallMessageHandler(ManejadorAnterior); }

    void jugar_data()
    {
        QTest::addColumn<quint32>("semilla");
        QTest::newRow("seed 1") << quint32(1);
        QTest::newRow("seed 20060417") << quint32(20060417);
        QTest::newRow("seed 3735928559") << quint32(3735928559u);
    }

    void jugar()
    {
        QFETCH(quint32, semilla);
        QApplication::clipboard()->clear();
        TSodokuDePrueba w(semilla);
        QVERIFY(w.Abrir());
        QVERIFY(w.TodosHallados());
        // Time passes only through RelojTimer() calls, so a run repeats exactly.
        w.Controles().Reloj->stop();
        TCerradorDeModales modales;
        TModelo modelo;
        TComprobaciones comprobaciones(w, modales, modelo);
        TJugador jugador(w, modales, modelo, comprobaciones, semilla);

        QElapsedTimer cronometro;
        cronometro.start();
        std::array<int, 4> cuenta{};  // actions ending in each view, and paused
        int hechas = 0;
        std::deque<QString> registro;
        // What a failure reports: the seed, the action, and the last actions.
        const auto informe = [&](int accion, const QString &fallo) {
            QString texto = QStringLiteral("seed %1, action %2: %3\nlast actions (view %4%5):")
                                .arg(semilla)
                                .arg(accion)
                                .arg(fallo, NombreVista(modelo.Vista()),
                                     modelo.Pausado() ? QStringLiteral(", paused") : QString());
            for (const QString &linea : registro)
                texto += QStringLiteral("\n  ") + linea;
            return texto;
        };

        QString fallo = comprobaciones.Comprobar({}, nullptr);
        if (fallo.isEmpty())
            fallo = comprobaciones.ComprobarTablero(w.NivelMarcado());
        QVERIFY2(fallo.isEmpty(), qPrintable(informe(-1, QStringLiteral("before the first action: ") + fallo)));
        for (int i = 0; i < AccionesPorSemilla; ++i) {
            const TComprobaciones::TFoto antes = comprobaciones.AntesDeLaAccion();
            const qsizetype mensajes = modales.Textos.size();
            const qsizetype dialogos = modales.Titulos.size();
            const TAccion accion = jugador.UnaAccion();
            registro.push_back(QStringLiteral("#%1 %2%3").arg(i).arg(accion.Texto, jugador.NotaDeModales()));
            if (registro.size() > AccionesRecordadas)
                registro.pop_front();
            if (modales.Titulos.size() != dialogos)
                EsperarActivacion(&w);
            else if (i % 16 == 0)
                QCoreApplication::processEvents();  // paint now and then, as a real session does
            fallo = comprobaciones.Comprobar(antes, &accion, mensajes, dialogos);
            QVERIFY2(fallo.isEmpty(), qPrintable(informe(i, fallo)));
            ++hechas;
            cuenta[modelo.Pausado() ? 3 : int(modelo.Vista())] += 1;
        }
        QCOMPARE(hechas, AccionesPorSemilla);
        const std::array<int, 3> &finales = comprobaciones.Mensajes;
        qInfo("seed %u: %d actions in %lld ms; completion messages from the game/correction/solution view: "
              "%d/%d/%d; %d dedications; actions ending in the game/correction/solution view or paused: %d/%d/%d/%d",
              semilla, hechas, cronometro.elapsed(), finales[0], finales[1], finales[2],
              comprobaciones.Dedicatorias, cuenta[0], cuenta[1], cuenta[2], cuenta[3]);
    }
};

QTEST_MAIN(TstJuegoAlAzar)
#include "tst_juego_al_azar.moc"
