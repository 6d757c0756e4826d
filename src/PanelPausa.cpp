#include "PanelPausa.h"

#include <QChildEvent>
#include <QMouseEvent>

TPanelPausa::TPanelPausa(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Like a panel, it never takes the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

void TPanelPausa::childEvent(QChildEvent *evento)
{
    // Polished, a child is fully built; this comes before it is first shown.
    if (evento->type() == QEvent::ChildPolished && evento->child()->isWidgetType())
        static_cast<QWidget *>(evento->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFrame::childEvent(evento);
}

void TPanelPausa::mousePressEvent(QMouseEvent *raton)
{
    if (raton->button() == Qt::LeftButton)
        raton->accept();
    else
        QFrame::mousePressEvent(raton);
}

// A click is a press and a release of the left button over the panel, as
// for a button: letting go outside it takes the press back.
void TPanelPausa::mouseReleaseEvent(QMouseEvent *raton)
{
    if (raton->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(raton);
        return;
    }
    if (rect().contains(raton->position().toPoint()))
        emit Pulsado();
}
