#pragma once

#include <QProxyStyle>

// The desktop's own style, but for the ring of a radio button: Fusion, the
// style Qt draws with on Linux desktops, also under GTK's themes, draws it
// in a shade of the window's colour, which all but vanishes on a dark
// palette (and stays faint on a light one). Here the ring is drawn over it
// in a colour that stands out from the window's.
class TEstiloLegible : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcion, QPainter *pintor,
                       const QWidget *control = nullptr) const override;

    // Puts this style over the application's style when that is Fusion;
    // other styles, such as the Windows ones, draw rings of their own colours
    // and are left as they are. Once is enough: later calls do nothing.
    static void Aplicar();
};
