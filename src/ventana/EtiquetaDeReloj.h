#pragma once

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRawFont>
#include <QSize>
#include <QString>

#include <array>

// The label of the game clock. Its text changes every second, and a label
// lays out and shapes each new text before it draws it: most of what the
// clock's repaint costs. This one does that once for the clock's shape (the
// text with every digit taken as a zero: "00 h : 00 m : 00 s"). It learns
// from the face the glyphs of the digits, their widths and how the face
// moves them beside each other and beside the letters around them (a pair
// such as "11" may stand closer), and from a label alike where that label
// starts such a text; then it draws each new time by putting the digits'
// glyphs in their places: what the label would draw, pixel for pixel. A
// face that joins digits into other glyphs or moves them by more than their
// neighbours gets the label's own drawing, as does a text of another shape.
class TEtiquetaDeReloj : public QLabel
{
public:
    explicit TEtiquetaDeReloj(QWidget *padre);

    // Whether the last repaint placed the glyphs itself.
    bool DibujoPropio() const { return UltimoPropio; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    // What the places were learnt for: a change in any of them makes them
    // to be learnt again.
    struct TClave
    {
        QString Forma;
        QSize Tamano;
        int Puntos = 0;
        qreal Proporcion = 0;
        bool operator==(const TClave &) const = default;
    };

    // A text's glyphs where the label would draw them.
    struct TColocacion
    {
        QList<quint32> Glifos;
        QList<QPointF> Lugares;
        qreal Ancho = 0;
    };

    TClave ClaveActual() const;
    bool Preparar();
    bool AprenderLetra(const QString &forma);
    bool AprenderOrigen();
    bool Colocar(const QString &texto, TColocacion &colocacion) const;
    void Dibujar(const TColocacion &colocacion);

    bool UltimoPropio = false;
    bool Sabida = false;
    bool Apta = false;
    TClave Clave;
    // The key of the last repaint that did not learn.
    TClave Vista;
    QRawFont Letra;
    // The glyph of each digit, 0 to 9.
    std::array<quint32, 10> Cifras{};
    // The width of each glyph of the digits and of the shape.
    QHash<quint32, qreal> Avances;
    // How much closer or farther than its width a letter puts the next,
    // for each pair of letters with a digit in it.
    QHash<quint32, qreal> Ajustes;
    // The glyphs of the shape, and the step from each to the next.
    QList<quint32> Glifos;
    QList<qreal> Pasos;
    // Where the label starts the text it was learnt from (the first
    // glyph's baseline), that text's width, and the pen it draws with.
    QPointF Origen;
    qreal AnchoDelOrigen = 0;
    QPen Pluma;
};
