#include "ventana/FiltroDeOrdenes.h"

#include "plataforma/Teclado.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

TFiltroDeOrdenes::TFiltroDeOrdenes(QObject *padre, TRepeticiones::TConsulta consulta)
    : QObject(padre), Repeticiones(std::move(consulta))
{
    Vigia.setInterval(10);
    connect(&Vigia, &QTimer::timeout, this, &TFiltroDeOrdenes::Revisar);
}

void TFiltroDeOrdenes::Instalar()
{
    QCoreApplication *aplicacion = QCoreApplication::instance();
    if (aplicacion->findChild<TFiltroDeOrdenes *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    aplicacion->installEventFilter(new TFiltroDeOrdenes(aplicacion));
    TRepeticiones::PedirRepeticionesSinSoltar();
}

void TFiltroDeOrdenes::Revisar()
{
    if (!Repeticiones.RevisarSinVentana())
        Vigia.stop();
    else if (!Vigia.isActive())
        Vigia.start();
}

bool TFiltroDeOrdenes::EsOrden(const QKeyEvent &tecla)
{
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        return Teclado::EsDePausa(tecla);
    }
}

// A key event comes from the platform to a window, which hands it to the
// control with the focus, and from there it goes up to the window's widget:
// it is judged once, as it reaches the window.
bool TFiltroDeOrdenes::eventFilter(QObject *destino, QEvent *evento)
{
    if (evento->type() == QEvent::ApplicationStateChange)
        Repeticiones.Olvidar();
    if (evento->type() == QEvent::FocusIn && destino->isWindowType())
        Revisar();
    const bool tecla = evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease;
    if (tecla && destino->isWindowType()) {
        const auto &suceso = static_cast<const QKeyEvent &>(*evento);
        if (Repeticiones.EsRepeticion(suceso, static_cast<QWindow *>(destino)) && EsOrden(suceso))
            return true;
    }
    return QObject::eventFilter(destino, evento);
}
