/*
 * Sounds the beep and shows message boxes. Mensaje joins its lines with TextoMensaje, takes the
 * caption from the executable's name, widens the box to fit it, and leaves placing to Pantalla and
 * the modal run to DialogoModal. The replaceable sound is the state kept between calls.
 */
#include "plataforma/Mensajes.h"

#include "plataforma/DialogoModal.h"
#include "plataforma/Pantalla.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

#include <utility>

namespace
{
TSonido &SonidoDePitido()
{
    // Built on first use, so it is ready however early a caller asks for it.
    static TSonido sonido;
    return sonido;
}
}

void Pitido()
{
    if (const TSonido &sonido = SonidoDePitido())
        sonido();
    else
        QApplication::beep();
}

TSonido CambiarSonidoDePitido(TSonido sonido)
{
    return std::exchange(SonidoDePitido(), std::move(sonido));
}

QString TextoMensaje(const QString &linea1, const QString &linea2, const QString &linea3,
                     const QString &linea4, const QString &linea5)
{
    const QString separador = QStringLiteral("\r\r");
    QString texto;
    for (const QString *linea : {&linea1, &linea2, &linea3, &linea4, &linea5}) {
        if (!linea->isEmpty())
            texto += *linea + separador;
    }
    // The text is empty or ends in a separator: "a" and "b" give "a\r\rb\r\r", cut to "a\r\rb".
    if (texto.size() > 1)
        texto.chop(separador.size());
    return texto;
}

QString TituloAplicacion(const QString &rutaEjecutable)
{
    // Drops only the last suffix: "miJuego.v2.exe" becomes "Mijuego.v2".
    const QString nombre = QFileInfo(rutaEjecutable).completeBaseName();
    return nombre.left(1).toUpper() + nombre.mid(1).toLower();
}

int AnchoParaTitulo(const QString &titulo, const QFont &letra)
{
    QFont deTitulo = letra;
    deTitulo.setBold(true);
    // A size of 16 pixels becomes 20; the minimum of 1 is there because Qt refuses a pixel size of
    // 0.
    deTitulo.setPixelSize(qMax(1, QFontInfo(letra).pixelSize() * 5 / 4));
    const QFontMetrics medidas(deTitulo);
    const int alto = medidas.height() * 3 / 2;
    return medidas.horizontalAdvance(titulo) + 4 * alto + medidas.height();
}

void Mensaje(const QString &linea1, const QString &linea2, const QString &linea3,
             const QString &linea4, const QString &linea5)
{
    // Qt breaks lines at line feeds, not at carriage returns.
    QString texto = TextoMensaje(linea1, linea2, linea3, linea4, linea5);
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox caja(QMessageBox::NoIcon, TituloAplicacion(QCoreApplication::applicationFilePath()),
                     texto, QMessageBox::Ok, DialogoModal::Propietario());
    caja.setTextFormat(Qt::PlainText);
    // The box sizes itself to its text, which may leave its caption no room
    // in the title bar; a strut below the text keeps it wide enough.
    if (auto *rejilla = qobject_cast<QGridLayout *>(caja.layout()))
        rejilla->addItem(new QSpacerItem(AnchoParaTitulo(caja.windowTitle(), caja.font()), 0), rejilla->rowCount(), 0,
                         1, rejilla->columnCount());
    // Goes before the box is run, since the placing is repeated when the box is shown.
    Pantalla::CentrarSobrePropietario(&caja);
    DialogoModal::Ejecutar(&caja);
}
