#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessibility interfaces of every control of the game's windows: its
// own for the main window (as a window), the board cells and the pause
// panel, Qt's standard one for the others, each giving its places in the
// screen's pixels (TAccesibleEnPantalla). Install once with
// QAccessible::installFactory.
QAccessibleInterface *FabricaDeAccesibles(const QString &clase, QObject *objeto);
