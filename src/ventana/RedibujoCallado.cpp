#include "ventana/RedibujoCallado.h"

#include "ventana/Casilla.h"

#include <QAccessible>

namespace
{
bool EsDeTexto(QAccessible::Event tipo)
{
    switch (tipo) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}
}

QAccessible::UpdateHandler TRedibujoCallado::Anterior = nullptr;

TRedibujoCallado::TRedibujoCallado() : AntesDeEste(QAccessible::installUpdateHandler(&TRedibujoCallado::Atender))
{
    if (AntesDeEste != &TRedibujoCallado::Atender)
        Anterior = AntesDeEste;
}

TRedibujoCallado::~TRedibujoCallado()
{
    QAccessible::installUpdateHandler(AntesDeEste);
}

// Qt hands every event to the one handler installed, in place of the
// platform's: an event that goes out goes to the handler there was before,
// or, with none, is handed to Qt again with none installed.
void TRedibujoCallado::Atender(QAccessibleEvent *evento)
{
    const auto *casilla = qobject_cast<const TCasilla *>(evento->object());
    if (casilla != nullptr && !casilla->hasFocus() && EsDeTexto(evento->type()))
        return;
    if (Anterior != nullptr) {
        Anterior(evento);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(&TRedibujoCallado::Atender);
}
