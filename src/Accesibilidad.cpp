#include "Accesibilidad.h"

#include "AccesibleCasilla.h"
#include "AccesiblePausa.h"

#include <QRegularExpression>
#include <QWidget>

QAccessibleInterface *FabricaDeAccesibles(const QString &clase, QObject *objeto)
{
    auto *control = qobject_cast<QWidget *>(objeto);
    if (!control)
        return nullptr;
    static const QRegularExpression nombreDeCasilla(QStringLiteral("^sdk[1-9][1-9]$"));
    const QString nombre = control->objectName();
    if (clase == QLatin1String("TfrmSodoku"))
        return new QAccessibleWidget(control, QAccessible::Window);
    if (clase == QLatin1String("QLineEdit") && nombreDeCasilla.match(nombre).hasMatch())
        return new TAccesibleCasilla(control);
    if (clase == QLatin1String("QFrame") && nombre == QLatin1String("btnPausa"))
        return new TAccesiblePausa(control);
    return nullptr;
}
