#pragma once

#include <QAccessibleInterface>

#include <optional>

class QWidget;

// A control's accessibility interface with its places in the screen's own
// pixels. Qt's AT-SPI bridge (Linux) hands the rectangles of the interfaces
// on as they are, in Qt's device-independent units (the Windows bridge turns
// them into pixels itself): where Qt scales the window (1.25 at 120 dpi, 2 at
// 192) a magnifier or a screen reader's mouse review would look beside the
// control. This interface answers for another one, every question passed on
// but these: the extents and the image's place, given in pixels; the hit
// test, which takes a point in pixels and finds the topmost child under it,
// so that a cell is found over the board panel it stands on; the relations,
// where a control is not said to be labelled by the group it stands in (a
// level by "Nivel"), which a screen reader speaks as the focus enters it and
// would speak again with each level; and the role, where one is given.
class TAccesibleEnPantalla : public QAccessibleInterface, public QAccessibleImageInterface
{
public:
    // interno: the interface answered for. Qt's cache keeps it under an id
    // of its own (it is registered there if it is not yet), and it is
    // deleted through the cache with this one. rol: the role to give in
    // place of its own, if any.
    explicit TAccesibleEnPantalla(QAccessibleInterface *interno, std::optional<QAccessible::Role> rol = {});
    ~TAccesibleEnPantalla() override;

    // The interface answered for.
    QAccessibleInterface *Envuelta() const { return Interno; }

    // A rectangle of the control's window, in Qt's global units, in the
    // screen's pixels.
    static QRect EnPixeles(const QWidget *control, const QRect &logico);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation tipo = QAccessible::AllRelations) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int indice) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *hijo) const override;
    QString text(QAccessible::Text tipo) const override;
    void setText(QAccessible::Text tipo, const QString &texto) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void *interface_cast(QAccessible::InterfaceType tipo) override;
    void virtual_hook(int id, void *datos) override;

    // Image
    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    const QWidget *Control() const;

    QAccessibleInterface *Interno;
    QAccessible::Id IdInterno;
    std::optional<QAccessible::Role> Rol;
};
