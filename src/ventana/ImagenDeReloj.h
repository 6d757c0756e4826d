#pragma once

#include <QLabel>
#include <QPixmap>

// A frame of the clock picture: a label that shows its picture stretched to
// its own size, as a label with scaled contents does, and covers all of it.
// It is shown and hidden at every tick of the clock, so its repaint is kept
// to the picture alone: what lies behind it is not painted, nor the frame a
// label draws around its contents (it has none). Disabled, or given a frame
// or a picture with transparent parts, it paints as a label.
class TImagenDeReloj : public QLabel
{
public:
    explicit TImagenDeReloj(QWidget *padre);

    void PonerCuadro(const QPixmap &cuadro);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    // The picture at the size of the contents in device pixels.
    QPixmap Escalada;
};
