#include "app/Decoracion.h"

#include "app/Entorno.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

void ElegirDecoracionPropia()
{
#ifdef SODOKU_DECORACION_WAYLAND
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // Qt reads them when it makes a window's title bar, as the window is shown.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/" SODOKU_CARPETA_DECORACION));
    qputenv("QT_WAYLAND_DECORATION", QByteArray("sodoku"));
    PonerSiFalta("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "sodoku");
#endif
}
