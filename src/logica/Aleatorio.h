#pragma once

#include <QtGlobal>

class QDateTime;

// The game's one pseudo-random generator: a 32-bit linear congruential
// generator (seed * 134775813 + 1 mod 2^32) whose draw below n is the upper
// half of the 64-bit product of the new seed and n. The same seed gives the
// same sequence of boards on every platform.
class TAleatorio
{
public:
    explicit TAleatorio(quint32 semilla = 0) : Semilla(semilla) {}

    // A whole number from 0 to n - 1.
    quint32 Sorteo(quint32 n);

    void Sembrar(quint32 semilla) { Semilla = semilla; }

    // Milliseconds since midnight of the system clock in universal time.
    static quint32 SemillaDeLaHora();
    // The same for the instant "ahora", whatever zone it is expressed in: the
    // seed never depends on the player's local time.
    static quint32 SemillaDeLaHora(const QDateTime &ahora);

private:
    quint32 Semilla;
};
