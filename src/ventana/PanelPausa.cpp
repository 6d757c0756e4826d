#include "ventana/PanelPausa.h"

#include "plataforma/Teclado.h"

#include <QChildEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include <utility>

TPanelPausa::TPanelPausa(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Like a panel, it never takes the keyboard focus by itself.
    setFocusPolicy(Qt::NoFocus);
}

void TPanelPausa::RetenerFoco(bool retener)
{
    // Focusable while it holds the focus, so that screen readers find it so.
    setFocusPolicy(retener ? Qt::TabFocus : Qt::NoFocus);
    if (!retener && hasFocus())
        clearFocus();
}

void TPanelPausa::childEvent(QChildEvent *evento)
{
    // Polished, a child is fully built; this comes before it is first shown.
    if (evento->type() == QEvent::ChildPolished && evento->child()->isWidgetType())
        static_cast<QWidget *>(evento->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFrame::childEvent(evento);
}

// A left-button press (of a click or of a double click) begins a click of
// its own unless it comes within the double-click interval of the press
// before it: the second and third press of a double or triple click go on
// with the click the first began, so the game pauses once instead of hiding
// the board and showing it again at once. False for another button.
bool TPanelPausa::Apretado(QMouseEvent *raton)
{
    if (raton->button() != Qt::LeftButton)
        return false;
    raton->accept();
    const auto intervalo = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool doble = raton->type() == QEvent::MouseButtonDblClick;
    ClicNuevo = !doble && (!HayPulsacion || raton->timestamp() - UltimaPulsacion >= intervalo);
    UltimaPulsacion = raton->timestamp();
    HayPulsacion = true;
    return true;
}

void TPanelPausa::mousePressEvent(QMouseEvent *raton)
{
    if (!Apretado(raton))
        QFrame::mousePressEvent(raton);
}

void TPanelPausa::mouseDoubleClickEvent(QMouseEvent *raton)
{
    if (!Apretado(raton))
        QFrame::mouseDoubleClickEvent(raton);
}

// A click is a press and a release of the left button over the panel, as
// for a button: letting go outside it takes the press back.
void TPanelPausa::mouseReleaseEvent(QMouseEvent *raton)
{
    if (raton->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(raton);
        return;
    }
    if (std::exchange(ClicNuevo, false) && rect().contains(raton->position().toPoint()))
        emit Pulsado();
}

void TPanelPausa::keyPressEvent(QKeyEvent *tecla)
{
    const bool conOtras = Teclado::ConModificadorDeSistema(*tecla);
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (!conOtras) {
            Pulsar();
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(tecla);
}

// While it has the focus the board is hidden and every other control but
// "Terminar" is disabled: Tab would hand the focus to "Terminar", and the
// next Return or Space would end the game.
bool TPanelPausa::focusNextPrevChild(bool)
{
    return true;
}

// With the focus, a line of the highlight colour in the margin round the
// picture, as the cells show theirs: the style's own focus frame is all but
// invisible in some palettes.
void TPanelPausa::paintEvent(QPaintEvent *pintura)
{
    QFrame::paintEvent(pintura);
    if (!hasFocus())
        return;
    QPainter pintor(this);
    const int grosor = qMax(2, contentsRect().width() / 40);
    pintor.setPen(QPen(palette().color(QPalette::Highlight), grosor));
    pintor.drawRect(contentsRect().adjusted(grosor + 1, grosor + 1, -grosor - 1, -grosor - 1));
}
