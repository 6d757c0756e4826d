#pragma once

#include "DecoracionQt.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

// The title bar that the game draws on its own windows under Wayland, where
// the compositor leaves that to the program. Qt's stock one offers a maximise
// button on every window; the game's windows have a fixed size, and a
// compositor that maximises one anyway ends the connection when the window
// keeps its size. This one offers what a fixed-size window can do: move by
// its title, minimise and close. A double click on it does nothing.
class TDecoracionWayland : public QtWaylandClient::QWaylandAbstractDecoration
{
public:
    enum class TBoton { Ninguno, Minimizar, Cerrar };

    // Height of the title bar and width of the border, in surface pixels.
    static constexpr int AltoTitulo = 28;
    static constexpr int Borde = 1;

    TDecoracionWayland();

    QMargins margins(MarginsType tipo = Full) const override;
    bool handleMouse(QtWaylandClient::QWaylandInputDevice *dispositivo, const QPointF &local, const QPointF &global,
                     Qt::MouseButtons botones, Qt::KeyboardModifiers modificadores) override;
    bool handleTouch(QtWaylandClient::QWaylandInputDevice *dispositivo, const QPointF &local, const QPointF &global,
                     QEventPoint::State estado, Qt::KeyboardModifiers modificadores) override;

    // Where the buttons stand on a surface of the given width: close at the
    // right, minimise beside it where the window has one. The title bar has
    // no other buttons.
    static QRectF RectanguloBoton(TBoton boton, qreal anchoSuperficie);
    static TBoton BotonEn(const QPointF &punto, qreal anchoSuperficie, bool conMinimizar);

protected:
    void paint(QPaintDevice *dispositivo) override;

private:
    bool ConMinimizar() const;
    void PintarBoton(class QPainter &pintor, TBoton boton) const;
    void Pulsar(TBoton boton);

    QSizeF Superficie;
    TBoton Apretado = TBoton::Ninguno;
};
