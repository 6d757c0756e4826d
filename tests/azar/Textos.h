#pragma once

#include "logica/Partida.h"
#include "../IndicesDePrueba.h"
#include "logica/Rejilla.h"

#include <QString>
#include <QWidget>

// How the random-play test names what it reports: the player's actions and
// the checks' failures are read by whoever repeats a seed.

// In the order of TVista.
inline QString NombreVista(TVista vista)
{
    static constexpr const char *nombres[] = {"game", "correction", "solution"};
    return QString::fromLatin1(nombres[int(vista)]);
}

// A cell by its name "sdkRC", from its place on the board.
inline QString NombreDeCasilla(int indice)
{
    return QStringLiteral("sdk%1%2").arg(FilaDeIndice(indice)).arg(ColumnaDeIndice(indice));
}

// A control by its object name, or its class when it has none.
inline QString NombreDe(const QWidget *control)
{
    if (!control)
        return QStringLiteral("(none)");
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// Printable form of a text, quoted, every unit outside plain ASCII as \uXXXX.
inline QString Visible(const QString &texto)
{
    QString salida;
    for (QChar caracter : texto) {
        const char16_t u = caracter.unicode();
        if (u >= 0x20 && u < 0x7f && u != u'"' && u != u'\\' && u != u'%')
            salida += caracter;
        else
            salida += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
    }
    return u'"' + salida + u'"';
}
