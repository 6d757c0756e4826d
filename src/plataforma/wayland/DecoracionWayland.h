#pragma once

#include "plataforma/wayland/BotonesTitulo.h"
#include "plataforma/wayland/DecoracionQt.h"

#include <QSizeF>

#include <optional>

// The title bar that the game draws on its own windows under Wayland, where
// the compositor leaves that to the program. Qt's stock one offers a maximise
// button on every window; the game's windows have a fixed size, and a
// compositor that maximises one anyway ends the connection when the window
// keeps its size. This one offers what a fixed-size window can do: move by
// its title, minimise and close. A double click on it does nothing. It is
// drawn active only while its own window has the focus, not while a dialog
// of that window has it.
class TDecoracionWayland : public QtWaylandClient::QWaylandAbstractDecoration
{
public:
    using TBoton = TBotonesTitulo::TBoton;

    // Width of the border, in surface pixels.
    static constexpr int Borde = 1;

    TDecoracionWayland();

    QMargins margins(MarginsType tipo = Full) const override;
    bool handleMouse(QtWaylandClient::QWaylandInputDevice *dispositivo, const QPointF &local, const QPointF &global,
                     Qt::MouseButtons botones, Qt::KeyboardModifiers modificadores) override;
    bool handleTouch(QtWaylandClient::QWaylandInputDevice *dispositivo, const QPointF &local, const QPointF &global,
                     QEventPoint::State estado, Qt::KeyboardModifiers modificadores) override;

protected:
    void paint(QPaintDevice *dispositivo) override;

private:
    bool ConMinimizar() const;
    bool Activa() const;
    void PintarBoton(class QPainter &pintor, TBoton boton) const;
    void Soltar(const QPointF &punto);
    void Pulsar(TBoton boton);

    QSizeF Superficie;
    // Where the left button or a finger went down on the title bar, until
    // it comes up.
    std::optional<QPointF> Apretado;
};
