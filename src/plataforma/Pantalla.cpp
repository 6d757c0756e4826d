#include "Pantalla.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace
{
// One axis of Pantalla::Dentro: the start of a span of `largo` that begins at
// `inicio`, moved into [desde, desde + disponible) where it fits, and to
// `desde` where it does not.
int DentroDelTramo(int inicio, int largo, int desde, int disponible)
{
    const int fin = desde + disponible;
    if (inicio + largo > fin)
        inicio = fin - largo;
    return qMax(inicio, desde);
}

// Keeps one window on its screen: adjusts it at once and whenever its frame
// changes size, which it does when the window manager frames it.
class TGuardaDePantalla : public QObject
{
public:
    explicit TGuardaDePantalla(QWidget *ventana) : QObject(ventana), Ventana(ventana)
    {
        ventana->installEventFilter(this);
        Ajustar();
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        const bool marcoNuevo = (tipo == QEvent::Move || tipo == QEvent::Resize) && Ventana->frameGeometry().size() != Marco;
        if (objeto == Ventana && (tipo == QEvent::Show || marcoNuevo))
            Ajustar();
        return false;
    }

private:
    void Ajustar()
    {
        const QScreen *pantalla = Ventana->screen();
        const QRect marco = Ventana->frameGeometry();
        Marco = marco.size();
        if (!pantalla)
            return;
        const QPoint destino = Pantalla::Dentro(marco, pantalla->availableGeometry());
        if (destino != marco.topLeft())
            Ventana->move(Ventana->pos() + destino - marco.topLeft());
    }

    QWidget *Ventana;
    QSize Marco;
};
}

QPoint Pantalla::Dentro(const QRect &marco, const QRect &disponible)
{
    return {DentroDelTramo(marco.x(), marco.width(), disponible.x(), disponible.width()),
            DentroDelTramo(marco.y(), marco.height(), disponible.y(), disponible.height())};
}

void Pantalla::MantenerEnPantalla(QWidget *ventana)
{
    new TGuardaDePantalla(ventana);
}
