#include "Accesibilidad.h"

#include "AccesibleCasilla.h"
#include "AccesiblePausa.h"
#include "Casilla.h"
#include "PanelPausa.h"

#include <QWidget>

QAccessibleInterface *FabricaDeAccesibles(const QString &clase, QObject *objeto)
{
    if (auto *casilla = qobject_cast<TCasilla *>(objeto))
        return new TAccesibleCasilla(casilla);
    if (auto *panel = qobject_cast<TPanelPausa *>(objeto))
        return new TAccesiblePausa(panel);
    // The main window reads as a window, not as a plain grouping.
    if (clase == QLatin1String("TfrmSodoku"))
        return new QAccessibleWidget(qobject_cast<QWidget *>(objeto), QAccessible::Window);
    return nullptr;
}
