#include "ventana/Aplicacion.h"

#include "ventana/Accesibilidad.h"
#ifdef SODOKU_ATSPI
#include "ventana/EscrituraAtSpi.h"
#endif
#include "ventana/FiltroDeOrdenes.h"
#include "plataforma/Parpadeo.h"

#include <QAccessible>

void PrepararLaAplicacion()
{
    // Taken out first, so that it is installed once however often this runs.
    QAccessible::removeFactory(FabricaDeAccesibles);
    QAccessible::installFactory(FabricaDeAccesibles);
#ifdef SODOKU_ATSPI
    TEscrituraAtSpi::Vigilar();
#endif
    TFiltroDeOrdenes::Instalar();
    TParpadeo::Instalar();
}
