#pragma once

#include "plataforma/Repeticiones.h"

#include <QObject>
#include <QTimer>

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
    explicit TFiltroDeOrdenes(QObject *padre = nullptr,
                              TRepeticiones::TConsulta consulta = TRepeticiones::AbajoEnLaPlataforma);

    // Installs one filter on the running application, once, and asks the X
    // server, if any, for repeats it can tell.
    static void Instalar();

    // Whether the key gives an order.
    static bool EsOrden(const QKeyEvent &tecla);

    // Asks the platform again about the keys pressed in a window that has
    // gone, every few milliseconds while one of them is still down: its
    // release may never arrive.
    void Revisar();

protected:
    bool eventFilter(QObject *destino, QEvent *evento) override;

private:
    TRepeticiones Repeticiones;
    QTimer Vigia;
};
