#include "ventana/Aviso.h"

#include <QAccessible>

TAviso::TAviso(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// Screen readers speak a notification as it comes into sight; the widget
// itself stays hidden, so that it takes no place and no look in the window.
void TAviso::Anunciar(const QString &texto)
{
    setAccessibleName(texto);
    QAccessibleEvent aparece(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&aparece);
}
