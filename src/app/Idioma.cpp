/*
 * Loads Qt's qtbase catalogue for Spanish and installs it for the whole application.
 */
#include "app/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool TraducirQtAlEspanol()
{
    // The application object must already exist: as parent it keeps the translator alive after
    // this returns.
    auto *traductor = new QTranslator(QCoreApplication::instance());
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!traductor->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                         carpeta)) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}
