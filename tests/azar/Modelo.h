#pragma once

#include "../IndicesDePrueba.h"
#include "logica/Partida.h"

#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;

// What an action may do to the texts of the cells.
enum class TEfecto {
    Ninguno,   // no cell changes
    Rechazo,   // a refused key or commit: no cell changes either
    Edicion,   // only the target cell may change
    Programa,  // a button: the model says what the cells hold
};

// Everything one action did or promised, for the checks that follow it.
struct TAccion
{
    QString Texto;
    TEfecto Efecto = TEfecto::Ninguno;
    int Objetivo = -1;             // place of the target cell, 0 to 80
    bool ConPrevision = false;     // the target must end up showing Prevista
    QString Prevista;
    int Dedicatorias = 0;          // dedication dialogs it must open
    QPushButton *Boton = nullptr;  // the button clicked
    bool BotonActivo = false;      // ... and whether it was enabled (so it must fire)
    bool NuevaPartida = false;     // a new game was started
    bool Volver = false;           // back from the correction view
    bool Pausa = false;            // a pause or a resume
};

// What an editable cell may be told: a digit (typed or committed), a
// Backspace or a Delete.
enum class TEdicion { Digito, Retroceso, Suprimir };

// The three buttons of the game's moves.
enum class TJugada { Nueva, Resolver, Corregir };

// What the player expects of the game from the actions alone: the view, the
// pause, the entries a view saved, the cells a paste reached, and from these
// the moves allowed and the caption of the correction button.
class TModelo
{
public:
    TVista Vista() const { return VistaEsperada; }
    bool Pausado() const { return EnPausa; }
    // The entries shown when the correction or solution view opened.
    const TsdkRespuesta &Guardadas() const { return EntradasGuardadas; }
    // Whether a paste reached the cell at this place in this game.
    bool Pegada(int indice) const { return Pegadas(FilaDeIndice(indice), ColumnaDeIndice(indice)); }
    // The cell focused when the game was paused, or -1.
    int CasillaPausada() const { return CasillaAlPausar; }
    int NivelDeLaPartida() const { return Nivel; }

    // The game's own table of the moves of each view (checked against known
    // answers by its unit test), none while paused.
    TJugadasPermitidas Permitidas() const;
    bool Permite(TJugada jugada) const;
    // The caption of the correction button: "Volver" while the correction
    // is shown, paused or not.
    QString TituloDeCorregir() const;
    // Only open cells take entries, and only in the game view unpaused.
    bool Editable(bool fija) const { return !fija && VistaEsperada == TVista::Juego && !EnPausa; }

    // What the cell shows after the edit, from what it shows now; nothing
    // when it holds more than one character and anything may come.
    static std::optional<QString> Previsto(const QLineEdit *casilla, TEdicion edicion, QChar digito = {});

    // A move the buttons allowed; mostradas are the texts of the cells just
    // before it and nivel the level checked.
    void Jugar(TJugada jugada, const TsdkRespuesta &mostradas, int nivel);
    // A pause or a resume; casillaConFoco is the focused cell's place or -1.
    void AlternarPausa(int casillaConFoco);
    // A paste put something other than digits in the cell at this place.
    void Pegar(int indice) { Pegadas(FilaDeIndice(indice), ColumnaDeIndice(indice)) = true; }

private:
    TVista VistaEsperada = TVista::Juego;
    bool EnPausa = false;
    TsdkRespuesta EntradasGuardadas;
    TRejilla<bool> Pegadas;
    int CasillaAlPausar = -1;
    int Nivel = 0;
};
