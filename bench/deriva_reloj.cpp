// Measures how far the game clock drifts from the wall clock: runs the real
// main window (offscreen) for the given number of seconds and compares the
// moments at which the clock label turns over with a monotonic clock.
//
//   deriva_reloj [seconds, default 600]

#include "ventana/Aplicacion.h"
#include "ventana/Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    const int duracion = argc > 1 ? QByteArray(argv[1]).toInt() : 600;

    PrepararLaAplicacion();
    TfrmSodoku ventana;
    auto *reloj = ventana.findChild<QLabel *>(QStringLiteral("lblReloj"));
    auto *temporizador = ventana.findChild<QTimer *>(QStringLiteral("Reloj"));
    QElapsedTimer pared;
    pared.start();

    qint64 primerCambio = -1;
    qint64 ultimoCambio = -1;
    int segundos = 0;
    QString anterior = reloj->text();
    // Connected after the window's own handler, so it sees the new text.
    QObject::connect(temporizador, &QTimer::timeout, [&] {
        if (reloj->text() == anterior)
            return;
        anterior = reloj->text();
        ultimoCambio = pared.nsecsElapsed();
        if (primerCambio < 0)
            primerCambio = ultimoCambio;
        else
            ++segundos;
    });
    QTimer::singleShot(duracion * 1000, &aplicacion, &QApplication::quit);
    QApplication::exec();

    const double real = (ultimoCambio - primerCambio) / 1e9;
    std::printf("game seconds counted: %d\nwall seconds between them: %.3f\ndrift: %+.4f %%\n", segundos, real,
                (segundos - real) / real * 100.0);
    return 0;
}
