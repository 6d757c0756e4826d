/*
 * Chooses the face of the windows and makes texts fit their controls. LetraDeDiseno asks
 * FamiliaQueCabe, which searches through BuscarFamilia only when its arguments change, and
 * AplicarAparienciaDeVentana puts the resulting font on a window. EncajarTextos then shrinks the
 * face control by control where a text is still too wide. Both the search and the shrinking
 * measure with Cabe, on a single line of text.
 */
#include "plataforma/Apariencia.h"

#include "plataforma/Colores.h"
#include "plataforma/Escala.h"
#include "plataforma/EstiloLegible.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace
{
bool Cabe(const QFont &letra, const QString &texto, int ancho)
{
    return QFontMetrics(letra).horizontalAdvance(texto) <= ancho;
}

// The first installed family in which texto fits ancho pixels at the
// designed height; metric-compatible faces of the usual Windows fonts come
// first. The installed families are read once from Qt's font database:
// QFontDatabase::hasFamily would ask fontconfig to substitute each name.
QStringList BuscarFamilia(int pixeles, const QString &texto, int ancho)
{
    const QStringList instaladas = QFontDatabase::families();
    for (const QString &familia :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
          QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
          QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans Condensed")}) {
        if (!instaladas.contains(familia, Qt::CaseInsensitive))
            continue;
        QFont letra(familia);
        letra.setPixelSize(pixeles);
        // An installed family that is too wide is passed over, so a later, narrower one can be
        // chosen.
        if (Cabe(letra, texto, ancho))
            return {familia};
    }
    // An empty list makes LetraDeDiseno name no family and rely on its sans-serif hint.
    return {};
}

// Every window asks for the same face: the last choice is kept.
QStringList FamiliaQueCabe(int pixeles, const QString &texto, int ancho)
{
    struct TEleccion
    {
        int Pixeles = 0;
        QString Texto;
        int Ancho = 0;
        QStringList Familias;
    };
    static TEleccion ultima;
    // Only one choice is remembered: a call with another size, text or width searches again and
    // replaces it.
    if (ultima.Pixeles != pixeles || ultima.Texto != texto || ultima.Ancho != ancho)
        ultima = {pixeles, texto, ancho, BuscarFamilia(pixeles, texto, ancho)};
    return ultima.Familias;
}
}
QFont LetraDeDiseno(const TEscala &escala, const QString &textoMasAncho, int anchoDeDiseno)
{
    QFont letra;
    letra.setStyleHint(QFont::SansSerif);
    // The search measures at the same scaled 13 units that are set below, so its result holds for
    // the font returned.
    const QStringList familias = FamiliaQueCabe(escala.Pixeles(13), textoMasAncho, escala.Pixeles(anchoDeDiseno));
    if (!familias.isEmpty())
        letra.setFamilies(familias);
    letra.setPixelSize(escala.Pixeles(13));
    return letra;
}

void AplicarAparienciaDeVentana(QWidget *ventana, const QFont &letra)
{
    TEstiloLegible::Aplicar();
    ventana->setFont(letra);
    QPalette paleta = ventana->palette();
    paleta.setColor(QPalette::Window, Colores::clBtnFace());
    ventana->setPalette(paleta);
}

int AnchoParaTexto(const QWidget *control)
{
    const auto *boton = qobject_cast<const QAbstractButton *>(control);
    if (!boton)
        return control->contentsRect().width();
    QStyleOptionButton opcion;
    opcion.initFrom(boton);
    // initFrom copies the widget's general state but not its text. The rectangle follows from the
    // button's current size, so the control must have its final size before it is measured.
    opcion.text = boton->text();
    const bool esRadio = qobject_cast<const QRadioButton *>(boton) != nullptr;
    const QStyle::SubElement parte = esRadio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents;
    return boton->style()->subElementRect(parte, &opcion, boton).width();
}

void EncajarTexto(QWidget *control, const QString &texto)
{
    const int ancho = AnchoParaTexto(control);
    QFont letra = control->font();
    int pixeles = letra.pixelSize();
    // From 13, a text that first fits at 11 stops there; at 6 the loop ends even if the text is
    // still too wide. A font sized in points reports -1 and is left alone. Nothing here enlarges a
    // face again.
    while (pixeles > 6 && !Cabe(letra, texto, ancho))
        letra.setPixelSize(--pixeles);
    if (letra != control->font())
        control->setFont(letra);
}

void EncajarTextos(QWidget *ventana)
{
    for (QLabel *etiqueta : ventana->findChildren<QLabel *>())
        if (!etiqueta->text().isEmpty())
            EncajarTexto(etiqueta, etiqueta->text());
    for (QAbstractButton *boton : ventana->findChildren<QAbstractButton *>())
        EncajarTexto(boton, boton->text());
}
