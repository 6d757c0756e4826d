#include "SodokuDePrueba.h"

#include "ventana/Dedicatoria.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#if defined(Q_OS_LINUX)
#include <QFile>
#include <unistd.h>
#endif

// The dedication opened and closed, and new games started, thousands of
// times: under LeakSanitizer nothing may leak, and in a normal build the
// resident memory must stay flat once the first rounds have warmed the caches.

#if defined(__SANITIZE_ADDRESS__)
#define SODOKU_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SODOKU_CON_ASAN 1
#endif
#endif

namespace
{
constexpr int Rondas = 2000;
constexpr int Calentamiento = 200;
constexpr qint64 CrecimientoMaximo = 2 * 1024 * 1024;

// Resident memory of this process in bytes, or -1 where it cannot be read.
qint64 MemoriaResidente()
{
#if defined(Q_OS_LINUX)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> campos = statm.readAll().simplified().split(' ');
    if (campos.size() < 2)
        return -1;
    bool valido = false;
    const qint64 paginas = campos.at(1).toLongLong(&valido);
    return valido ? paginas * qint64(sysconf(_SC_PAGESIZE)) : -1;
#else
    return -1;
#endif
}

// Lets everything posted so far run, deferred deletions included.
void Vaciar()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}

class TstSinFugas : public TPruebaDeVentana
{
    Q_OBJECT
    QPushButton *btnNuevo = nullptr;

    void NuevaPartida() { QTest::mouseClick(btnNuevo, Qt::LeftButton); }

    // The dialog opened and closed, nothing of it is left and the main
    // window is the active one again.
    bool DedicatoriaCerrada(qsizetype abiertasAntes, int ronda, QString &fallo)
    {
        for (int i = 0; i < 200 && QApplication::activeWindow() != w.get(); ++i)
            QTest::qWait(1);
        if (modales->Titulos.size() != abiertasAntes + 1)
            fallo = QStringLiteral("round %1: %2 dialog(s) opened instead of one")
                        .arg(ronda)
                        .arg(modales->Titulos.size() - abiertasAntes);
        else if (modales->Titulos.last() != QLatin1String("So doku"))
            fallo = QStringLiteral("round %1: the dialog opened was \"%2\"").arg(ronda).arg(modales->Titulos.last());
        else if (QApplication::activeModalWidget())
            fallo = QStringLiteral("round %1: a modal window is still open").arg(ronda);
        else if (!w->findChildren<TfrmDedicatoria *>().isEmpty())
            fallo = QStringLiteral("round %1: a dedication dialog is still alive").arg(ronda);
        else if (QApplication::activeWindow() != w.get())
            fallo = QStringLiteral("round %1: the main window was not activated again").arg(ronda);
        return fallo.isEmpty();
    }

    // Runs the rounds and checks the resident memory between the end of the
    // warm-up and the end.
    template <typename TRonda>
    void Repetir(const char *que, TRonda ronda)
    {
        qint64 tras = -1;
        QElapsedTimer cronometro;
        cronometro.start();
        for (int i = 0; i < Rondas; ++i) {
            QString fallo;
            if (!ronda(i, fallo))
                QFAIL(qPrintable(fallo));
            if (i % 50 == 0)
                Vaciar();
            if (i + 1 == Calentamiento) {
                Vaciar();
                tras = MemoriaResidente();
            }
        }
        Vaciar();
        const qint64 final = MemoriaResidente();
        qInfo("%s: %d rounds in %lld ms; resident memory %lld KiB after %d rounds, %lld KiB at the end", que,
              Rondas, cronometro.elapsed(), tras / 1024, Calentamiento, final / 1024);
#if defined(SODOKU_CON_ASAN)
        // AddressSanitizer keeps freed blocks in quarantine, so the resident
        // size grows whether anything leaks or not; LeakSanitizer judges leaks
        // at exit instead.
        QSKIP("the resident memory is not meaningful under AddressSanitizer");
#endif
        if (tras < 0 || final < 0)
            QSKIP("the resident memory of the process cannot be read on this platform");
        QVERIFY2(final - tras < CrecimientoMaximo,
                 qPrintable(QStringLiteral("%1: the resident memory grew by %2 KiB over %3 rounds")
                                .arg(QLatin1String(que))
                                .arg((final - tras) / 1024)
                                .arg(Rondas - Calentamiento)));
    }

private slots:
    void init()
    {
        QVERIFY(AbrirVentana());
        btnNuevo = w->Control<QPushButton>("btnNuevo");
        QVERIFY(w->Casilla(5, 5));
        QVERIFY(btnNuevo);
    }

    void cleanup()
    {
        CerrarVentana();
        Vaciar();
    }

    void dedicatoria()
    {
        Repetir("dedication", [this](int i, QString &fallo) {
            const qsizetype antes = modales->Titulos.size();
            w->PedirDedicatoria(); // the watcher closes the dialog it opens
            return DedicatoriaCerrada(antes, i, fallo);
        });
    }

    void nuevasPartidas()
    {
        auto *reloj = w->Control<QLabel>("lblReloj");
        Repetir("new games", [this, reloj](int i, QString &fallo) {
            w->RelojTimer();
            w->RelojTimer();
            NuevaPartida();
            if (reloj->text() != QLatin1String("00 h : 00 m : 00 s") || !w->Estado().EnMarcha)
                fallo = QStringLiteral("round %1: Nuevo left the clock at \"%2\"").arg(i).arg(reloj->text());
            return fallo.isEmpty();
        });
    }

    // Both together, as a player alternates them.
    void alternadas()
    {
        Repetir("dedication and new game", [this](int i, QString &fallo) {
            const qsizetype antes = modales->Titulos.size();
            w->PedirDedicatoria(); // the watcher closes the dialog it opens
            if (!DedicatoriaCerrada(antes, i, fallo))
                return false;
            NuevaPartida();
            return true;
        });
    }
};

QTEST_MAIN(TstSinFugas)
#include "tst_sin_fugas.moc"
