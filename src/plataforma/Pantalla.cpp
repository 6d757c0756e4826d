#include "plataforma/Pantalla.h"

#include "plataforma/AvisoDeMarco.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>
#include <utility>

namespace
{
// A window's frame as the window system has it now. QWidget keeps the
// frame's widths from its last move or resize, and a window manager may
// change them without either; the window itself asks the window system.
QRect MarcoDe(const QWidget *ventana)
{
    const QWindow *nativa = ventana->windowHandle();
    if (!nativa || !ventana->testAttribute(Qt::WA_WState_Created))
        return ventana->frameGeometry();
    return ventana->geometry().marginsAdded(nativa->frameMargins());
}

// One axis of Pantalla::Dentro: the start of a span of `largo` that begins at
// `inicio`, moved into [desde, desde + disponible) where it fits, and to
// `desde` where it does not.
int DentroDelTramo(int inicio, int largo, int desde, int disponible)
{
    const int fin = desde + disponible;
    if (inicio + largo > fin)
        inicio = fin - largo;
    return qMax(inicio, desde);
}

// Where a window's frame belongs, worked out from the window as it is; none
// when there is no screen to put it on.
using TLugar = std::function<std::optional<QPoint>(const QWidget *)>;

// Puts one window where it belongs: when the program shows it and whenever
// its frame changes size, which it does when the window manager frames it
// (seen as a move or a resize of the window, or told by TAvisoDeMarco). A
// move that keeps the frame's size, such as a drag by the player, is left
// alone, and so is a window coming back from minimised, which the player may
// have put partly off the screen. Placed before the window system has the
// window, the place is that of the frame to come, and the window manager
// moves the window inside its new frame: that move brings the frame's real
// size to be placed again. Each showing is followed by one more placing at
// the first painting after it: by then the window system has put the window
// where it stays and its frame is known, also where the frame came without
// a move of the window (a window manager that keeps the window in place,
// Qt's offscreen platform).
class TGuardaDeLugar : public QObject
{
public:
    TGuardaDeLugar(QWidget *ventana, TLugar lugar) : QObject(ventana), Ventana(ventana), Lugar(std::move(lugar))
    {
        ventana->installEventFilter(this);
        new TAvisoDeMarco(ventana, [this] {
            if (MarcoCambiado())
                Ajustar();
        });
        Ajustar();
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != Ventana)
            return false;
        const QEvent::Type tipo = evento->type();
        // The window system's own showing brings back a minimised window.
        const bool mostrada = tipo == QEvent::Show && !evento->spontaneous();
        if (mostrada)
            PorPintar = true;
        const bool pintada = tipo == QEvent::Paint && std::exchange(PorPintar, false);
        const bool marcoNuevo = (tipo == QEvent::Move || tipo == QEvent::Resize) && MarcoCambiado();
        if (mostrada || pintada || marcoNuevo)
            Ajustar();
        return false;
    }

private:
    // Whether the frame has another size than at the last placing: a drag
    // by the player keeps it, a window manager's frame does not.
    bool MarcoCambiado() const { return MarcoDe(Ventana).size() != Marco; }

    void Ajustar()
    {
        const QRect marco = MarcoDe(Ventana);
        Marco = marco.size();
        const std::optional<QPoint> destino = Lugar(Ventana);
        if (destino && *destino != marco.topLeft())
            Ventana->move(Ventana->pos() + *destino - marco.topLeft());
    }

    QWidget *Ventana;
    TLugar Lugar;
    QSize Marco;
    bool PorPintar = false;
};

std::optional<QPoint> EnSuPantalla(const QWidget *ventana)
{
    const QScreen *pantalla = ventana->screen();
    if (!pantalla)
        return std::nullopt;
    return Pantalla::Dentro(MarcoDe(ventana), pantalla->availableGeometry());
}

// The window a dialog belongs to is the one its parent stands in, on the
// screen the window system says that window is on. The dialog is centred
// over that window, or over the available area of its screen.
std::optional<QPoint> CentradoDelDialogo(const QWidget *dialogo, bool sobreElPropietario)
{
    const QWidget *padre = dialogo->parentWidget();
    const QWidget *propietario = padre ? padre->window() : nullptr;
    const QScreen *pantalla = propietario ? propietario->screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return std::nullopt;
    const QRect disponible = pantalla->availableGeometry();
    const QRect sobre = propietario && sobreElPropietario ? MarcoDe(propietario) : disponible;
    return Pantalla::Centrado(MarcoDe(dialogo).size(), sobre, disponible);
}
}

QPoint Pantalla::Dentro(const QRect &marco, const QRect &disponible)
{
    return {DentroDelTramo(marco.x(), marco.width(), disponible.x(), disponible.width()),
            DentroDelTramo(marco.y(), marco.height(), disponible.y(), disponible.height())};
}

QPoint Pantalla::Centrado(const QSize &tamano, const QRect &sobre, const QRect &disponible)
{
    QRect marco(QPoint(), tamano);
    marco.moveCenter(sobre.center());
    return Dentro(marco, disponible);
}

void Pantalla::MantenerEnPantalla(QWidget *ventana)
{
    new TGuardaDeLugar(ventana, EnSuPantalla);
}

void Pantalla::CentrarSobrePropietario(QWidget *dialogo)
{
    new TGuardaDeLugar(dialogo, [](const QWidget *d) { return CentradoDelDialogo(d, true); });
}

void Pantalla::CentrarEnLaPantallaDelPropietario(QWidget *dialogo)
{
    new TGuardaDeLugar(dialogo, [](const QWidget *d) { return CentradoDelDialogo(d, false); });
}
