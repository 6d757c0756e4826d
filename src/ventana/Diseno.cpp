/*
 * Chooses the game's font by fitting a zero clock reading to its label's width.
 */
#include "ventana/Diseno.h"

#include "logica/Cifras.h"
#include "plataforma/Apariencia.h"

#include <QFont>

QFont LetraDelJuego(const TEscala &escala)
{
    return LetraDeDiseno(escala, TextoReloj(0, 0, 0), AnchoDelReloj);
}
