// The floor of the start-up benchmark (bench/arranque.py): a plain Qt Widgets
// program that builds the very controls the game's main window has and
// nothing of the game. The same classes and count (81 line edits, a panel,
// the level group with three radio buttons, four push buttons, two labels,
// the picture panel with its two pictures: 95 controls and the window), the
// same places and fixed size, the designed face of the first installed
// metric-compatible family, 27 givens in bold, the clock's two pictures
// and the controls' accessible names. No game: no board is made, no palette,
// style, validator, timer or event filter is set, no platform is asked
// anything. What the game costs beyond it is what its own code costs.
//
//   suelo

#include "VentanaDeBanco.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

using namespace VentanaDeBanco;

namespace
{
QPixmap Imagen(const char *ruta)
{
    QImageReader lector(QLatin1String(ruta), "bmp");
    lector.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(lector.read());
}

void Casillas(QWidget *ventana)
{
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            auto *casilla = new QLineEdit(ventana);
            casilla->setGeometry(Rect(PosicionCasilla(c), PosicionCasilla(r), 25, 25));
            casilla->setMaxLength(1);
            casilla->setAlignment(Qt::AlignCenter);
            casilla->setAccessibleName(QStringLiteral("Fila %1, columna %2").arg(r).arg(c));
            // Three rows of givens, as many as a game at the first level
            // has; the first cell, which has the focus, is open.
            if (r % 3 == 2) {
                casilla->setText(QString::number((r * 3 + r / 3 + c) % 9 + 1));
                casilla->setReadOnly(true);
                QFont negrita = casilla->font();
                negrita.setBold(true);
                casilla->setFont(negrita);
            }
        }
    }
}

void Nivel(QWidget *ventana)
{
    auto *grupo = new QGroupBox(QStringLiteral("Nivel"), ventana);
    grupo->setGeometry(Rect(288, 24, 129, 105));
    const char *nombres[] = {"Fácil", "Medio", "Difícil"};
    for (int i = 0; i < 3; ++i) {
        auto *nivel = new QRadioButton(QString::fromUtf8(nombres[i]), grupo);
        nivel->setGeometry(Rect(10, 24 + 26 * i, 110, 24));
        nivel->setChecked(i == 0);
    }
}

void Botones(QWidget *ventana)
{
    const char *textos[] = {"Nuevo", "Resolver", "Corregir", "Terminar"};
    const int alturas[] = {24, 72, 120, 216};
    for (int i = 0; i < 4; ++i) {
        auto *boton = new QPushButton(QLatin1String(textos[i]), ventana);
        boton->setGeometry(Rect(448, alturas[i], 129, 33));
    }
}

void Reloj(QWidget *ventana)
{
    auto *tiempo = new QLabel(QStringLiteral("Tiempo:"), ventana);
    tiempo->setGeometry(Rect(288, 144, 73, 25));
    auto *reloj = new QLabel(QStringLiteral("00 h : 00 m : 00 s"), ventana);
    reloj->setGeometry(Rect(288, 176, 113, 17));
    reloj->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto *panel = new QFrame(ventana);
    panel->setGeometry(Rect(310, 200, 90, 140));
    panel->setAccessibleName(QStringLiteral("Pausa"));
    const char *cuadros[] = {":/reloj1.bmp", ":/reloj2.bmp"};
    for (int i = 0; i < 2; ++i) {
        auto *imagen = new QLabel(panel);
        imagen->setGeometry(Rect(10, 10, 70, 120));
        imagen->setScaledContents(true);
        imagen->setAccessibleName(QStringLiteral("Pausa"));
        imagen->setPixmap(Imagen(cuadros[i]));
        imagen->setVisible(i == 0);
    }
}
}

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QWidget ventana;
    Preparar(ventana, QStringLiteral("Suelo"));
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPixelSize(Px(13));
    QApplication::setFont(letra);

    auto *tablero = new QFrame(&ventana);
    tablero->setGeometry(Rect(24, 24, 241, 241));
    tablero->setFrameStyle(QFrame::Panel | QFrame::Raised);
    tablero->setAccessibleName(QStringLiteral("Tablero"));
    Casillas(&ventana);
    Nivel(&ventana);
    Botones(&ventana);
    Reloj(&ventana);

    ventana.show();
    return QApplication::exec();
}
