#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/iconos/32x32/sodoku.png")));

    TfrmSodoku frmSodoku;
    frmSodoku.show();
    return QApplication::exec();
}
