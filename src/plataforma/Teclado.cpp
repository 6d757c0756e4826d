/*
 * Tells the pause keys from others by key code, hardware code and modifiers held.
 */
#include "plataforma/Teclado.h"

#include <QKeyEvent>

bool Teclado::EsLaP(const QKeyEvent *tecla)
{
    return tecla->key() == Qt::Key_P || tecla->nativeScanCode() == CodigoDeLaP;
}

bool Teclado::ConModificadorDeSistema(const QKeyEvent &tecla)
{
    return tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool Teclado::EsDePausa(const QKeyEvent &tecla)
{
    // Modifiers are checked for P alone: Ctrl+P is refused, Ctrl+Pause still counts.
    return tecla.key() == Qt::Key_Pause || (EsLaP(&tecla) && !ConModificadorDeSistema(tecla));
}
