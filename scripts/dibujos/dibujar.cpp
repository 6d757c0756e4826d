// Dibuja los gráficos del juego (reloj, icono y foto) y los guarda en la
// carpeta indicada como primer argumento. Uso: dibujar <carpeta-resources>
//
// Todo se dibuja con QPainter, sin imágenes de partida, para poder rehacerlo.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTextStream>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Returns whether the image was written, after creating the folders above ruta, so iconos/16x16
// need not exist beforehand. The result of mkpath is not looked at: if a folder cannot be made,
// the write itself fails and reports to stderr. A negative calidad leaves the writer's default
// quality.
bool guardar(const QImage &imagen, const QString &ruta, const char *formato, int calidad = -1)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QImageWriter escritor(ruta, formato);
    if (calidad >= 0)
        escritor.setQuality(calidad);
    if (!escritor.write(imagen)) {
        QTextStream(stderr) << "No se pudo escribir " << ruta << ": " << escritor.errorString() << '\n';
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Reloj: gato negro de pared cuya cola hace de péndulo.
// Se dibuja en un sistema de 64 x 100 unidades. 'lado' = -1 cola a la
// izquierda, +1 cola a la derecha; los ojos miran hacia el mismo lado.

QBrush negroConVolumen(const QPointF &centro, double radio, const QPointF &brillo)
{
    // The focal point is brillo rather than the centre, so the lightest tone sits to one side and
    // the fill darkens to near black at radio, which makes a flat shape look round. Coordinates
    // are those of the painter using the brush.
    QRadialGradient g(centro, radio, brillo);
    g.setColorAt(0.0, QColor(0x4a, 0x4a, 0x50));
    g.setColorAt(0.55, QColor(0x1c, 0x1c, 0x20));
    g.setColorAt(1.0, QColor(0x08, 0x08, 0x0a));
    return QBrush(g);
}

// Paints back to front, so that later parts hide the joins of earlier ones: the tail's hook goes
// under the body, the ears' bases under the head. It draws under whatever translation and scale
// the caller has set, which lets iconoGrande shrink the same cat into a box. lado has to be -1 or
// +1, since it serves as a mirror factor as well as a direction; 0 would collapse the tail's
// width.
void dibujarGato(QPainter &p, int lado)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor negro(0x10, 0x10, 0x12);

    // Cola (péndulo), detrás del cuerpo. Gira alrededor de su enganche.
    {
        const QPointF eje(32, 70);
        p.save();
        p.translate(eje);
        // Positive angles turn clockwise on screen, so lado = -1 gives +23 degrees and swings the
        // hanging tail to the left. Its tip, (-2, 26.5) in tail coordinates, lands near (19.8,
        // 93.6) in cat units; with half the pen width, 2.8, added, it still fits in the height of
        // 100.
        p.rotate(-lado * 23.0);
        p.scale(-lado, 1); // la punta se riza hacia fuera
        QPainterPath cola;
        cola.moveTo(0, -4);
        cola.cubicTo(0.5, 8, -2.0, 14, 0.0, 21);
        cola.cubicTo(1.0, 24, 0.0, 26.5, -2.0, 26.5);
        QPen pen(negro, 5.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(cola);
        p.restore();
    }

    // Patas traseras.
    p.setPen(Qt::NoPen);
    p.setBrush(negro);
    p.drawEllipse(QRectF(15.5, 66, 13, 9));
    p.drawEllipse(QRectF(35.5, 66, 13, 9));

    // Cuerpo (caja del reloj).
    p.setBrush(negroConVolumen(QPointF(32, 52), 26, QPointF(24, 42)));
    p.drawRoundedRect(QRectF(14.5, 30, 35, 43), 13, 13);

    // Orejas.
    p.setBrush(negro);
    QPolygonF orejaI;
    orejaI << QPointF(12.5, 17) << QPointF(14.5, 1.5) << QPointF(27, 9);
    QPolygonF orejaD;
    // The right ear is the left one mirrored about the axis x = 32, so 12.5 becomes 51.5. Only the
    // left points need editing; the inner ears work the same way.
    for (const QPointF &q : orejaI)
        orejaD << QPointF(64 - q.x(), q.y());
    p.drawPolygon(orejaI);
    p.drawPolygon(orejaD);
    p.setBrush(QColor(0x5a, 0x3c, 0x44));
    QPolygonF dentroI;
    dentroI << QPointF(15.5, 13) << QPointF(16.3, 5.5) << QPointF(22.5, 9.8);
    QPolygonF dentroD;
    for (const QPointF &q : dentroI)
        dentroD << QPointF(64 - q.x(), q.y());
    p.drawPolygon(dentroI);
    p.drawPolygon(dentroD);

    // Cabeza.
    p.setBrush(negroConVolumen(QPointF(32, 20), 24, QPointF(24, 12)));
    p.drawEllipse(QRectF(10.5, 5.5, 43, 30));

    // Ojos grandes, blancos, con pupila que mira al lado de la cola.
    for (int i = 0; i < 2; ++i) {
        // The eyes' centres lie 8.5 units either side of the axis x = 32.
        const double cx = i == 0 ? 23.5 : 40.5;
        const QRectF ojo(cx - 6.5, 10, 13, 14);
        p.setBrush(Qt::white);
        p.drawEllipse(ojo);
        p.setBrush(negro);
        // Both pupils shift 2.6 units towards lado and stay within the white: for the left eye and
        // lado = +1 the pupil spans 22.7 to 29.5, inside 17 to 30.
        const double px = cx + lado * 2.6;
        p.drawEllipse(QRectF(px - 3.4, 11.8, 6.8, 10.6));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(px - 1.8 + lado * 0.6, 13.2, 2.2, 2.2));
    }

    // Nariz, sonrisa y bigotes.
    p.setBrush(QColor(0xe0, 0x7a, 0x8a));
    QPolygonF nariz;
    nariz << QPointF(29.8, 25.2) << QPointF(34.2, 25.2) << QPointF(32, 27.8);
    p.drawPolygon(nariz);
    QPainterPath sonrisa;
    // Two curves between the same mouth corners enclose a white crescent. A quadratic curve goes
    // halfway to its control point, so at the middle the upper edge is at y = 29.1 and the lower
    // one at 31.7.
    sonrisa.moveTo(24.5, 28.2);
    sonrisa.quadTo(32, 30.0, 39.5, 28.2);
    sonrisa.quadTo(32, 35.2, 24.5, 28.2);
    p.setBrush(Qt::white);
    p.drawPath(sonrisa);
    p.setPen(QPen(QColor(0x9a, 0x9a, 0xa0), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 26.0), QPointF(5.0, 23.5));
    p.drawLine(QPointF(19, 28.0), QPointF(5.5, 29.5));
    p.drawLine(QPointF(45, 26.0), QPointF(59.0, 23.5));
    p.drawLine(QPointF(45, 28.0), QPointF(58.5, 29.5));

    // Pajarita roja.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x22, 0x2e));
    QPolygonF lazoI;
    lazoI << QPointF(32, 37.5) << QPointF(24.5, 34) << QPointF(24.5, 41.5);
    QPolygonF lazoD;
    lazoD << QPointF(32, 37.5) << QPointF(39.5, 34) << QPointF(39.5, 41.5);
    p.drawPolygon(lazoI);
    p.drawPolygon(lazoD);
    p.setBrush(QColor(0xa0, 0x14, 0x20));
    p.drawEllipse(QPointF(32, 37.7), 2.2, 2.2);

    // Esfera del reloj en la barriga.
    const QPointF centro(32, 55);
    const double radio = 11.5;
    p.setBrush(QColor(0xc8, 0xc8, 0xcc));
    p.drawEllipse(centro, radio + 1.2, radio + 1.2);
    QRadialGradient esfera(centro, radio, centro - QPointF(3, 4));
    esfera.setColorAt(0.0, Qt::white);
    esfera.setColorAt(1.0, QColor(0xee, 0xee, 0xe6));
    p.setBrush(esfera);
    p.drawEllipse(centro, radio, radio);
    for (int h = 0; h < 12; ++h) {
        // One hour is 30 degrees. With y growing downwards, (sin, -cos) starts at twelve and runs
        // clockwise: h = 3 gives (1, 0), the right side. The marks at 12, 3, 6 and 9 reach from
        // radius 8.3 to 10.5, the others from 9.5 to 10.5.
        const double a = h * kPi / 6.0;
        const QPointF dir(std::sin(a), -std::cos(a));
        const bool principal = h % 3 == 0;
        p.setPen(QPen(QColor(0x22, 0x22, 0x28), principal ? 1.3 : 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centro + dir * (radio - (principal ? 3.2 : 2.0)), centro + dir * (radio - 1.0));
    }
    // Diez y diez.
    auto aguja = [&](double horas12, double largo, double grosor) {
        // The position is given in hours of the dial for both hands, so the minute hand also uses
        // the twelve-hour scale. Each hand runs 1.5 units past the centre on its far side.
        const double a = horas12 * kPi / 6.0;
        const QPointF dir(std::sin(a), -std::cos(a));
        p.setPen(QPen(QColor(0x10, 0x10, 0x14), grosor, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centro - dir * 1.5, centro + dir * largo);
    };
    // 10.17 is ten hours and a sixth, the short hand at ten past ten; the 2.0 of the long hand is
    // the two o'clock mark, that is, ten minutes.
    aguja(10.17, 5.8, 1.7);
    aguja(2.0, 8.4, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x22, 0x2e));
    p.drawEllipse(centro, 1.3, 1.3);

    p.restore();
}

QImage reloj(int lado)
{
    // One pixel per cat unit, so no scaling is needed. The white fill is the final background, as
    // the picture carries no transparency.
    QImage img(64, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    dibujarGato(p, lado);
    // Painting has to be finished before the image is converted; the result has three bytes per
    // pixel and no alpha.
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

// ---------------------------------------------------------------------------
// Icono: tablero de 3 x 3 cajas con algunas cifras.

const QColor kMarco(0x1d, 0x3b, 0x6e);
const QColor kCajaAzul(0xc9, 0xdc, 0xf7);
const QColor kCajaBlanca(0xff, 0xff, 0xff);
const QColor kCajaAmarilla(0xff, 0xd2, 0x4d);
const QColor kCifra(0x1d, 0x3b, 0x6e);
// Ink of the digit in the centre box; the other digits use kCifra.
const QColor kCifraRoja(0xc0, 0x28, 0x28);

// Cifra (o 0 si la caja va vacía) de cada caja del tablero.
const int kCifras[3][3] = {{5, 0, 3}, {0, 9, 0}, {7, 0, 1}};

// The corners come out blue, the centre yellow and the four edge boxes white. kCifras has its
// digits on the coloured boxes and zeros on the white ones.
QColor colorCaja(int fila, int col)
{
    if (fila == 1 && col == 1)
        return kCajaAmarilla;
    return (fila + col) % 2 == 0 ? kCajaAzul : kCajaBlanca;
}

// Degradado suave de arriba abajo dentro de una caja.
QBrush rellenoCaja(const QRectF &r, const QColor &c)
{
    // The gradient is tied to the box's own top and bottom edges, so r has to be the very
    // rectangle that is filled; with another one the shading would be shifted or cut short.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, c.lighter(106));
    g.setColorAt(1.0, c.darker(106));
    return QBrush(g);
}

// Cifras de 4 x 6 píxeles para las versiones de 24 y 32 px.
const char *const kGlifos[10][6] = {
    {}, {"..#.", ".##.", "..#.", "..#.", "..#.", ".###"}, {}, {"###.", "...#", ".##.", "...#", "...#", "###."},
    {}, {"####", "#...", "###.", "...#", "#..#", ".##."}, {}, {"####", "...#", "..#.", "..#.", ".#..", ".#.."},
    {}, {".##.", "#..#", "#..#", ".###", "...#", ".##."}};

// Versiones pequeñas (16, 24 y 32 px): alineadas al píxel, sin
// transparencia. Windows usa la de 24 para los iconos pequeños al 150 %.
QImage iconoPequeno(int s)
{
    // These widths make the division for caja exact, so no stray pixels are left at the right or
    // bottom: 16 gives (16 - 2 - 2) / 3 = 4, 24 gives (24 - 2 - 4) / 3 = 6 and 32 gives (32 - 4 -
    // 4) / 3 = 8. Another size needs its own check.
    const int borde = s == 32 ? 2 : 1;
    const int linea = s == 16 ? 1 : 2;
    const int caja = (s - 2 * borde - 2 * linea) / 3;
    QImage img(s, s, QImage::Format_RGB32);
    QPainter p(&img);
    // El degradado del marco también asegura más de 16 colores, para que
    // ImageMagick guarde el ICO con paleta de 8 bits y no de 4.
    QLinearGradient marco(0, 0, 0, s);
    marco.setColorAt(0.0, kMarco.lighter(150));
    marco.setColorAt(1.0, kMarco.darker(110));
    // A new QImage holds undefined pixels; this fill covers all of them, and what the boxes leave
    // exposed becomes the frame and the grid lines.
    p.fillRect(img.rect(), marco);
    for (int f = 0; f < 3; ++f) {
        for (int c = 0; c < 3; ++c) {
            const QRect r(borde + c * (caja + linea), borde + f * (caja + linea), caja, caja);
            p.fillRect(r, rellenoCaja(r, colorCaja(f, c)));
            const int cifra = kCifras[f][c];
            if (cifra == 0)
                continue;
            const QColor tinta = (f == 1 && c == 1) ? kCifraRoja : kCifra;
            if (s == 16) {
                // Una marca de 2 x 2 sugiere la cifra.
                p.fillRect(QRect(r.x() + 1, r.y() + 1, 2, 2), tinta);
            } else {
                // Centres the 4 x 6 glyph: offset (1, 0) in the 6-pixel box of the 24 px icon and
                // (2, 1) in the 8-pixel box of the 32 px one. kGlifos has rows only for 1, 3, 5, 7
                // and 9; the other entries are null pointers, so a new digit in kCifras needs its
                // glyph first.
                const QPoint origen(r.x() + (caja - 4) / 2, r.y() + (caja - 6) / 2);
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 4; ++x)
                        if (kGlifos[cifra][y][x] == '#')
                            p.fillRect(QRect(origen.x() + x, origen.y() + y, 1, 1), tinta);
            }
        }
    }
    p.end();
    return img;
}

// Versiones grandes (48 px o más): redondeadas, con sombra y transparencia.
QImage iconoGrande(int s)
{
    // Premultiplied alpha suits the blending of the many translucent layers; the return converts
    // to plain ARGB32.
    QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const double m = s * 0.04;
    // The board is 2 % of s shorter than it is wide, which leaves room for the shadow below. For s
    // = 256 it ends at y = 240.6 and the widest shadow layer at 249.9, still inside the image.
    const QRectF tablero(m, m, s - 2 * m, s - 2 * m - s * 0.02);
    const double radio = s * 0.09;

    // Sombra.
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 22));
        // Each layer is larger than the one before, so they overlap most near the board and the
        // shadow fades outwards. Where all four lie together their alphas of 22 add up to about 30
        // % black. Upwards the layers grow by only 0.3 d, so the shadow falls mainly below.
        const double d = s * 0.006 * (i + 1);
        p.drawRoundedRect(tablero.translated(0, s * 0.012).adjusted(-d, -d * 0.3, d, d), radio + d, radio + d);
    }

    // Marco.
    QLinearGradient gm(tablero.topLeft(), tablero.bottomLeft());
    gm.setColorAt(0.0, kMarco.lighter(135));
    gm.setColorAt(1.0, kMarco);
    p.setBrush(gm);
    p.drawRoundedRect(tablero, radio, radio);

    const double borde = s * 0.045;
    // The one-pixel minimum takes effect only below 36 px, under the sizes main asks for.
    const double linea = std::max(1.0, s * 0.028);
    const QRectF dentro = tablero.adjusted(borde, borde, -borde, -borde);
    const double caja = (dentro.width() - 2 * linea) / 3.0;
    // Width and height are worked out separately because the board is not square: for s = 256 a
    // box is about 66.0 wide and 64.3 high, which makes the digits 50 pixels tall in font size.
    const double cajaAlto = (dentro.height() - 2 * linea) / 3.0;

    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setBold(true);
    fuente.setPixelSize(int(std::lround(cajaAlto * 0.78)));
    p.setFont(fuente);

    // Las cajas de las esquinas siguen la curva del marco.
    QPainterPath recorte;
    const double radioDentro = std::max(0.0, radio - borde * 0.8);
    recorte.addRoundedRect(dentro, radioDentro, radioDentro);
    p.setClipPath(recorte);
    for (int f = 0; f < 3; ++f) {
        for (int c = 0; c < 3; ++c) {
            const QRectF r(dentro.x() + c * (caja + linea), dentro.y() + f * (cajaAlto + linea), caja, cajaAlto);
            // Has to be set again for each box: a digit drawn earlier leaves its coloured pen
            // behind, which would outline the next box.
            p.setPen(Qt::NoPen);
            p.setBrush(rellenoCaja(r, colorCaja(f, c)));
            p.drawRect(r);

            // From 128 px up the cat takes the place of the digit 1; at 48 and 64 px the digit
            // stays.
            if (f == 2 && c == 2 && s >= 128) {
                // Un gatito reloj sentado en la última caja.
                p.save();
                // The cat's 100 units become 92 % of the box height. The translation below centres
                // its 64 units across the box and leaves 4 % free under it, hence 4 % above it
                // too.
                const double escala = cajaAlto * 0.92 / 100.0;
                p.translate(r.center().x() - 32 * escala, r.bottom() - cajaAlto * 0.04 - 100 * escala);
                p.scale(escala, escala);
                dibujarGato(p, -1);
                p.restore();
                continue;
            }
            const int cifra = kCifras[f][c];
            if (cifra == 0)
                continue;
            p.setPen((f == 1 && c == 1) ? kCifraRoja : kCifra);
            p.drawText(r.adjusted(0, cajaAlto * 0.02, 0, 0), Qt::AlignCenter, QString::number(cifra));
        }
    }

    // The gloss that follows covers the whole board including the frame, which the clip to the
    // inner area would cut off.
    p.setClipping(false);

    // Brillo sutil en la mitad de arriba.
    QLinearGradient brillo(tablero.topLeft(), tablero.center());
    // The gradient's axis runs from the top left corner to the centre, so the gloss is strongest
    // in that corner and is fully gone from the slanted line through the centre onwards.
    brillo.setColorAt(0.0, QColor(255, 255, 255, 70));
    brillo.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(brillo);
    p.drawRoundedRect(tablero, radio, radio);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------
