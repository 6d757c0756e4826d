#pragma once

#include <QPointF>
#include <QRectF>

// The buttons at the right of the title bar that the game draws under
// Wayland: where they stand on a surface of a given width, and which of them
// a press of the pointer works. Close stands at the right, minimise beside it
// where the window has one; the title bar has no other buttons. Positions are
// in surface pixels, the title bar's top left corner at 0,0.
class TBotonesTitulo
{
public:
    enum class TBoton { Ninguno, Minimizar, Cerrar };

    // Height of the title bar, its top border included.
    static constexpr int AltoTitulo = 28;

    static QRectF Rectangulo(TBoton boton, qreal anchoSuperficie);
    static TBoton En(const QPointF &punto, qreal anchoSuperficie, bool conMinimizar);

    // The button that a press at apretado, released at soltado, works: the
    // one both land on. A press that leaves its button before the release,
    // for the other button too, works none, as on every desktop: the player
    // takes a press back by sliding off.
    static TBoton QueActua(const QPointF &apretado, const QPointF &soltado, qreal anchoSuperficie,
                           bool conMinimizar);
};
