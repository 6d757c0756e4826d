#include "DecoracionWayland.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace
{
constexpr qreal LadoBoton = 20;
constexpr qreal Separacion = 4;
constexpr qreal MargenDerecho = 6;
constexpr qreal LadoIcono = 16;
}

// Qt tells the title bar that its window became active or inactive before
// the window knows it, and the title bar is drawn again only with the
// window's next picture: so the window is drawn again once it knows.
TDecoracionWayland::TDecoracionWayland()
{
    connect(qApp, &QApplication::focusWindowChanged, this, [this] {
        update();
        for (QWidget *ventana : QApplication::topLevelWidgets())
            if (ventana->windowHandle() == window())
                ventana->update();
    });
}

QMargins TDecoracionWayland::margins(MarginsType tipo) const
{
    if (tipo == ShadowsOnly)
        return {};
    return {Borde, AltoTitulo, Borde, Borde};
}

QRectF TDecoracionWayland::RectanguloBoton(TBoton boton, qreal anchoSuperficie)
{
    const int desdeLaDerecha = boton == TBoton::Cerrar ? 1 : 2;
    const qreal izquierda = anchoSuperficie - MargenDerecho - desdeLaDerecha * LadoBoton
                            - (desdeLaDerecha - 1) * Separacion;
    return {izquierda, (AltoTitulo - LadoBoton) / 2, LadoBoton, LadoBoton};
}

TDecoracionWayland::TBoton TDecoracionWayland::BotonEn(const QPointF &punto, qreal anchoSuperficie, bool conMinimizar)
{
    if (RectanguloBoton(TBoton::Cerrar, anchoSuperficie).contains(punto))
        return TBoton::Cerrar;
    if (conMinimizar && RectanguloBoton(TBoton::Minimizar, anchoSuperficie).contains(punto))
        return TBoton::Minimizar;
    return TBoton::Ninguno;
}

// Dialogs have the close button alone; the main window asks for minimise too.
bool TDecoracionWayland::ConMinimizar() const
{
    return window()->flags().testFlag(Qt::WindowMinimizeButtonHint);
}

void TDecoracionWayland::paint(QPaintDevice *dispositivo)
{
    Superficie = QSizeF(dispositivo->width(), dispositivo->height()) / dispositivo->devicePixelRatioF();
    const QPalette paleta = QGuiApplication::palette();
    const bool activa = window()->isActive();
    const QRectF todo(QPointF(), Superficie);

    QPainter pintor(dispositivo);
    const QColor fondo = paleta.color(QPalette::Window);
    pintor.fillRect(QRectF(0, 0, todo.width(), AltoTitulo), activa ? fondo.darker(112) : fondo);
    pintor.setPen(paleta.color(QPalette::Mid));
    pintor.drawRect(todo.adjusted(0, 0, -1, -1));

    qreal izquierdaTexto = Borde + 6;
    const QIcon icono = window()->icon();
    if (!icono.isNull()) {
        icono.paint(&pintor, QRectF(izquierdaTexto, (AltoTitulo - LadoIcono) / 2, LadoIcono, LadoIcono).toRect());
        izquierdaTexto += LadoIcono + 6;
    }

    QFont letra = QGuiApplication::font();
    letra.setPixelSize(13);
    letra.setBold(true);
    pintor.setFont(letra);
    QColor texto = paleta.color(QPalette::WindowText);
    if (!activa)
        texto.setAlphaF(0.6);
    pintor.setPen(texto);
    const qreal derechaTexto =
        RectanguloBoton(ConMinimizar() ? TBoton::Minimizar : TBoton::Cerrar, todo.width()).left() - Separacion;
    const QRectF zonaTexto(izquierdaTexto, 0, derechaTexto - izquierdaTexto, AltoTitulo);
    const QString titulo =
        QFontMetrics(letra).elidedText(window()->title(), Qt::ElideRight, int(zonaTexto.width()));
    pintor.drawText(zonaTexto, Qt::AlignCenter, titulo);

    pintor.setRenderHint(QPainter::Antialiasing);
    if (ConMinimizar())
        PintarBoton(pintor, TBoton::Minimizar);
    PintarBoton(pintor, TBoton::Cerrar);
}

void TDecoracionWayland::PintarBoton(QPainter &pintor, TBoton boton) const
{
    const QRectF marco = RectanguloBoton(boton, Superficie.width());
    QPen pluma = pintor.pen();
    pluma.setWidthF(2);
    pintor.setPen(pluma);
    const QRectF dibujo = marco.adjusted(5, 5, -5, -5);
    if (boton == TBoton::Cerrar) {
        pintor.drawLine(dibujo.topLeft(), dibujo.bottomRight());
        pintor.drawLine(dibujo.bottomLeft(), dibujo.topRight());
    } else {
        pintor.drawLine(dibujo.bottomLeft(), dibujo.bottomRight());
    }
}

// A button acts when the left button goes down and comes up on it; anywhere
// else on the title bar a left press moves the window and a right press asks
// the compositor for its window menu. The border only frames: the window has
// a fixed size.
bool TDecoracionWayland::handleMouse(QtWaylandClient::QWaylandInputDevice *dispositivo, const QPointF &local,
                                     const QPointF &, Qt::MouseButtons botones, Qt::KeyboardModifiers)
{
    const QRectF contenido = QRectF(QPointF(), Superficie).marginsRemoved(QMarginsF(margins()));
    if (contenido.contains(local)) {
        Apretado = TBoton::Ninguno;
        setMouseButtons(botones);
        return false;
    }
    const bool enTitulo = local.y() < AltoTitulo;
    const TBoton boton = enTitulo ? BotonEn(local, Superficie.width(), ConMinimizar()) : TBoton::Ninguno;
    const bool enLaBarra = enTitulo && boton == TBoton::Ninguno;
    if (isLeftClicked(botones)) {
        Apretado = boton;
        if (enLaBarra)
            startMove(dispositivo, botones);
    } else if (isLeftReleased(botones)) {
        if (boton != TBoton::Ninguno && boton == Apretado)
            Pulsar(boton);
        Apretado = TBoton::Ninguno;
    } else if (isRightClicked(botones) && enLaBarra) {
        showWindowMenu(dispositivo);
    }
    setMouseButtons(botones);
    return true;
}

bool TDecoracionWayland::handleTouch(QtWaylandClient::QWaylandInputDevice *, const QPointF &local, const QPointF &,
                                     QEventPoint::State estado, Qt::KeyboardModifiers)
{
    if (local.y() >= AltoTitulo)
        return false;
    if (estado == QEventPoint::Pressed)
        Pulsar(BotonEn(local, Superficie.width(), ConMinimizar()));
    return true;
}

// The button's work is done once Qt has finished with this press: closing
// the window takes its title bar down with it.
void TDecoracionWayland::Pulsar(TBoton boton)
{
    if (boton == TBoton::Ninguno)
        return;
    QMetaObject::invokeMethod(
        qApp,
        [ventana = QPointer<QWindow>(window()), boton] {
            if (!ventana)
                return;
            if (boton == TBoton::Cerrar)
                ventana->close();
            else
                ventana->setWindowState(Qt::WindowMinimized);
        },
        Qt::QueuedConnection);
}
