#include "app/Arranque.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <utility>

TVigiaDeArranque::TVigiaDeArranque()
{
    UltimoAviso.clear();
    Anterior = qInstallMessageHandler(&TVigiaDeArranque::Atender);
}

TVigiaDeArranque::~TVigiaDeArranque()
{
    qInstallMessageHandler(Anterior);
    for (const TAviso &aviso : std::exchange(Retenidos, {})) {
        // A message without a category (qErrnoWarning's, for one) goes out
        // without one: an empty name would be printed as an empty category
        // followed by ": ".
        const char *categoria = aviso.Categoria.isNull() ? nullptr : aviso.Categoria.constData();
        const QMessageLogContext contexto(nullptr, 0, nullptr, categoria);
        if (Anterior)
            Anterior(aviso.Tipo, contexto, aviso.Texto);
        else
            std::fprintf(stderr, "%s\n", qFormatLogMessage(aviso.Tipo, contexto, aviso.Texto).toLocal8Bit().constData());
    }
}

QString TVigiaDeArranque::Motivo(const QString &display, const QString &wayland, const QString &plataforma,
                                 const QString &aviso)
{
    const QString inicio = QStringLiteral("Sodoku no puede abrir su ventana: ");
    if (plataforma.isEmpty() && display.isEmpty() && wayland.isEmpty())
        return inicio + QStringLiteral("no hay pantalla gráfica (no están definidas ni DISPLAY ni WAYLAND_DISPLAY).");
    const bool porX = plataforma.isEmpty() || plataforma.startsWith(QLatin1String("xcb"));
    const bool porWayland = plataforma.isEmpty() || plataforma.startsWith(QLatin1String("wayland"));
    const QString enX = QStringLiteral("ningún servidor gráfico en la pantalla DISPLAY=\"%1\"").arg(display);
    const QString enWayland = QStringLiteral("ningún compositor Wayland en WAYLAND_DISPLAY=\"%1\"").arg(wayland);
    const bool x = !display.isEmpty() && porX;
    const bool w = !wayland.isEmpty() && porWayland;
    if (x && w)
        return inicio + QStringLiteral("no responde ") + enWayland + QStringLiteral(" ni ") + enX + QLatin1Char('.');
    if (x || w)
        return inicio + QStringLiteral("no responde ") + (x ? enX : enWayland) + QLatin1Char('.');
    QString detalle = aviso.simplified();
    if (detalle.isEmpty())
        detalle = QStringLiteral("no se ha podido iniciar el sistema de ventanas");
    return inicio + detalle + (detalle.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

void TVigiaDeArranque::Atender(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensaje)
{
    const bool dePlataforma = contexto.category && QByteArray(contexto.category).startsWith("qt.qpa");
    if (tipo == QtFatalMsg) {
#ifdef Q_OS_WIN
        // Windows always has its desktop and no display variables: what can
        // fail there is Qt's platform plugin. The usual case, qwindows.dll
        // missing beside the program, is caught before Qt starts
        // (ComprobacionWindows); this covers a plugin that is there but
        // will not load.
        const QString frase = Motivo(QString(), QString(), QStringLiteral("windows"), UltimoAviso);
#else
        const QString frase = Motivo(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                                     qEnvironmentVariable("QT_QPA_PLATFORM"), UltimoAviso);
#endif
        std::fprintf(stderr, "%s\n", frase.toLocal8Bit().constData());
        std::fflush(stderr);
        // Nothing is set up yet that would need tidying.
        std::_Exit(1);
    }
    if (dePlataforma)
        UltimoAviso = mensaje;
    else
        Retenidos.append({tipo, QByteArray(contexto.category), mensaje});
}
