#pragma once

#include "../SodokuDePrueba.h"
#include "Modelo.h"
#include "Teclas.h"

#include <array>
#include <optional>
#include <random>

class TComprobaciones;

// A careless player at random, from a seed: clicks, keys of every kind,
// input method commits, clock ticks, pauses and the dedication gesture, and
// now and then a spell of filling the board in. Each action is made through
// the window's controls; the player keeps the model of what it expects up
// to date and says what the action promised, for the checks.
class TJugador
{
public:
    TJugador(TSodokuDePrueba &ventana, TCerradorDeModales &modales, TModelo &modelo,
             TComprobaciones &comprobaciones, quint32 semilla);
    ~TJugador();

    TJugador(const TJugador &) = delete;
    TJugador &operator=(const TJugador &) = delete;

    TAccion UnaAccion();
    // What happened inside modal windows since it was last asked.
    QString NotaDeModales();

private:
    enum TTipo {
        Teclas, Metodo, Click, Tab, Flecha, Nuevo, Resolver, Corregir, Nivel, PausaReloj, Reloj, Gesto,
        CasiGesto, Doble, Fuera, EspacioEnFoco, Tipos
    };

    static bool EsTeclaDePausa(const TTecla &t);
    // Return, keypad Enter and Space, which press the control with the focus.
    static bool EsTeclaDePulsar(const TTecla &t);

    quint32 Sorteo(quint32 n) { return n ? Azar() % n : 0; }
    bool Probabilidad(int porCiento) { return Sorteo(100) < quint32(porCiento); }
    QString Digito(int indice) const { return w.Digito(FilaDeIndice(indice), ColumnaDeIndice(indice)); }
    bool EsFija(int indice) const { return w.Estado().Fijas(FilaDeIndice(indice), ColumnaDeIndice(indice)) == 1; }
    QLineEdit *CasillaConFoco() const;

    std::array<int, Tipos> Pesos() const;
    TAccion ClickEnCasilla();
    TAccion DobleClick();
    TAccion ClickFueraDelTablero();
    TAccion Teclear();
    TAccion Componer();
    TAccion Tabular();
    TAccion Flechas();
    TAccion Pulsar(QPushButton *boton, bool conEspacio = false);
    TAccion Espacio();
    TAccion ElegirNivel();
    TAccion Pausa();
    TAccion Pulsos();
    TAccion GestoDedicatoria();
    TAccion GestoFallido();
    void AlternarPausa();
    void Pulso();
    void PulsosEnModal(QWidget *modal);

    TSodokuDePrueba &w;
    const TSodokuDePrueba::TControles &c;
    TCerradorDeModales &Modales;
    TModelo &Modelo;
    TComprobaciones &Comprobaciones;
    std::mt19937 Azar;
    TTeclado Teclado;  // draws from Azar
    int Diligencia = 0;  // actions left in a phase of filling the board in
    int Pendiente = 0;   // 1: a key, 2: a commit, due on the cell just clicked
    qsizetype MensajesVistos = 0;
    QString NotaModal;
};
