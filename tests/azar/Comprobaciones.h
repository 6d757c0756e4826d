#pragma once

#include "../SodokuDePrueba.h"
#include "Modelo.h"

#include <array>

// The checks after every action of the random player: the window shows the
// game it holds, and the game, asked through its own questions, is where the
// player's actions lead as the model says. Each check returns the first
// thing wrong, or an empty text.
class TComprobaciones
{
public:
    // The game and the window before an action.
    struct TFoto
    {
        TEstadoDePartida Estado;
        QWidget *Foco = nullptr;
        QString Reloj;
        bool PrimerCuadro = true;  // the clock picture shows its first frame
        bool Completo = false;     // every cell showed its digit (TableroCompleto)
        TVista Vista = TVista::Juego;
        int Pitidos = 0;
    };

    TComprobaciones(TSodokuDePrueba &ventana, const TCerradorDeModales &modales, const TModelo &modelo);

    TComprobaciones(const TComprobaciones &) = delete;
    TComprobaciones &operator=(const TComprobaciones &) = delete;

    // Takes the picture of the state before an action and starts counting
    // what the action does: clicked signals and clock ticks.
    TFoto AntesDeLaAccion();
    // Everything that must hold after the action; antes is the state before
    // it (accion is null for the very first check), mensajes0 and modales0
    // the counts of messages and modal windows closed before it.
    QString Comprobar(const TFoto &antes, const TAccion *accion, qsizetype mensajes0 = 0, qsizetype modales0 = 0);
    // A new board: a Sudoku solution and the givens of the level chosen.
    QString ComprobarTablero(int nivel) const;

    // A tick given by the player goes between these two. What it did is
    // checked at once, since ticks also come inside modal windows, and
    // counted for the checks after the action.
    void AntesDelPulso();
    void TrasElPulso();

    std::array<int, 3> Mensajes{};  // by the view they came from, in the order of TVista
    int Dedicatorias = 0;

private:
    // The clock's side of the game's state.
    struct TReloj
    {
        int Tiempo = 0;  // the seconds it shows
        qint32 Pulsos = 0;
        bool PrimerCuadro = true;
        bool EnMarcha = false;
        bool Pausado = false;

        bool operator==(const TReloj &) const = default;
    };

    static TReloj RelojDe(const TEstadoDePartida &estado, bool primerCuadro);
    TReloj Reloj() const;
    bool TableroCompleto() const;
    QString Antes(const TFoto &antes, int indice) const;
    int CasillaCambiada(const TFoto &antes, int excepto) const;

    QString ComprobarVentana() const;
    QString ComprobarAccion(const TFoto &antes, const TAccion &accion, qsizetype mensajes, qsizetype dedicatorias);
    QString ComprobarPulsados(const TAccion &accion) const;
    QString ComprobarMensajes(const TFoto &antes, const TAccion &accion, qsizetype mensajes);
    QString ComprobarDedicatorias(const TAccion &accion, qsizetype dedicatorias);
    QString ComprobarFoco(const TAccion &accion) const;
    QString ComprobarTextos(const TFoto &antes, const TAccion &accion) const;
    QString ComprobarVistaNueva(const TFoto &antes, const TAccion &accion) const;
    QString ComprobarBotones() const;
    QString ComprobarCasillas() const;
    QString FalloDeAbierta(int indice) const;
    QString ComprobarReloj(const TFoto &antes, const TAccion *accion, qsizetype mensajes) const;
    QString FalloDelPulso(const TReloj &antes, const TReloj &ahora) const;

    TSodokuDePrueba &w;
    const TSodokuDePrueba::TControles &c;
    const TCerradorDeModales &Modales;
    const TModelo &Modelo;
    TContadorDePitidos Contador;
    std::array<int, 4> Pulsados{};  // clicked of Nuevo, Resolver, Corregir, Terminar
    // The action's ticks: those that came unpaused, the seconds they
    // counted, and the first thing a tick did wrong.
    TReloj RelojAntesDelPulso;
    int Giros = 0;
    int Contados = 0;
    QString FalloDeUnPulso;
};
