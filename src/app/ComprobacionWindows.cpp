#include "app/ComprobacionWindows.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>

#include <cstdio>
#include <iterator>

#include <windows.h>

namespace {

// The folder of sodoku.exe. QCoreApplication::applicationDirPath() needs the
// application object, which is what is not made yet.
QString CarpetaDelPrograma()
{
    wchar_t ruta[MAX_PATH * 4];
    const DWORD largo = GetModuleFileNameW(nullptr, ruta, DWORD(std::size(ruta)));
    if (largo == 0 || largo >= std::size(ruta))
        return {};
    return QFileInfo(QString::fromWCharArray(ruta, int(largo))).absolutePath();
}

// The platform plugin Qt will load, as qt.conf beside the program places it;
// empty where Qt looks elsewhere: no qt.conf (a build run from its own
// folder, whose Qt knows its plugins' place), or a plugin path given by the
// environment.
QString ComplementoEsperado(const QString &carpeta)
{
    const QString conf = carpeta + QStringLiteral("/qt.conf");
    if (carpeta.isEmpty() || !QFileInfo::exists(conf) || qEnvironmentVariableIsSet("QT_PLUGIN_PATH")
        || qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        return {};
    // Read as Qt reads it: Prefix relative to the program's folder, Plugins
    // relative to Prefix.
    QSettings ajustes(conf, QSettings::IniFormat);
    ajustes.beginGroup(QStringLiteral("Paths"));
    const QDir prefijo(QDir(carpeta).absoluteFilePath(ajustes.value(QStringLiteral("Prefix"), QStringLiteral(".")).toString()));
    const QDir complementos(prefijo.absoluteFilePath(ajustes.value(QStringLiteral("Plugins"), QStringLiteral("plugins")).toString()));
    QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    if (plataforma.isEmpty())
        plataforma = QStringLiteral("windows");
    return QDir::cleanPath(complementos.absoluteFilePath(QStringLiteral("platforms/q%1.dll").arg(plataforma)));
}

// One line on standard error that shows as it is written: a console is
// given the characters themselves (its code page would spoil the accents),
// a pipe or a file UTF-8.
void EscribirEnErrores(const QString &linea)
{
    HANDLE errores = GetStdHandle(STD_ERROR_HANDLE);
    DWORD modo = 0;
    if (errores != nullptr && errores != INVALID_HANDLE_VALUE && GetConsoleMode(errores, &modo)) {
        const QString conSalto = linea + QStringLiteral("\r\n");
        DWORD escritos = 0;
        WriteConsoleW(errores, conSalto.utf16(), DWORD(conSalto.size()), &escritos, nullptr);
        return;
    }
    std::fprintf(stderr, "%s\n", linea.toUtf8().constData());
    std::fflush(stderr);
}

void AvisarDeFalta(const QString &complemento)
{
    const QFileInfo archivo(complemento);
    const QString texto = QStringLiteral(
        "Sodoku no puede abrir su ventana: falta el archivo %1, el complemento de Qt que dibuja las "
        "ventanas, en la carpeta \"%2\".\n\nVuelve a instalar Sodoku para reponerlo.")
        .arg(archivo.fileName(), QDir::toNativeSeparators(archivo.absolutePath()));
    // For whoever started the program from a console or a script.
    EscribirEnErrores(texto.simplified());
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(texto.utf16()), L"Sodoku", MB_OK | MB_ICONERROR);
}

} // namespace

bool PrepararArranqueWindows()
{
    const QString carpeta = CarpetaDelPrograma();
    const QString complemento = ComplementoEsperado(carpeta);
    if (!complemento.isEmpty() && !QFileInfo::exists(complemento)) {
        AvisarDeFalta(complemento);
        return false;
    }
    // Never closed: Windows lets go of it when the process ends, however it
    // ends.
    const QString mutex = QString::fromWCharArray(PrefijoDelMutexDeJuego) + carpeta;
    CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t *>(mutex.utf16()));
    return true;
}

#else

bool PrepararArranqueWindows()
{
    return true;
}

#endif
