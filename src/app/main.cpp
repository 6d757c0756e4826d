#include "ventana/Aplicacion.h"
#include "ventana/Diseno.h"
#include "ventana/Unit1.h"
#include "app/Arranque.h"
#include "app/ComprobacionWindows.h"
#include "app/Decoracion.h"
#include "app/DibujoSinGl.h"
#include "plataforma/Escala.h"
#include "app/Idioma.h"
#include "plataforma/Imagenes.h"
#include "app/PintadoX11.h"
#include "app/Salida.h"

#include <QApplication>
#include <QIcon>

#include <optional>

int main(int argc, char *argv[])
{
    if (!PrepararArranqueWindows())
        return 1;
    PintarPorLaConexionX11();
    DibujarSinOpenGl();
    std::optional<TVigiaDeArranque> vigia(std::in_place);
    // The game reads no command line, and Qt reads none for it: Qt's own
    // options (-reverse, -style, -qwindowgeometry...) would mirror, restyle
    // or move the window. Qt's environment variables still apply.
    int soloElPrograma = qMin(argc, 1);
    QApplication aplicacion(soloElPrograma, argv);
    vigia.reset();
    ElegirDecoracionPropia();
    PrepararLaAplicacion();
    TraducirQtAlEspanol();
    QIcon icono;
    for (const char *tamano : {"16x16", "32x32"})
        icono.addPixmap(CargarImagen(QStringLiteral(":/iconos/%1/sodoku.png").arg(QLatin1String(tamano)), "png"));
    QApplication::setWindowIcon(icono);
    // Ties the window to its launcher and icon on desktops that ask for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.sodoku.Sodoku"));

    // Every control is then made in the designed face straight away, instead
    // of being laid out once in the default face first.
    QApplication::setFont(LetraDelJuego(TEscala(QGuiApplication::primaryScreen())));

    TfrmSodoku frmSodoku;
    frmSodoku.show();
    const int codigo = QApplication::exec();
    AsegurarSalida(codigo);
    return codigo;
}
