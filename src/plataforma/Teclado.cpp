/*
 * Matches a key event against P by meaning or by position.
 */
#include "Teclado.h"

#include <QKeyEvent>

bool Teclado::EsLaP(const QKeyEvent *tecla)
{
    return tecla->key() == Qt::Key_P || tecla->nativeScanCode() == CodigoDeLaP;
}
