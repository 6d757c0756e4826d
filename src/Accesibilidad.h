#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessibility interfaces of the game's own controls: the main window
// as a window, the board cells and the pause panel. Every other object gets
// Qt's standard interface. Install once with QAccessible::installFactory.
QAccessibleInterface *FabricaDeAccesibles(const QString &clase, QObject *objeto);
