#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

// Tells when the window manager of an X11 desktop changes the frame it puts
// around a window. Qt learns the new frame size on its own, but sends no
// event for it: a window placed by its frame before the frame came stays
// where the old size put it. The call comes queued, once Qt has taken the
// change in. Off X11 nothing is ever called.
class TAvisoDeMarco : public QObject, public QAbstractNativeEventFilter
{
public:
    TAvisoDeMarco(QWidget *ventana, std::function<void()> aviso);
    ~TAvisoDeMarco() override;

    bool nativeEventFilter(const QByteArray &tipo, void *mensaje, qintptr *resultado) override;

private:
    quint32 AtomoDeExtensiones();

    QWidget *Ventana;
    std::function<void()> Aviso;
    // The request for the atom, until its answer is read.
    std::optional<unsigned int> PedidoDeAtomo;
    quint32 Atomo = 0;
};
