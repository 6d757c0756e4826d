#include "Colores.h"

#include <QGuiApplication>
#include <QPalette>

namespace Colores
{
QColor clWindow()
{
    return QGuiApplication::palette().color(QPalette::Base);
}

QColor clBtnFace()
{
    return QGuiApplication::palette().color(QPalette::Window);
}
}
