/*
 * Turns an accessibility press on the pause panel into a call to its Pulsar().
 */
#include "ventana/AccesiblePausa.h"

#include "ventana/PanelPausa.h"

TAccesiblePausa::TAccesiblePausa(TPanelPausa *panel) : QAccessibleWidget(panel, QAccessible::Button) {}

QStringList TAccesiblePausa::actionNames() const
{
    return {pressAction()};
}

void TAccesiblePausa::doAction(const QString &accion)
{
    // Other names, the base class's focus action included, do nothing.
    if (accion == pressAction())
        static_cast<TPanelPausa *>(widget())->Pulsar();
}
