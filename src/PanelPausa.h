#pragma once

#include <QFrame>

// The raised panel that holds the clock picture and works as the pause
// button: a click of the left button on it or on the pictures inside it is
// one press. The pictures let the mouse through to the panel, so the panel's
// hint shows over them however often they change.
class TPanelPausa : public QFrame
{
    Q_OBJECT

public:
    explicit TPanelPausa(QWidget *parent);

    // A press from elsewhere than the mouse, such as the accessibility layer.
    void Pulsar() { emit Pulsado(); }

signals:
    void Pulsado();

protected:
    void childEvent(QChildEvent *evento) override;
    void mousePressEvent(QMouseEvent *raton) override;
    void mouseReleaseEvent(QMouseEvent *raton) override;
};
