#pragma once

#include <QString>
#include <Qt>

#include <random>

// A key as the player sends it.
struct TTecla
{
    Qt::Key Codigo = Qt::Key_unknown;
    QString Texto;
    Qt::KeyboardModifiers Modificadores;
    bool Rechazada = false;  // the cell must not change
    bool Pega = false;       // pastes the clipboard
    QString Portapapeles;    // set before the key when not null
    bool CambiaPortapapeles = false;
};

// What a careless player's fingers give, drawn from the player's random
// source: keys of every kind, and the texts an input method commits.
class TTeclado
{
public:
    explicit TTeclado(std::mt19937 &azar) : Azar(azar) {}

    TTecla Tecla();
    // Up to three characters: digits, letters, controls, other scripts.
    QString Cadena();

private:
    // The kinds of key a careless player presses, and how often (out of the
    // sum of the weights): a kind is either always the same key or drawn by
    // one of the members below.
    struct TClaseDeTecla
    {
        int Peso;
        TTecla (TTeclado::*Sortear)();
        TTecla Fija;
    };

    static TTecla Una(Qt::Key codigo, const QString &texto = {}, Qt::KeyboardModifiers modificadores = {},
                      bool rechazada = false);

    quint32 Sorteo(quint32 n) { return n ? Azar() % n : 0; }
    bool Probabilidad(int porCiento) { return Sorteo(100) < quint32(porCiento); }

    TTecla TeclaDeDigito();
    TTecla TeclaDeLetra();
    TTecla TeclaDePuntuacion();
    TTecla ControlConLetra();
    TTecla ControlConDigito();
    TTecla TeclaSuprimir();
    TTecla TeclaIntro();
    TTecla CaracterAjeno();
    TTecla VariosCaracteres();
    TTecla PegarConMayusculasInsert();

    std::mt19937 &Azar;
};
