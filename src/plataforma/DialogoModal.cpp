#include "plataforma/DialogoModal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace
{
// How long a compositor may take to hand the dialog the keyboard it was
// asked for before the dialog is shown afresh.
constexpr int EsperaDeActivacion = 400;

// Keeps a modal dialog with the window it belongs to while it is open. Qt's
// modality refuses that window the player's input, but not everything a
// window system does to it: a Wayland compositor closes it through Qt's own
// close (which modality lets pass), and gives it the keyboard, and may raise
// it over the dialog, when the player clicks it. Under X, Qt hands such a
// window's focus to the dialog itself.
// Under Wayland a compositor that draws title bars itself (KWin, sway)
// draws one on every window that Qt shows with a frame, with the buttons the
// compositor likes: KWin's has a minimise button, which a dialog has no use
// for. A window shown frameless asks for no title bar of the compositor, and
// gets none, as it never does from mutter or weston; given its frame back at
// once, before the compositor has a picture of it, the dialog gets the
// program's own title bar, with only the close box its flags ask for.
void Mostrar(QDialog *dialogo)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        dialogo->show();
        return;
    }
    dialogo->winId();
    QWindow *ventana = dialogo->windowHandle();
    const Qt::WindowFlags banderas = ventana->flags();
    ventana->setFlags(banderas | Qt::FramelessWindowHint);
    dialogo->show();
    ventana->setFlags(banderas);
}

class TGuardaDeModal : public QObject
{
public:
    TGuardaDeModal(QDialog *dialogo, QWidget *propietario)
        : Dialogo(dialogo), Propietario(propietario)
    {
        if (propietario)
            propietario->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &TGuardaDeModal::FocoCambiado);
        Reintento.setSingleShot(true);
        Reintento.setInterval(EsperaDeActivacion);
        connect(&Reintento, &QTimer::timeout, this, &TGuardaDeModal::MostrarDeNuevo);
    }

    ~TGuardaDeModal() override
    {
        if (Propietario)
            Propietario->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == Propietario && evento->type() == QEvent::Close && Dialogo && Dialogo->isVisible()) {
            evento->ignore();
            return true;
        }
        return false;
    }

private:
    bool TieneElTeclado() const
    {
        const QWindow *suya = Dialogo ? Dialogo->windowHandle() : nullptr;
        return suya && QGuiApplication::focusWindow() == suya;
    }

    // The window it belongs to took the keyboard: the dialog asks for it
    // back. KWin grants that; sway as it comes only marks the dialog urgent,
    // and mutter turns down the request Qt makes from the click. Where the
    // compositor has no way to ask, Qt hands the dialog the keyboard within
    // the program alone; weston, which has none, leaves the keyboard with
    // the dialog at such a click anyway.
    void FocoCambiado(QWindow *ventana)
    {
        if (!Dialogo || !Dialogo->isVisible() || TieneElTeclado()) {
            Reintento.stop();
            return;
        }
        if (!Propietario || ventana != Propietario->windowHandle())
            return;
        Dialogo->activateWindow();
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            Reintento.start();
    }

    // Every compositor gives the keyboard to a window that appears, on top:
    // hidden and shown again, the dialog is that window. Its event loop
    // runs until it is finished, not until it is hidden.
    void MostrarDeNuevo()
    {
        if (!Dialogo || !Dialogo->isVisible() || TieneElTeclado() || !Propietario
            || QGuiApplication::focusWindow() != Propietario->windowHandle())
            return;
        Dialogo->hide();
        Mostrar(Dialogo);
    }

    QPointer<QDialog> Dialogo;
    QPointer<QWidget> Propietario;
    QTimer Reintento;
};
}

QWidget *DialogoModal::Propietario()
{
    if (QWidget *activa = QApplication::activeWindow())
        return activa;
    QWidget *unica = nullptr;
    for (QWidget *ventana : QApplication::topLevelWidgets()) {
        if (!ventana->isVisible() || ventana->windowType() != Qt::Window)
            continue;
        if (unica)
            return nullptr;
        unica = ventana;
    }
    return unica;
}

int DialogoModal::Ejecutar(QDialog *dialogo)
{
    QWidget *padre = dialogo->parentWidget();
    QPointer<QWidget> propietario = padre ? padre->window() : nullptr;
    dialogo->setWindowModality(Qt::ApplicationModal);
    dialogo->setResult(0);
    const QPointer<QDialog> vivo(dialogo);
    {
        TGuardaDeModal guarda(dialogo, propietario);
        QEventLoop bucle;
        QObject::connect(dialogo, &QDialog::finished, &bucle, &QEventLoop::quit);
        QObject::connect(dialogo, &QObject::destroyed, &bucle, &QEventLoop::quit);
        Mostrar(dialogo);
        bucle.exec(QEventLoop::DialogExec);
    }
    // Not every window system hands the keyboard back by itself.
    if (propietario)
        propietario->activateWindow();
    // A dialog destroyed while it ran was answered nothing.
    return vivo ? vivo->result() : 0;
}
