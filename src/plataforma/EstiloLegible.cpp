#include "plataforma/EstiloLegible.h"

#include "plataforma/Colores.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace
{
// A thin round line is smoothed along its edge, so that its pixels mix it
// with what lies around, most of all at a fractional scale. A pixel and a half
// wide and drawn well above the least contrast of a control (3:1), the ring
// keeps that least contrast all round, at every scale.
constexpr double ContrasteDeAro = 7.0;
constexpr qreal GrosorDeAro = 1.5;

// The ring of a radio button: the circle that fits its indicator's
// rectangle, in a colour from the window's text colour that stands out from
// the window's colour around it.
void DibujarAro(const QStyleOption *opcion, QPainter *pintor)
{
    const QPalette &paleta = opcion->palette;
    const QColor aro = Colores::Contorno(paleta.color(QPalette::Window), paleta.color(QPalette::WindowText),
                                         ContrasteDeAro);
    // The stroke lies half inside, half outside the circle it draws.
    const qreal medio = GrosorDeAro / 2;
    const QRectF caja = QRectF(opcion->rect).adjusted(medio, medio, -medio, -medio);
    const qreal lado = qMin(caja.width(), caja.height());
    QRectF circulo(0, 0, lado, lado);
    circulo.moveCenter(caja.center());
    pintor->save();
    pintor->setRenderHint(QPainter::Antialiasing, true);
    pintor->setPen(QPen(aro, GrosorDeAro));
    pintor->setBrush(Qt::NoBrush);
    pintor->drawEllipse(circulo);
    pintor->restore();
}
}

void TEstiloLegible::drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcion, QPainter *pintor,
                                   const QWidget *control) const
{
    QProxyStyle::drawPrimitive(elemento, opcion, pintor, control);
    // A disabled control need not stand out: it keeps the style's ring.
    if (elemento == PE_IndicatorRadioButton && (opcion->state & State_Enabled))
        DibujarAro(opcion, pintor);
}

void TEstiloLegible::Aplicar()
{
    QStyle *actual = QApplication::style();
    const bool fusion = actual->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    if (!fusion || qobject_cast<TEstiloLegible *>(actual))
        return;
    // Over the very style object Qt made: the proxy takes it over, and no
    // second Fusion is made.
    QApplication::setStyle(new TEstiloLegible(actual));
}
