#pragma once

#include <Qt>

// The hidden gesture that opens the dedication: the right mouse button on the
// centre cell with Shift, Ctrl and Alt held (other keys may be held too).
namespace Gesto
{
inline constexpr Qt::KeyboardModifiers TresModificadores =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

inline bool ConTresModificadores(Qt::KeyboardModifiers teclas)
{
    return (teclas & TresModificadores) == TresModificadores;
}

inline bool EsElGesto(Qt::MouseButton boton, Qt::KeyboardModifiers teclas)
{
    return boton == Qt::RightButton && ConTresModificadores(teclas);
}
}
