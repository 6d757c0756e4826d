/*
 * Derives the game's font from the zero time, "00 h : 00 m : 00 s", and 113 design units.
 */
#include "Diseno.h"

#include "Cifras.h"
#include "plataforma/Apariencia.h"

#include <QFont>

QFont LetraDelJuego(const TEscala &escala)
{
    return LetraDeDiseno(escala, TextoReloj(0, 0, 0), AnchoDelReloj);
}
