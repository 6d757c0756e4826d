#include "ventana/Dedicatoria.h"

#include "ventana/Diseno.h"
#include "plataforma/Apariencia.h"
#include "plataforma/LectorJpeg.h"
#include "plataforma/Pantalla.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QtMath>

TfrmDedicatoria::TfrmDedicatoria(QWidget *propietario) : TfrmDedicatoria(propietario, FotoIncluida()) {}

TfrmDedicatoria::TfrmDedicatoria(QWidget *propietario, const QByteArray &foto)
    : QDialog(propietario), Escala(QGuiApplication::primaryScreen())
{
    CrearVentana();
    CrearControles();
    EncajarTextos(this);
    PonerFoto(foto);
    Pantalla::CentrarEnLaPantallaDelPropietario(this);
}

// Read each time the dialog is built, so the picture costs nothing until the
// dedication is actually opened.
QByteArray TfrmDedicatoria::FotoIncluida()
{
    QFile archivo(QStringLiteral(":/foto.jpg"));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return archivo.readAll();
}

QSize TfrmDedicatoria::TamanoFoto(QSize imagen, QSize caja)
{
    if (imagen.width() <= caja.width() && imagen.height() <= caja.height())
        return imagen;
    return imagen.scaled(caja, Qt::KeepAspectRatio);
}

// ---------------------------------------------------------------- layout

void TfrmDedicatoria::CrearVentana()
{
    setObjectName(QStringLiteral("frmDedicatoria"));
    setWindowTitle(QStringLiteral("So doku"));
    // A fixed dialog: a title bar with only the close box, and on Windows a
    // thin border that cannot be dragged.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Escala.Tamano(264, 328));
    AplicarAparienciaDeVentana(this, LetraDelJuego(Escala));
}

QLabel *TfrmDedicatoria::CrearEtiqueta(const char *nombre, const QString &texto, const QRect &lugar)
{
    auto *etiqueta = new QLabel(texto, this);
    etiqueta->setObjectName(QLatin1String(nombre));
    etiqueta->setGeometry(lugar);
    etiqueta->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    etiqueta->setWordWrap(true);
    return etiqueta;
}

void TfrmDedicatoria::CrearControles()
{
    lblTexto1 = CrearEtiqueta("lblTexto1", QStringLiteral("Dedicado a mi buena amiga..."), Escala.Rect(12, 247, 237, 26));
    lblTexto1->installEventFilter(this);

    ImgFoto = new QLabel(this);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setGeometry(Escala.Rect(12, 12, 237, 229));
    ImgFoto->setAlignment(Qt::AlignCenter);

    lblTexto2 = CrearEtiqueta("lblTexto2", QStringLiteral("17-04-2006"), Escala.Rect(177, 288, 80, 23));
    lblTexto2->setHidden(true);

    // The only control that takes the focus, so it is first in the tab order.
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(Escala.Rect(80, 282, 97, 31));
    btnOK->setFocus();
    connect(btnOK, &QPushButton::clicked, this, &TfrmDedicatoria::btnOKClick);
}

// The picture is compared with its box in device pixels, so that on a screen
// with a pixel ratio above 1 it keeps its own pixels too.
void TfrmDedicatoria::PonerFoto(const QByteArray &foto)
{
    const QImage imagen = LectorJpeg::Decodificar(foto);
    if (imagen.isNull())
        return;
    const QScreen *pantalla = QGuiApplication::primaryScreen();
    const qreal ratio = pantalla ? pantalla->devicePixelRatio() : 1.0;
    const QSize caja(qFloor(ImgFoto->width() * ratio), qFloor(ImgFoto->height() * ratio));
    const QSize tamano = TamanoFoto(imagen.size(), caja);
    if (tamano.isEmpty())
        return;
    QPixmap cuadro = QPixmap::fromImage(tamano == imagen.size()
                                            ? imagen
                                            : imagen.scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    cuadro.setDevicePixelRatio(ratio);
    ImgFoto->setPixmap(cuadro);
}

// ---------------------------------------------------------------- events

void TfrmDedicatoria::btnOKClick()
{
    accept();
}

void TfrmDedicatoria::lblTexto1DblClick()
{
    lblTexto2->setHidden(!lblTexto2->isHidden());
}

bool TfrmDedicatoria::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblTexto1 && evento->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        lblTexto1DblClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
