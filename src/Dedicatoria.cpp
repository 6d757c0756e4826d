/*
 * A titled dialog whose btnOKClick closes it, ending the exec() that sdk55MouseDown waits in.
 */
#include "Dedicatoria.h"

#include <QLabel>
#include <QPushButton>

TfrmDedicatoria::TfrmDedicatoria(QWidget *propietario) : QDialog(propietario)
{
    setWindowTitle(QStringLiteral("So doku"));
}

void TfrmDedicatoria::btnOKClick()
{
    close();
}

void TfrmDedicatoria::lblTexto1DblClick()
{
}
