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

QAccessibleInterface *TAccesiblePausa::Fabrica(const QString &clase, QObject *objeto)
{
    auto *panel = qobject_cast<QWidget *>(objeto);
    if (panel && clase == QLatin1String("QFrame") && panel->objectName() == QLatin1String("btnPausa"))
        return new TAccesiblePausa(panel);
    return nullptr;
}
