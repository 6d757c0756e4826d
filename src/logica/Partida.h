#pragma once

#include "logica/Rejilla.h"

#include <QString>
#include <QtGlobal>

class TAleatorio;

// The player's entries saved by the solution and correction views.
using TsdkRespuesta = TRejilla<QString>;

// What the board shows: the game being played, the correction (wrong entries
// replaced by the right digit) or the solution (wrong and empty ones).
enum class TVista { Juego, Correccion, Solucion };

// What a cell is as the board shows it.
enum class TClaseDeCasilla {
    Fija,        // a given: the digit the game shows from the start
    Abierta,     // the player's to fill, with whatever the player wrote
    PuestaVacia, // the game's digit where the player had written nothing
    PuestaEnLugarDeRespuesta, // the game's digit over a wrong entry
};

// All that a cell shows, in one answer.
struct TVistaDeCasilla
{
    TClaseDeCasilla Clase = TClaseDeCasilla::Abierta;
    QString Texto;     // what it shows
    QString Respuesta; // the player's entry, as the last correction or solution found it
    bool Editable = false;
    bool Oculta = false; // hidden by the pause
};

// The moves the player may make besides writing in the cells: each depends
// on the view and the pause.
struct TJugadasPermitidas
{
    bool NuevaPartida = false;
    bool Resolver = false;
    bool Corregir = false; // also going back from the correction
    bool ElegirNivel = false;

    bool operator==(const TJugadasPermitidas &) const = default;
};

// The whole state of one game, readable by anyone, changed only by the moves
// of TPartida.
struct TEstadoDePartida
{
    TRejilla<qint32> Solucion;
    TRejilla<quint8> Fijas;      // 1 for a given, 0 for a cell to fill
    TsdkRespuesta Respuestas;    // the entries as the last correction or solution found them
    TRejilla<QString> Mostradas; // what each cell shows
    bool SinCorregir = true;     // false while the correction is shown
    bool BotonesActivos = true;  // false while the solution is shown
    bool Pausado = false;
    quint8 Horas = 0;            // a byte: wraps to 0 after 255 hours
    quint8 Minutos = 0;
    quint8 Segundos = 0;
    bool EnMarcha = false;       // whether the clock counts
    qint32 Pulsos = 0;           // ticks of half a second since the last second
};

// One game of Sudoku as a value: the puzzle, the board, the view, the clock
// and the pause, with the moves a player makes and the questions a window
// asks to draw it. It knows nothing of widgets.
class TPartida
{
public:
    // ---- moves

    // A new board at level 0, 1 or 2 from the random source, in the game
    // view. The clock starts again from zero; the saved entries, the pause
    // and the clock's half-second count are left as they are.
    void Nueva(int nivel, TAleatorio &azar);
    // The player writes texto (nothing or one visible character) in a cell.
    // Taken only where Editable; returns whether it was.
    bool Escribir(int fila, int columna, const QString &texto);
    // Shows the solution and stops the clock. Like the next move, it does
    // nothing where Permitidas() does not allow it.
    void Resolver();
    // Shows the correction, or goes back from it to the player's entries.
    void AlternarCorreccion();
    void AlternarPausa();
    // Half a second has passed. Returns whether the game took it: not while
    // paused, when the clock and its swinging picture stand still.
    bool Pulso();
    // The focus left a cell: when the board the player filled shows the
    // solution, the game is finished, its clock stops and the answer is
    // true. The correction view shows the game's digits, not the player's,
    // so it finishes nothing; the solution view, already over, does.
    bool ComprobarFinal();

    // ---- questions

    const TEstadoDePartida &Estado() const { return E; }
    TVista Vista() const;
    QString Texto(int fila, int columna) const { return E.Mostradas(fila, columna); }
    QString Digito(int fila, int columna) const { return QString::number(E.Solucion(fila, columna)); }
    TClaseDeCasilla Clase(int fila, int columna) const;
    // Whether a cell takes entries: an open cell while the game is played
    // and not paused.
    bool Editable(int fila, int columna) const;
    // Everything the board shows of a cell.
    TVistaDeCasilla Casilla(int fila, int columna) const;
    // The clock's time as its label shows it, "00 h : 00 m : 00 s".
    QString TextoDelReloj() const;
    bool TodasLlenas() const;
    bool TodasCorrectas() const;
    // The moves allowed in this view, none while paused.
    TJugadasPermitidas Permitidas() const;

    // The one table of the moves allowed in each view.
    static TJugadasPermitidas PermitidasEnLaVista(TVista vista);

private:
    // Calls accion(fila, columna) for each cell the player fills, row by row.
    template <typename F>
    void ParaCadaAbierta(F accion) const
    {
        ParaCadaCasilla([&](int fila, int columna) {
            if (E.Fijas(fila, columna) == 0)
                accion(fila, columna);
        });
    }
    // Whether cumple(fila, columna) holds for all 81 cells.
    template <typename F>
    static bool EnTodas(F cumple)
    {
        bool todas = true;
        ParaCadaCasilla([&](int fila, int columna) { todas = todas && cumple(fila, columna); });
        return todas;
    }
    // Saves the player's entries and shows the right digit where the view
    // puts one.
    void MarcarEquivocadas();
    void AvanzarReloj();
    void PararReloj() { E.EnMarcha = false; }

    TEstadoDePartida E;
};
