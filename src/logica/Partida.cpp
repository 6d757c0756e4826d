/*
 * Keeps one game in E: moves change it, and questions work out their answers from it at each call.
 * The view is not stored but derived from two flags, so Resolver and AlternarCorreccion set their
 * flag first and then call MarcarEquivocadas, which saves the entries and asks Clase, under the
 * new view, which cells get the game's digit. Pulso drives the clock while EnMarcha holds.
 */
#include "logica/Partida.h"

#include "logica/Cifras.h"

#include "logica/Aleatorio.h"
#include "logica/Generador.h"
#include "logica/ReglaDeEntrada.h"

void TPartida::Nueva(int nivel, TAleatorio &azar)
{
    E.SinCorregir = true;
    E.BotonesActivos = true;
    Generador::GenerarSolucion(E.Solucion, azar);
    Generador::ElegirFijas(E.Fijas, nivel, azar);
    // Solucion and Fijas must be filled by now: Digito reads the first, the choice of givens the
    // second.
    ParaCadaCasilla([this](int fila, int columna) {
        E.Mostradas(fila, columna) = E.Fijas(fila, columna) == 1 ? Digito(fila, columna) : QString();
    });
    E.Horas = E.Minutos = E.Segundos = 0;
    E.EnMarcha = true;
}

bool TPartida::Escribir(int fila, int columna, const QString &texto)
{
    // Any visible character passes, even a letter: it fills the cell but never equals the digit.
    // Empty text erases.
    if (!Editable(fila, columna) || !ReglaDeEntrada::TextoValido(texto))
        return false;
    E.Mostradas(fila, columna) = texto;
    return true;
}

void TPartida::Resolver()
{
    if (!Permitidas().Resolver)
        return;
    E.EnMarcha = false;
    E.BotonesActivos = false;
    MarcarEquivocadas();
}

void TPartida::AlternarCorreccion()
{
    if (!Permitidas().Corregir)
        return;
    E.SinCorregir = !E.SinCorregir;
    if (!E.SinCorregir) {
        MarcarEquivocadas();
        return;
    }
    // Going back loses no entry: Editable refuses writing during the correction, so Respuestas
    // still holds what was on the board.
    ParaCadaAbierta([this](int fila, int columna) { E.Mostradas(fila, columna) = E.Respuestas(fila, columna); });
}

void TPartida::MarcarEquivocadas()
{
    ParaCadaAbierta([this](int fila, int columna) {
        // Saved before Clase is asked, since Clase judges the saved entry. With digit 5, an entry
        // 3 becomes 5 in both views, while an empty cell stays empty in the correction and becomes
        // 5 in the solution.
        E.Respuestas(fila, columna) = E.Mostradas(fila, columna);
        if (Clase(fila, columna) != TClaseDeCasilla::Abierta)
            E.Mostradas(fila, columna) = Digito(fila, columna);
    });
}

bool TPartida::ComprobarFinal()
{
    if (Vista() == TVista::Correccion || !TodasLlenas() || !TodasCorrectas())
        return false;
    PararReloj();
    return true;
}

void TPartida::AlternarPausa()
{
    E.Pausado = !E.Pausado;
}

// The clock counts a second every two ticks.
bool TPartida::Pulso()
{
    if (E.Pausado)
        return false;
    // The first tick leaves 1; the second makes 2, resets the count and adds a second. The count
    // goes on while the clock is stopped, and a pause keeps it.
    if (++E.Pulsos > 1) {
        E.Pulsos = 0;
        if (E.EnMarcha)
            AvanzarReloj();
    }
    return true;
}

void TPartida::AvanzarReloj()
{
    if (++E.Segundos < 60)
        return;
    E.Segundos = 0;
    if (++E.Minutos < 60)
        return;
    E.Minutos = 0;
    ++E.Horas;
}

TVista TPartida::Vista() const
{
    // The flags are never both false: Permitidas refuses Resolver in the correction and Corregir
    // in the solution.
    if (!E.SinCorregir)
        return TVista::Correccion;
    return E.BotonesActivos ? TVista::Juego : TVista::Solucion;
}

// Outside the game view a cell to fill shows the game's digit where the
// saved entry is wrong: in the correction only where there was an entry, in
// the solution also where there was none.
TClaseDeCasilla TPartida::Clase(int fila, int columna) const
{
    if (E.Fijas(fila, columna) != 0)
        return TClaseDeCasilla::Fija;
    const TVista vista = Vista();
    if (vista == TVista::Juego)
        return TClaseDeCasilla::Abierta;
    const QString &respuesta = E.Respuestas(fila, columna);
    if (respuesta == Digito(fila, columna) || (respuesta.isEmpty() && vista == TVista::Correccion))
        return TClaseDeCasilla::Abierta;
    return respuesta.isEmpty() ? TClaseDeCasilla::PuestaVacia : TClaseDeCasilla::PuestaEnLugarDeRespuesta;
}

bool TPartida::Editable(int fila, int columna) const
{
    return Vista() == TVista::Juego && !E.Pausado && E.Fijas(fila, columna) == 0;
}

bool TPartida::TodasLlenas() const
{
    return EnTodas([this](int fila, int columna) { return !E.Mostradas(fila, columna).isEmpty(); });
}

bool TPartida::TodasCorrectas() const
{
    return EnTodas([this](int fila, int columna) { return E.Mostradas(fila, columna) == Digito(fila, columna); });
}

TJugadasPermitidas TPartida::Permitidas() const
{
    // The empty braces leave each move at its default, false.
    return E.Pausado ? TJugadasPermitidas{} : PermitidasEnLaVista(Vista());
}

TJugadasPermitidas TPartida::PermitidasEnLaVista(TVista vista)
{
    //                                   Nueva  Resolver Corregir Nivel
    static constexpr TJugadasPermitidas juego{true, true, true, true};
    static constexpr TJugadasPermitidas correccion{false, false, true, true};
    static constexpr TJugadasPermitidas solucion{true, false, false, true};
    switch (vista) {
    case TVista::Correccion: return correccion;
    case TVista::Solucion: return solucion;
    case TVista::Juego: break;
    }
    return juego;
}

TVistaDeCasilla TPartida::Casilla(int fila, int columna) const
{
    return {Clase(fila, columna), Texto(fila, columna), E.Respuestas(fila, columna), Editable(fila, columna),
            E.Pausado};
}

QString TPartida::TextoDelReloj() const
{
    return TextoReloj(E.Horas, E.Minutos, E.Segundos);
}
