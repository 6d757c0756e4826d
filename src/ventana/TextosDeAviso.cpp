/*
 * Picks or fills in the Spanish sentence for an announcement, from the arguments alone and with no
 * state kept, so the caller must pass the view as it stands after the move.
 */
#include "ventana/TextosDeAviso.h"

#include "logica/ReglaDeEntrada.h"

QString TextosDeAviso::Pausa(bool pausado)
{
    return pausado ? QStringLiteral("Juego en pausa: el tablero está oculto. Pulsa P o Pausa para seguir.")
                   : QStringLiteral("Juego reanudado.");
}

QString TextosDeAviso::Correccion(TVista vista, int marcadas)
{
    if (vista != TVista::Correccion)
        return QStringLiteral("Se muestran de nuevo tus números.");
    // The button with the focus is now "Volver", whose new caption a screen
    // reader does not say.
    const QString volver = QStringLiteral(" El botón Volver devuelve tus números.");
    if (marcadas == 0)
        return QStringLiteral("Ningún número mal colocado.") + volver;
    // Noun, adjective and participle all change in the plural, so one has a sentence of its own.
    if (marcadas == 1)
        return QStringLiteral("1 número mal colocado, marcado en rojo con la cifra buena.") + volver;
    return QStringLiteral("%1 números mal colocados, marcados en rojo con la cifra buena.").arg(marcadas) + volver;
}

QString TextosDeAviso::Rechazo(QChar caracter, TClaseDeCasilla clase, TVista vista)
{
    // The order decides which reason is heard: a letter typed in a fixed cell gets the digits
    // message, and a 5 there during the correction gets the fixed-cell one.
    if (!ReglaDeEntrada::CaracterEscribible(caracter))
        return QStringLiteral("Solo se escriben las cifras del 1 al 9.");
    if (clase == TClaseDeCasilla::Fija)
        return QStringLiteral("Casilla fija: no cambia.");
    if (vista == TVista::Correccion)
        return QStringLiteral("En la corrección no se escribe: pulsa Volver.");
    if (vista == TVista::Solucion)
        return QStringLiteral("Partida resuelta: pulsa Nuevo para otra.");
    return QStringLiteral("La casilla no toma nada ahora.");
}

QString TextosDeAviso::Borde()
{
    return QStringLiteral("Borde del tablero.");
}

QString TextosDeAviso::Nueva(const QString &nivel, int fijas)
{
    // The first arg fills %1 and the second the marker left: "Medio" and 30 give "nivel Medio: 30
    // cifras fijas".
    return QStringLiteral("Nuevo tablero, nivel %1: %2 cifras fijas.").arg(nivel).arg(fijas);
}