// Foto: atardecer sobre colinas, con un gato mirando el sol y flores.

QPainterPath colina(double ancho, double alto, const QList<QPointF> &puntos)
{
    // Curva suave que pasa por los puntos y se cierra por abajo.
    QPainterPath c;
    // puntos has to hold at least one point and run from left to right. Outline and closing edges
    // keep 5 units outside the picture, provided the first and last points do as well.
    c.moveTo(-5, alto + 5);
    c.lineTo(puntos.first());
    for (int i = 1; i < puntos.size(); ++i) {
        const QPointF a = puntos[i - 1];
        const QPointF b = puntos[i];
        const double mx = (a.x() + b.x()) / 2;
        // Both control points sit at the middle x, each at the height of its nearer end. The curve
        // is therefore level at each point and never rises or dips beyond the two it joins, so the
        // points are the crests and hollows themselves.
        c.cubicTo(QPointF(mx, a.y()), QPointF(mx, b.y()), b);
    }
    c.lineTo(ancho + 5, alto + 5);
    c.closeSubpath();
    return c;
}

// Nube difusa: varias manchas de degradado radial, iluminadas por debajo.
void nube(QPainter &p, QRandomGenerator &azar, const QPointF &centro, double ancho, double alto, double fuerza)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 16; ++i) {
        // t is the blob's place along the cloud, -0.5 to 0.5, and also sets its size: for alto =
        // 13 the radius is 9.1 to 15.6 in the middle and 4.1 to 7.0 at the ends, so the cloud
        // tapers.
        const double t = azar.generateDouble() - 0.5;
        const double x = centro.x() + t * ancho;
        const double y = centro.y() + (azar.generateDouble() - 0.5) * alto * 0.5;
        const double r = alto * (0.45 + 0.55 * (1.0 - 2 * std::abs(t))) * (0.7 + 0.5 * azar.generateDouble());
        p.save();
        p.translate(x, y);
        p.scale(2.4, 1.0);
        QRadialGradient g(QPointF(0, 0), r, QPointF(0, r * 0.45));
        // fuerza scales the opacity, and 150 * fuerza has to stay within 255, so it may not exceed
        // 1.7. The outermost stop is fully transparent, which keeps the blobs free of visible
        // rims.
        g.setColorAt(0.0, QColor(0xff, 0xc4, 0x98, int(150 * fuerza)));
        g.setColorAt(0.55, QColor(0xe8, 0x84, 0x98, int(90 * fuerza)));
        g.setColorAt(1.0, QColor(0x9a, 0x60, 0xa0, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), r, r);
        p.restore();
    }
}

