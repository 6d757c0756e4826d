#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/iconos/32x32/sodoku.png")));
    // Ties the window to its launcher and icon on desktops that ask for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.sodoku.Sodoku"));

    TfrmSodoku frmSodoku;
    frmSodoku.show();
    return QApplication::exec();
}
