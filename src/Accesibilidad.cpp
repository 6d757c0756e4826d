#include "Accesibilidad.h"

#include "AccesibleCasilla.h"
#include "AccesiblePausa.h"

#include <QWidget>

namespace
{
// "sdkRC" with a row and a column from 1 to 9.
bool EsCasilla(const QString &nombre)
{
    auto cifra = [&](int i) { return nombre.at(i) >= u'1' && nombre.at(i) <= u'9'; };
    return nombre.size() == 5 && nombre.startsWith(QLatin1String("sdk")) && cifra(3) && cifra(4);
}
}

QAccessibleInterface *FabricaDeAccesibles(const QString &clase, QObject *objeto)
{
    auto *control = qobject_cast<QWidget *>(objeto);
    if (!control)
        return nullptr;
    const QString nombre = control->objectName();
    if (clase == QLatin1String("TfrmSodoku"))
        return new QAccessibleWidget(control, QAccessible::Window);
    if (clase == QLatin1String("QLineEdit") && EsCasilla(nombre))
        return new TAccesibleCasilla(control);
    if (clase == QLatin1String("QFrame") && nombre == QLatin1String("btnPausa"))
        return new TAccesiblePausa(control);
    return nullptr;
}
