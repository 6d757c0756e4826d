#include "ventana/Accesibilidad.h"

#include "ventana/AccesibleCasilla.h"
#include "ventana/AccesibleEnPantalla.h"
#include "ventana/AccesiblePausa.h"
#include "ventana/Aviso.h"
#include "ventana/Casilla.h"
#include "ventana/PanelPausa.h"

#include <QWidget>

#include <utility>

namespace
{
// The game's own interface for its controls, or nullptr where Qt's standard
// one serves.
QAccessibleInterface *Propio(const QString &clase, QObject *objeto)
{
    if (auto *casilla = qobject_cast<TCasilla *>(objeto))
        return new TAccesibleCasilla(casilla);
    if (auto *panel = qobject_cast<TPanelPausa *>(objeto))
        return new TAccesiblePausa(panel);
    if (auto *aviso = qobject_cast<TAviso *>(objeto))
        return new QAccessibleWidget(aviso, QAccessible::Notification);
    // The main window reads as a window, not as a plain grouping.
    if (clase == QLatin1String("TfrmSodoku"))
        return new QAccessibleWidget(qobject_cast<QWidget *>(objeto), QAccessible::Window);
    return nullptr;
}

// The control whose standard interface is being asked of Qt: this factory
// gives none for it, so that Qt's own factory makes it.
QObject *PidiendoAQt = nullptr;

QAccessibleInterface *DeQt(QObject *objeto)
{
    // Qt may ask for other controls' interfaces meanwhile, which are made
    // here as ever.
    QObject *antes = std::exchange(PidiendoAQt, objeto);
    QAccessibleInterface *interno = QAccessible::queryAccessibleInterface(objeto);
    PidiendoAQt = antes;
    return interno;
}
}

QAccessibleInterface *FabricaDeAccesibles(const QString &clase, QObject *objeto)
{
    if (!objeto->isWidgetType() || objeto == PidiendoAQt)
        return nullptr;
    if (QAccessibleInterface *propio = Propio(clase, objeto))
        return new TAccesibleEnPantalla(propio);
    // Qt keeps the standard interface in its cache; the one given here is
    // put there later and is the one found for the control from then on.
    QAccessibleInterface *estandar = DeQt(objeto);
    if (estandar == nullptr)
        return nullptr;
    // The game's clock is its status bar, which a screen reader reads on
    // request from wherever the focus is.
    if (objeto->objectName() == QLatin1String("lblReloj"))
        return new TAccesibleEnPantalla(estandar, QAccessible::StatusBar);
    return new TAccesibleEnPantalla(estandar);
}
