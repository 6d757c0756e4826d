// The bare baseline for the start-up benchmark (bench/arranque.py): a plain
// Qt Widgets window with as many controls as the game's, 81 line edits and
// 4 push buttons laid out like the game's board and buttons, and nothing
// else: no palette or font changes, no images, no timer, no board.
//
//   desnudo

#include "VentanaDeBanco.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace VentanaDeBanco;

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QWidget ventana;
    Preparar(ventana, QStringLiteral("Desnudo"));
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            auto *casilla = new QLineEdit(&ventana);
            casilla->setGeometry(Px(PosicionCasilla(c)), Px(PosicionCasilla(r)), Px(25), Px(25));
        }
    }
    const char *textos[] = {"Nuevo", "Resolver", "Corregir", "Terminar"};
    const int alturas[] = {24, 72, 120, 216};
    for (int i = 0; i < 4; ++i) {
        auto *boton = new QPushButton(QLatin1String(textos[i]), &ventana);
        boton->setGeometry(Px(448), Px(alturas[i]), Px(129), Px(33));
    }

    ventana.show();
    return QApplication::exec();
}