QImage foto()
{
    const int W = 223, H = 225;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // No pen is the resting state throughout this function: the parts that draw lines set their
    // own pen and clear it afterwards, otherwise the next filled shape would get an outline.
    p.setPen(Qt::NoPen);

    // Cielo.
    QLinearGradient cielo(0, 0, 0, 160);
    cielo.setColorAt(0.00, QColor(0x23, 0x2f, 0x6e));
    cielo.setColorAt(0.35, QColor(0x6c, 0x4a, 0x94));
    cielo.setColorAt(0.62, QColor(0xd8, 0x6a, 0x88));
    cielo.setColorAt(0.82, QColor(0xf7, 0xa0, 0x5c));
    cielo.setColorAt(1.00, QColor(0xff, 0xda, 0x8a));
    // Fills the whole image, which starts undefined. Below y = 160 the gradient simply continues
    // its last colour.
    p.fillRect(img.rect(), cielo);

    // Algunas estrellas arriba.
    QRandomGenerator azar(20240611);
    for (int i = 0; i < 18; ++i) {
        const double x = azar.bounded(double(W));
        const double y = azar.bounded(45.0);
        p.setBrush(QColor(255, 255, 240, 90 + azar.bounded(120)));
        const double r = 0.4 + azar.bounded(0.5);
        p.drawEllipse(QPointF(x, y), r, r);
    }

    // Sol y su resplandor.
    const QPointF sol(146, 143);
    // The glow reaches alpha 0 exactly at the radius of the circle drawn, so no edge shows against
    // the sky.
    QRadialGradient halo(sol, 110);
    halo.setColorAt(0.0, QColor(0xff, 0xf0, 0xb0, 200));
    halo.setColorAt(0.25, QColor(0xff, 0xc8, 0x80, 110));
    halo.setColorAt(1.0, QColor(0xff, 0xa0, 0x80, 0));
    p.setBrush(halo);
    p.drawEllipse(sol, 110, 110);
    QRadialGradient disco(sol, 17, sol - QPointF(4, 4));
    disco.setColorAt(0.0, QColor(0xff, 0xff, 0xee));
    disco.setColorAt(1.0, QColor(0xff, 0xd8, 0x7c));
    p.setBrush(disco);
    p.drawEllipse(sol, 17, 17);

    // Nubes.
    nube(p, azar, QPointF(55, 60), 80, 13, 1.0);
    nube(p, azar, QPointF(178, 44), 60, 10, 0.8);
    nube(p, azar, QPointF(120, 100), 110, 8, 0.9);
    nube(p, azar, QPointF(25, 118), 60, 6, 0.7);
    nube(p, azar, QPointF(200, 122), 50, 5, 0.7);

    // Pájaros.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3a, 0x24, 0x40), 1.0, Qt::SolidLine, Qt::RoundCap));
    auto pajaro = [&](double x, double y, double t) {
        QPainterPath v;
        v.moveTo(x - t, y - t * 0.35);
        v.quadTo(x - t * 0.45, y - t * 0.55, x, y);
        v.quadTo(x + t * 0.45, y - t * 0.55, x + t, y - t * 0.35);
        p.drawPath(v);
    };
    pajaro(92, 72, 4.0);
    pajaro(103, 78, 3.0);
    pajaro(84, 82, 2.5);
    p.setPen(Qt::NoPen);

    // Colinas lejanas, medias y cercanas.
    QLinearGradient lejos(0, 135, 0, 175);
    lejos.setColorAt(0.0, QColor(0xb0, 0x6e, 0x94));
    lejos.setColorAt(1.0, QColor(0xd8, 0x90, 0x94));
    p.setBrush(lejos);
    // The hills go from far to near, each hiding the foot of the one behind. The sun's disc
    // reaches down to y = 160 while this crest is near 152 below it, so the sun appears to be
    // setting behind the hill.
    p.drawPath(colina(W, H, {{-5, 150}, {30, 138}, {70, 149}, {110, 141}, {150, 152}, {190, 139}, {230, 148}}));

    QLinearGradient medio(0, 150, 0, 200);
    medio.setColorAt(0.0, QColor(0x74, 0x44, 0x76));
    medio.setColorAt(1.0, QColor(0x8c, 0x58, 0x7c));
    p.setBrush(medio);
    p.drawPath(colina(W, H, {{-5, 168}, {40, 158}, {95, 170}, {150, 160}, {200, 171}, {230, 166}}));

    QLinearGradient cerca(0, 170, 0, H);
    cerca.setColorAt(0.0, QColor(0x3a, 0x22, 0x44));
    cerca.setColorAt(1.0, QColor(0x1a, 0x10, 0x22));
    p.setBrush(cerca);
    const QPainterPath suelo = colina(W, H, {{-5, 192}, {62, 181}, {130, 194}, {230, 186}});
    p.drawPath(suelo);

    // Borde iluminado de la colina cercana.
    p.setBrush(Qt::NoBrush);
    QPen luz(QColor(0xff, 0xb0, 0x70, 120), 1.2);
    p.setPen(luz);
    // The points repeat those of suelo and have to change with them. The pen strokes the closed
    // outline, but its sides and base lie outside the image, so only the crest is seen.
    p.drawPath(colina(W, H, {{-5, 192}, {62, 181}, {130, 194}, {230, 186}}).translated(0, 0.4));
    p.setPen(Qt::NoPen);

    // Gato sentado, de espaldas, mirando el sol.
    {
        const QColor sombra(0x16, 0x0c, 0x1a);
        p.setBrush(sombra);
        const double x = 64, base = 182.5;
        QPainterPath gato;
        gato.addEllipse(QRectF(x - 8, base - 17, 16, 19));     // cuerpo
        gato.addEllipse(QRectF(x - 6, base - 27, 12, 11.5));   // cabeza
        QPolygonF oi;
        oi << QPointF(x - 5.8, base - 22) << QPointF(x - 5.0, base - 31) << QPointF(x - 1.2, base - 25.5);
        QPolygonF od;
        od << QPointF(x + 5.8, base - 22) << QPointF(x + 5.0, base - 31) << QPointF(x + 1.2, base - 25.5);
        gato.addPolygon(oi);
        gato.addPolygon(od);
        // The body, head and ears overlap; with the default odd-even rule the overlaps would
        // become holes. The rule has to be set before simplified(), which merges the shapes into
        // one outline according to it.
        gato.setFillRule(Qt::WindingFill);
        p.drawPath(gato.simplified());
        QPainterPath cola;
        cola.moveTo(x + 6, base);
        cola.cubicTo(x + 16, base + 1, x + 19, base - 6, x + 15, base - 11);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(sombra, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(cola);
        p.setPen(Qt::NoPen);
        // Contraluz en el borde.
        p.setPen(QPen(QColor(0xff, 0xa8, 0x70, 90), 0.8));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, anticlockwise from the right. The arc goes from
        // there to just past the top of the head, the side facing the sun.
        p.drawArc(QRectF(x - 6, base - 27, 12, 11.5), 0 * 16, 100 * 16);
        p.setPen(Qt::NoPen);
    }

    // Hierba y flores en primer plano.
    auto tallo = [&](double x, double y, double alto, double curva, const QColor &c, double grosor) {
        QPainterPath t;
        t.moveTo(x, y);
        t.quadTo(x + curva * 0.3, y - alto * 0.6, x + curva, y - alto);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, grosor, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(t);
        p.setPen(Qt::NoPen);
        // The returned tip is where a flower's head goes. For the first flower, x = 170, alto = 40
        // and curva = -7 with its foot at y = 226 give (163, 186).
        return QPointF(x + curva, y - alto);
    };
    const QColor oscuro(0x14, 0x0a, 0x18);
    for (int i = 0; i < 70; ++i) {
        const double x = azar.bounded(double(W + 10)) - 5;
        const double alto = 6 + azar.bounded(16.0);
        tallo(x, H + 1, alto, azar.bounded(8.0) - 4, oscuro, 0.9);
    }
    auto flor = [&](const QPointF &c, double r, const QColor &color) {
        // Pétalos a contraluz: más claros en la punta.
        QRadialGradient g(QPointF(0, 0), r);
        // The gradient is centred on the origin because each petal is drawn after moving the
        // origin to c; the brush follows that transformation, so the dark part always lies at the
        // petal's base.
        g.setColorAt(0.0, color.darker(170));
        g.setColorAt(0.45, color.darker(115));
        g.setColorAt(1.0, color.lighter(112));
        p.setBrush(g);
        for (int k = 0; k < 7; ++k) {
            p.save();
            p.translate(c);
            // Seven petals 51.4 degrees apart. The term r * 10 turns flowers of different sizes
            // differently, 75 degrees for r = 7.5, so that they do not look stamped.
            p.rotate(k * 360.0 / 7 + r * 10);
            p.drawEllipse(QRectF(-r * 0.3, -r, r * 0.6, r));
            p.restore();
        }
        QRadialGradient centro(c, r * 0.32, c - QPointF(r * 0.1, r * 0.1));
        centro.setColorAt(0.0, QColor(0xf0, 0xb0, 0x40));
        centro.setColorAt(1.0, QColor(0x80, 0x48, 0x18));
        p.setBrush(centro);
        p.drawEllipse(c, r * 0.32, r * 0.32);
    };
    struct Flor { double x, alto, curva, r; QColor color; };
    const QColor rosa(0xf0, 0x86, 0xa6), blanca(0xf4, 0xe8, 0xf0), amarilla(0xf4, 0xc0, 0x48),
        lila(0xb8, 0x8a, 0xe0);
    const Flor flores[] = {
        {170, 40, -7, 7.5, rosa},    {184, 52, -2, 8.5, blanca},  {198, 44, 4, 7.5, amarilla},
        {211, 33, 6, 6.5, lila},     {190, 29, 1, 6.0, rosa},     {175, 24, -4, 5.5, lila},
        {204, 22, 2, 5.0, blanca},   {12, 30, -2, 6.0, amarilla}, {25, 40, 3, 7.0, rosa},
        {37, 24, 4, 5.0, blanca},
    };
    const QColor verde(0x3a, 0x30, 0x3a);
    for (const Flor &f : flores) {
        // Hojas.
        p.setBrush(verde.darker(120));
        for (int lado : {-1, 1}) {
            p.save();
            // The left leaf, lado = -1, starts 2 units above this height and the right one 2
            // below, so they do not leave the stalk at the same point.
            p.translate(f.x + f.curva * 0.1, H - f.alto * 0.3 + lado * 2);
            p.rotate(lado * 45);
            p.drawEllipse(QRectF(-1.6, -8, 3.2, 8));
            p.restore();
        }
        const QPointF cabeza = tallo(f.x, H + 1, f.alto, f.curva, verde, 1.5);
        QColor c = f.color;
        // The brightness is lowered to 0.9 because flor lightens the petal tips by 112 %: 0.9 *
        // 1.12 brings the tips back to about the listed colour.
        c = QColor::fromHsvF(c.hsvHueF(), c.hsvSaturationF(), c.valueF() * 0.9);
        flor(cabeza, f.r, c);
    }

    // Viñeteado.
    QRadialGradient vineta(QPointF(W / 2.0, H / 2.0), W * 0.78);
    // Fully clear up to 0.6 of the radius, about 104 pixels from the centre. The edges' midpoints
    // are barely touched, with alpha near 11, while the corners, 158 pixels away, reach about 85.
    vineta.setColorAt(0.6, QColor(0, 0, 0, 0));
    vineta.setColorAt(1.0, QColor(0x10, 0, 0x18, 110));
    p.setBrush(vineta);
    p.drawRect(img.rect());
    // The painter has to be finished before the pixels are changed directly below.
    p.end();

    // Grano fotográfico suave.
    QRandomGenerator grano(7);
    for (int y = 0; y < H; ++y) {
        QRgb *fila = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            // One value from -3 to 3 is added to all three channels, so the grain changes
            // brightness and not hue. The bounds keep 254 + 3 at 255 rather than spilling into the
            // neighbouring channel.
            const int n = grano.bounded(7) - 3;
            const QRgb c = fila[x];
            fila[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    return img;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing text on an image needs the application object, even though no window is shown. It
    // also removes Qt's own options from argc and argv, so the arguments are checked after it.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "Uso: dibujar <carpeta-resources>\n";
        return 2;
    }
    const QString destino = QString::fromLocal8Bit(argv[1]);
    bool bien = true;

    // With &= the call on the right is always made, so one failed file does not stop the others; a
    // single failure is enough for exit status 1.
    bien &= guardar(reloj(-1), destino + "/reloj1.bmp", "bmp");
    bien &= guardar(reloj(+1), destino + "/reloj2.bmp", "bmp");

    // The one arg(s) fills both %2 marks, so 16 gives iconos/16x16/sodoku.png.
    for (int s : {16, 24, 32})
        bien &= guardar(iconoPequeno(s), QString("%1/iconos/%2x%2/sodoku.png").arg(destino).arg(s), "png");
    for (int s : {48, 64, 128, 256})
        bien &= guardar(iconoGrande(s), QString("%1/iconos/%2x%2/sodoku.png").arg(destino).arg(s), "png");

    bien &= guardar(foto(), destino + "/foto.jpg", "jpg", 85);

    return bien ? 0 : 1;
}
