#pragma once

#include "plataforma/Repeticiones.h"

#include <QObject>

class QKeyEvent;

// One press of a key that gives an order is one order, however long the key
// is held: Return, Enter and Space press buttons (a held Return on
// "Corregir" would flash the board many times a second, on "Resolver" it
// would go on into new games), P and Pause pause. Installed on the
// application, it drops the repeats of these keys before any window, dialog
// or message box sees them. Other keys keep their repeats: a held arrow
// still runs along the board.
class TFiltroDeOrdenes : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Installs one filter on the running application, once, and asks the X
    // server, if any, for repeats it can tell.
    static void Instalar();

    // Whether the key gives an order.
    static bool EsOrden(const QKeyEvent &tecla);

protected:
    bool eventFilter(QObject *destino, QEvent *evento) override;

private:
    TRepeticiones Repeticiones;
};
