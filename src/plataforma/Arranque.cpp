/*
 * Handles Qt's messages for as long as the object lives, and turns a fatal one into a single
 * sentence on stderr and exit code 1. Atender keeps the latest platform message in UltimoAviso for
 * Motivo to quote, and passes other messages to the earlier handler. That state is static, so only
 * one object may be alive at a time.
 */
#include "Arranque.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

TVigiaDeArranque::TVigiaDeArranque()
{
    UltimoAviso.clear();
    Anterior = qInstallMessageHandler(&TVigiaDeArranque::Atender);
}

TVigiaDeArranque::~TVigiaDeArranque()
{
    qInstallMessageHandler(Anterior);
}

QString TVigiaDeArranque::Motivo(const QString &display, const QString &wayland, const QString &plataforma,
                                 const QString &aviso)
{
    const QString inicio = QStringLiteral("Sodoku no puede abrir su ventana: ");
    if (plataforma.isEmpty() && display.isEmpty() && wayland.isEmpty())
        return inicio + QStringLiteral("no hay pantalla gráfica (no están definidas ni DISPLAY ni WAYLAND_DISPLAY).");
    // Goes before the kept message: DISPLAY=":0" with no platform chosen names the screen, while
    // platform "wayland" falls through to the message.
    if (!display.isEmpty() && (plataforma.isEmpty() || plataforma.startsWith(QLatin1String("xcb"))))
        return inicio + QStringLiteral("no responde ningún servidor gráfico en la pantalla DISPLAY=\"%1\".").arg(display);
    QString detalle = aviso.simplified();
    if (detalle.isEmpty())
        detalle = QStringLiteral("no se ha podido iniciar el sistema de ventanas");
    return inicio + detalle + (detalle.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

void TVigiaDeArranque::Atender(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensaje)
{
    const bool dePlataforma = contexto.category && QByteArray(contexto.category).startsWith("qt.qpa");
    // Tested before the category, so a fatal platform message also ends the program instead of
    // just being stored.
    if (tipo == QtFatalMsg) {
        const QString frase = Motivo(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                                     qEnvironmentVariable("QT_QPA_PLATFORM"), UltimoAviso);
        std::fprintf(stderr, "%s\n", frase.toLocal8Bit().constData());
        std::fflush(stderr);
        // Nothing is set up yet that would need tidying.
        std::_Exit(1);
    }
    if (dePlataforma) {
        // Not printed: it is seen only if a fatal message follows, and a newer one replaces it.
        UltimoAviso = mensaje;
        return;
    }
    if (Anterior)
        Anterior(tipo, contexto, mensaje);
    else
        std::fprintf(stderr, "%s\n", qFormatLogMessage(tipo, contexto, mensaje).toLocal8Bit().constData());
}
