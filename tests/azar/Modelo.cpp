#include "Modelo.h"

#include <QLineEdit>

TJugadasPermitidas TModelo::Permitidas() const
{
    return EnPausa ? TJugadasPermitidas{} : TPartida::PermitidasEnLaVista(VistaEsperada);
}

bool TModelo::Permite(TJugada jugada) const
{
    const TJugadasPermitidas permitidas = Permitidas();
    switch (jugada) {
    case TJugada::Nueva: return permitidas.NuevaPartida;
    case TJugada::Resolver: return permitidas.Resolver;
    case TJugada::Corregir: break;
    }
    return permitidas.Corregir;
}

QString TModelo::TituloDeCorregir() const
{
    return VistaEsperada == TVista::Correccion ? QStringLiteral("Volver") : QStringLiteral("Corregir");
}

void TModelo::Jugar(TJugada jugada, const TsdkRespuesta &mostradas, int nivel)
{
    switch (jugada) {
    case TJugada::Nueva:
        VistaEsperada = TVista::Juego;
        Pegadas = {};
        Nivel = nivel;
        return;
    case TJugada::Resolver:
        VistaEsperada = TVista::Solucion;
        EntradasGuardadas = mostradas;
        return;
    case TJugada::Corregir:
        break;
    }
    if (VistaEsperada == TVista::Juego) {
        VistaEsperada = TVista::Correccion;
        EntradasGuardadas = mostradas;
    } else {
        VistaEsperada = TVista::Juego;
    }
}

void TModelo::AlternarPausa(int casillaConFoco)
{
    // The cell that has the focus gets it back on resuming.
    if (!EnPausa)
        CasillaAlPausar = casillaConFoco;
    EnPausa = !EnPausa;
}

// What an editable cell shows after a digit, a Backspace or a Delete: a
// cell holds one character, so a digit goes in only over a selection or
// into an empty cell, and the other two empty the cell when there is a
// character on their side of the cursor.
std::optional<QString> TModelo::Previsto(const QLineEdit *casilla, TEdicion edicion, QChar digito)
{
    const QString texto = casilla->text();
    if (texto.size() > 1)
        return std::nullopt;
    if (casilla->isReadOnly())
        return texto;
    const bool seleccion = casilla->hasSelectedText();
    const int cursor = casilla->cursorPosition();
    switch (edicion) {
    case TEdicion::Digito:
        return seleccion || texto.isEmpty() ? QString(digito) : texto;
    case TEdicion::Retroceso:
        return seleccion || cursor > 0 ? QString() : texto;
    case TEdicion::Suprimir:
        return seleccion || cursor < texto.size() ? QString() : texto;
    }
    return std::nullopt;
}
