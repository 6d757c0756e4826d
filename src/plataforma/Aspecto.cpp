/*
 * Gives a window its font and background. The families are listed in order of preference, and the
 * palette is copied so that only its Window role changes.
 */
#include "Aspecto.h"

#include "Colores.h"
#include "Escala.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

void AplicarAspectoDeVentana(QWidget *ventana, const TEscala &escala)
{
    QFont letra;
    letra.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                       QStringLiteral("sans-serif")});
    letra.setStyleHint(QFont::SansSerif);
    letra.setPixelSize(escala.Pixeles(13));
    ventana->setFont(letra);

    QPalette paleta = ventana->palette();
    paleta.setColor(QPalette::Window, Colores::clBtnFace());
    ventana->setPalette(paleta);
}
