#include "AccesiblePausa.h"

#include <QWidget>

TAccesiblePausa::TAccesiblePausa(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Button) {}

QStringList TAccesiblePausa::actionNames() const
{
    return {pressAction()};
}

void TAccesiblePausa::doAction(const QString &accion)
{
    // The click handler belongs to the window that holds the panel.
    if (accion == pressAction())
        QMetaObject::invokeMethod(widget()->window(), "btnPausaClick");
}
