#include "Diseno.h"
#include "Unit1.h"
#include "plataforma/Arranque.h"
#include "plataforma/ComprobacionWindows.h"
#include "plataforma/Decoracion.h"
#include "plataforma/Escala.h"
#include "plataforma/Idioma.h"
#include "plataforma/Imagenes.h"
#include "plataforma/PintadoX11.h"
#include "plataforma/Salida.h"

#include <QApplication>
#include <QIcon>

#include <optional>

int main(int argc, char *argv[])
{
    if (!PrepararArranqueWindows())
        return 1;
    PintarPorLaConexionX11();
    std::optional<TVigiaDeArranque> vigia(std::in_place);
    QApplication aplicacion(argc, argv);
    vigia.reset();
    ElegirDecoracionPropia();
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
