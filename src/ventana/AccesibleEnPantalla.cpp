#include "ventana/AccesibleEnPantalla.h"

#include "plataforma/GeometriaNativa.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
namespace
{
QPoint Redondeado(const QPointF &punto)
{
    return {int(std::lround(punto.x())), int(std::lround(punto.y()))};
}

// The window's place in the screen's pixels: the X server's, or else its
// place in Qt's units scaled about its screen's top left corner, which
// stands at the same place in pixels and in Qt's units.
QRect VentanaEnPixeles(const QWidget *ventana)
{
    if (const auto nativa = GeometriaNativa::DeVentana(ventana->windowHandle()))
        return *nativa;
    const qreal factor = ventana->devicePixelRatioF();
    const QPointF origen = ventana->screen() ? QPointF(ventana->screen()->geometry().topLeft()) : QPointF();
    const QPoint arriba = Redondeado((QPointF(ventana->mapToGlobal(QPoint())) - origen) * factor + origen);
    return {arriba, QSize(qRound(ventana->width() * factor), qRound(ventana->height() * factor))};
}
}
#endif

TAccesibleEnPantalla::TAccesibleEnPantalla(QAccessibleInterface *interno, std::optional<QAccessible::Role> rol)
    : Interno(interno), IdInterno(QAccessible::uniqueId(interno)), Rol(rol)
{
}

// The cache may have deleted the other one first, as it does when it empties
// at exit: by its id, never by the pointer.
TAccesibleEnPantalla::~TAccesibleEnPantalla()
{
    QAccessible::deleteAccessibleInterface(IdInterno);
}

// Inside the window Qt draws each control at its place in Qt's units times
// the window's scale, from the window's corner.
QRect TAccesibleEnPantalla::EnPixeles(const QWidget *control, const QRect &logico)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // There Qt's own bridge turns Qt's units into the screen's pixels.
    Q_UNUSED(control);
    return logico;
#else
    if (logico.isNull() || control == nullptr)
        return logico;
    const QWidget *ventana = control->window();
    const QRect nativa = VentanaEnPixeles(ventana);
    const QPoint esquina = ventana->mapToGlobal(QPoint());
    if (logico == QRect(esquina, ventana->size()))
        return nativa;
    const qreal factor = ventana->devicePixelRatioF();
    const QPointF desde = QPointF(logico.topLeft() - esquina);
    // Both corners rounded, so that neighbouring controls keep touching.
    const QPoint arriba = nativa.topLeft() + Redondeado(desde * factor);
    const QPoint abajo = nativa.topLeft() + Redondeado((desde + QPointF(logico.width(), logico.height())) * factor);
    return {arriba, QSize(abajo.x() - arriba.x(), abajo.y() - arriba.y())};
#endif
}

const QWidget *TAccesibleEnPantalla::Control() const
{
    return qobject_cast<const QWidget *>(Interno->object());
}

bool TAccesibleEnPantalla::isValid() const { return Interno->isValid(); }
QObject *TAccesibleEnPantalla::object() const { return Interno->object(); }
QWindow *TAccesibleEnPantalla::window() const { return Interno->window(); }

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
TAccesibleEnPantalla::relations(QAccessible::Relation tipo) const
{
    auto relaciones = Interno->relations(tipo);
    const QAccessibleInterface *grupo = Interno->parent();
    relaciones.removeIf([grupo](const auto &relacion) {
        return relacion.second == QAccessible::Label && grupo != nullptr && relacion.first != nullptr
               && relacion.first->object() == grupo->object();
    });
    return relaciones;
}

QAccessibleInterface *TAccesibleEnPantalla::focusChild() const { return Interno->focusChild(); }

// The children that come later lie above the earlier ones: the topmost one
// under the point is the one a player sees there.
QAccessibleInterface *TAccesibleEnPantalla::childAt(int x, int y) const
{
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface *hijo = child(i);
        if (hijo != nullptr && hijo->isValid() && !hijo->state().invisible && hijo->rect().contains(x, y))
            return hijo;
    }
    return nullptr;
}

QAccessibleInterface *TAccesibleEnPantalla::parent() const { return Interno->parent(); }
QAccessibleInterface *TAccesibleEnPantalla::child(int indice) const { return Interno->child(indice); }
int TAccesibleEnPantalla::childCount() const { return Interno->childCount(); }

int TAccesibleEnPantalla::indexOfChild(const QAccessibleInterface *hijo) const
{
    return Interno->indexOfChild(hijo);
}

QString TAccesibleEnPantalla::text(QAccessible::Text tipo) const { return Interno->text(tipo); }
void TAccesibleEnPantalla::setText(QAccessible::Text tipo, const QString &texto) { Interno->setText(tipo, texto); }

QRect TAccesibleEnPantalla::rect() const
{
    return EnPixeles(Control(), Interno->rect());
}

QAccessible::Role TAccesibleEnPantalla::role() const { return Rol.value_or(Interno->role()); }
QAccessible::State TAccesibleEnPantalla::state() const { return Interno->state(); }
QColor TAccesibleEnPantalla::foregroundColor() const { return Interno->foregroundColor(); }
QColor TAccesibleEnPantalla::backgroundColor() const { return Interno->backgroundColor(); }

void *TAccesibleEnPantalla::interface_cast(QAccessible::InterfaceType tipo)
{
    if (tipo == QAccessible::ImageInterface)
        return Interno->imageInterface() ? static_cast<QAccessibleImageInterface *>(this) : nullptr;
    return Interno->interface_cast(tipo);
}

void TAccesibleEnPantalla::virtual_hook(int id, void *datos) { Interno->virtual_hook(id, datos); }

QString TAccesibleEnPantalla::imageDescription() const { return Interno->imageInterface()->imageDescription(); }

QSize TAccesibleEnPantalla::imageSize() const
{
    return EnPixeles(Control(), QRect(QPoint(), Interno->imageInterface()->imageSize())).size();
}

QPoint TAccesibleEnPantalla::imagePosition() const
{
    const QAccessibleImageInterface *imagen = Interno->imageInterface();
    return EnPixeles(Control(), QRect(imagen->imagePosition(), imagen->imageSize())).topLeft();
}
