#include "FiltroDeOrdenes.h"

#include "plataforma/Teclado.h"

#include <QCoreApplication>
#include <QKeyEvent>

void TFiltroDeOrdenes::Instalar()
{
    QCoreApplication *aplicacion = QCoreApplication::instance();
    if (aplicacion->findChild<TFiltroDeOrdenes *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    aplicacion->installEventFilter(new TFiltroDeOrdenes(aplicacion));
}

bool TFiltroDeOrdenes::EsOrden(const QKeyEvent &tecla)
{
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Pause:
        return true;
    default:
        return Teclado::EsLaP(&tecla);
    }
}

// A key event travels from the focused control up to its window, and the
// filter sees it at every step; reading it again changes nothing.
bool TFiltroDeOrdenes::eventFilter(QObject *destino, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) {
        const auto &tecla = static_cast<const QKeyEvent &>(*evento);
        if (Repeticiones.EsRepeticion(tecla) && EsOrden(tecla))
            return true;
    }
    return QObject::eventFilter(destino, evento);
}
