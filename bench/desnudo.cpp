// The bare baseline for the start-up benchmark (bench/arranque.sh): a plain
// Qt Widgets window with as many controls as the game's, 81 line edits and
// 4 push buttons laid out like the game's board and buttons, and nothing
// else: no palette or font changes, no images, no timer, no board.
//
//   desnudo

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace
{
// Design units (laid out for 120 pixels per inch) to logical pixels, the same
// proportion the game keeps, so both windows have the same size on screen.
double Factor = 1.0;

int Px(int unidades)
{
    return static_cast<int>(std::lround(unidades * Factor));
}

// A step of 24 units inside a box and of 28 across box boundaries.
int PosicionCasilla(int n)
{
    return 32 + 24 * (n - 1) + 4 * ((n - 1) / 3);
}
}

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        Factor = pantalla->logicalDotsPerInch() / 120.0;

    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Desnudo"));
    ventana.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ventana.setFixedSize(Px(600), Px(364));
    ventana.move(Px(192), Px(133));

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
