#include "Apariencia.h"

#include "Colores.h"
#include "Escala.h"

#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

QFont LetraDeDiseno(const TEscala &escala)
{
    QStringList familias;
    for (const QString &familia : {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")})
        if (QFontDatabase::hasFamily(familia))
            familias << familia;
    QFont letra;
    letra.setStyleHint(QFont::SansSerif);
    if (!familias.isEmpty())
        letra.setFamilies(familias);
    letra.setPixelSize(escala.Pixeles(13));
    return letra;
}

void AplicarAparienciaDeVentana(QWidget *ventana, const TEscala &escala)
{
    ventana->setFont(LetraDeDiseno(escala));
    QPalette paleta = ventana->palette();
    paleta.setColor(QPalette::Window, Colores::clBtnFace());
    ventana->setPalette(paleta);
}
