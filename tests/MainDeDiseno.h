#pragma once

#include <QApplication>
#include <QTest>

// A test main() for a screen of 120 logical dots per inch at a device pixel
// ratio of 1, where design units are pixels. Both settings must be in place
// before the application object exists; Preparar() runs once it does.
#define SODOKU_MAIN_A_120_PPP_Y(ClaseDePrueba, Preparar)  \
    int main(int argc, char *argv[])                      \
    {                                                     \
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");        \
        qputenv("QT_FONT_DPI", "120");                    \
        QApplication aplicacion(argc, argv);              \
        Preparar();                                       \
        ClaseDePrueba prueba;                             \
        return QTest::qExec(&prueba, argc, argv);         \
    }
#define SODOKU_MAIN_A_120_PPP(ClaseDePrueba) SODOKU_MAIN_A_120_PPP_Y(ClaseDePrueba, [] {})
