#include "plataforma/wayland/DecoracionWayland.h"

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
constexpr int AltoTitulo = TBotonesTitulo::AltoTitulo;
constexpr qreal LadoIcono = 16;
// The title stops this far before the first button.
constexpr qreal AntesDeLosBotones = 4;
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

// Dialogs have the close button alone; the main window asks for minimise too.
bool TDecoracionWayland::ConMinimizar() const
{
    return window()->flags().testFlag(Qt::WindowMinimizeButtonHint);
}

// Active while this window has the focus. Qt calls a window active also
// while a dialog of it has the focus (QWindow::isActive), but then only the
// dialog's title bar may look active.
bool TDecoracionWayland::Activa() const
{
    return QGuiApplication::focusWindow() == window();
}

void TDecoracionWayland::paint(QPaintDevice *dispositivo)
{
    Superficie = QSizeF(dispositivo->width(), dispositivo->height()) / dispositivo->devicePixelRatioF();
    const QPalette paleta = QGuiApplication::palette();
    const bool activa = Activa();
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
        TBotonesTitulo::Rectangulo(ConMinimizar() ? TBoton::Minimizar : TBoton::Cerrar, todo.width()).left()
        - AntesDeLosBotones;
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
    const QRectF marco = TBotonesTitulo::Rectangulo(boton, Superficie.width());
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
// a fixed size. A press that slides into the window's contents is Qt's from
// then on, and no button's.
bool TDecoracionWayland::handleMouse(QtWaylandClient::QWaylandInputDevice *dispositivo, const QPointF &local,
                                     const QPointF &, Qt::MouseButtons botones, Qt::KeyboardModifiers)
{
    const QRectF contenido = QRectF(QPointF(), Superficie).marginsRemoved(QMarginsF(margins()));
    if (contenido.contains(local)) {
        Apretado.reset();
        setMouseButtons(botones);
        return false;
    }
    const bool enLaBarra =
        local.y() < AltoTitulo && TBotonesTitulo::En(local, Superficie.width(), ConMinimizar()) == TBoton::Ninguno;
    if (isLeftClicked(botones)) {
        Apretado = local;
        if (enLaBarra)
            startMove(dispositivo, botones);
    } else if (isLeftReleased(botones)) {
        Soltar(local);
    } else if (isRightClicked(botones) && enLaBarra) {
        showWindowMenu(dispositivo);
    }
    setMouseButtons(botones);
    return true;
}

// A finger works the buttons as the left mouse button does.
bool TDecoracionWayland::handleTouch(QtWaylandClient::QWaylandInputDevice *, const QPointF &local, const QPointF &,
                                     QEventPoint::State estado, Qt::KeyboardModifiers)
{
    if (estado == QEventPoint::Released)
        Soltar(local);
    if (local.y() >= AltoTitulo)
        return false;
    if (estado == QEventPoint::Pressed)
        Apretado = local;
    return true;
}

void TDecoracionWayland::Soltar(const QPointF &punto)
{
    if (Apretado)
        Pulsar(TBotonesTitulo::QueActua(*Apretado, punto, Superficie.width(), ConMinimizar()));
    Apretado.reset();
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
