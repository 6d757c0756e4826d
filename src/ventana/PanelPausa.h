#pragma once

#include <QFrame>

// The raised panel that holds the clock picture and works as the pause
// button: a click of the left button on it or on the pictures inside it is
// one press, and so is a double or triple click, as on a button. The
// pictures let the mouse through to the panel, so the panel's hint shows over
// them however often they change. It takes no focus from the mouse or Tab;
// the window gives it the focus for the pause, and while it holds it Return,
// Enter and Space press it and Tab keeps it there.
class TPanelPausa : public QFrame
{
    Q_OBJECT

public:
    explicit TPanelPausa(QWidget *parent);

    // A press from elsewhere than the mouse, such as the accessibility layer.
    void Pulsar() { emit Pulsado(); }

    // Can hold the focus while the pause lasts, or gives it up as it ends.
    void RetenerFoco(bool retener);

signals:
    void Pulsado();

protected:
    void childEvent(QChildEvent *evento) override;
    void mousePressEvent(QMouseEvent *raton) override;
    void mouseDoubleClickEvent(QMouseEvent *raton) override;
    void mouseReleaseEvent(QMouseEvent *raton) override;
    void keyPressEvent(QKeyEvent *tecla) override;
    bool focusNextPrevChild(bool siguiente) override;
    void paintEvent(QPaintEvent *pintura) override;

private:
    bool Apretado(QMouseEvent *raton);

    // The time of the last press of the left button, and whether the press
    // now down starts a click of its own.
    ulong UltimaPulsacion = 0;
    bool HayPulsacion = false;
    bool ClicNuevo = false;
};
