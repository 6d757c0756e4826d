/*
 * Paints an opaque clock picture from a copy scaled once per size, leaving other cases to QLabel.
 */
#include "ventana/ImagenDeReloj.h"

#include <QPainter>
#include <QStyle>

TImagenDeReloj::TImagenDeReloj(QWidget *padre) : QLabel(padre)
{
    setScaledContents(true);
}

void TImagenDeReloj::PonerCuadro(const QPixmap &cuadro)
{
    setPixmap(cuadro);
    // paintEvent compares only sizes, so a kept copy would go on showing the old picture.
    Escalada = QPixmap();
    // Qt then skips the background, which a picture with alpha still needs behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, !cuadro.hasAlphaChannel());
}

void TImagenDeReloj::paintEvent(QPaintEvent *evento)
{
    const QPixmap cuadro = pixmap();
    if (cuadro.isNull() || cuadro.hasAlphaChannel() || !isEnabled() || frameShape() != QFrame::NoFrame
        || !hasScaledContents()) {
        QLabel::paintEvent(evento);
        return;
    }
    // Scaled as a label scales it, once for each size.
    const QRect contenido = contentsRect();
    const qreal proporcion = devicePixelRatio();
    // At ratio 2, contents of 40 by 30 need 80 by 60 device pixels.
    const QSize tamano = contenido.size() * proporcion;
    if (Escalada.size() != tamano) {
        Escalada = QPixmap::fromImage(
            cuadro.toImage().scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        Escalada.setDevicePixelRatio(proporcion);
    }
    QPainter pintor(this);
    style()->drawItemPixmap(&pintor, contenido, int(alignment()), Escalada);
}
