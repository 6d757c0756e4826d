/*
 * Places the title bar's buttons by counting back from the surface's right edge, and finds the
 * button under a point from those same rectangles.
 */
#include "plataforma/wayland/BotonesTitulo.h"

namespace
{
constexpr qreal LadoBoton = 20;
constexpr qreal Separacion = 4;
constexpr qreal MargenDerecho = 6;
}

QRectF TBotonesTitulo::Rectangulo(TBoton boton, qreal anchoSuperficie)
{
    const int desdeLaDerecha = boton == TBoton::Cerrar ? 1 : 2;
    // On a surface 200 wide, close starts at 200 - 6 - 20 = 174 and minimise at 200 - 6 - 40 - 4 =
    // 150.
    const qreal izquierda = anchoSuperficie - MargenDerecho - desdeLaDerecha * LadoBoton
                            - (desdeLaDerecha - 1) * Separacion;
    return {izquierda, (AltoTitulo - LadoBoton) / 2, LadoBoton, LadoBoton};
}

TBotonesTitulo::TBoton TBotonesTitulo::En(const QPointF &punto, qreal anchoSuperficie, bool conMinimizar)
{
    if (Rectangulo(TBoton::Cerrar, anchoSuperficie).contains(punto))
        return TBoton::Cerrar;
    if (conMinimizar && Rectangulo(TBoton::Minimizar, anchoSuperficie).contains(punto))
        return TBoton::Minimizar;
    return TBoton::Ninguno;
}

TBotonesTitulo::TBoton TBotonesTitulo::QueActua(const QPointF &apretado, const QPointF &soltado,
                                                qreal anchoSuperficie, bool conMinimizar)
{
    const TBoton boton = En(apretado, anchoSuperficie, conMinimizar);
    // Two points off the buttons also match, but as Ninguno, so nothing is worked.
    return boton == En(soltado, anchoSuperficie, conMinimizar) ? boton : TBoton::Ninguno;
}
