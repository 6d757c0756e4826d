#pragma once

#include <QDBusVirtualObject>
#include <QPointer>

// Qt 6.4's AT-SPI bridge answers every write to an editable text (set the
// contents, insert, delete, cut, paste) with success, whatever the control
// did with it. This stands on the accessibility bus in front of Qt's own
// handler of the accessible objects: the writes to a board cell it answers
// itself, with whether the cell took the text; every other message goes on
// to Qt's handler unchanged.
class TEscrituraAtSpi : public QDBusVirtualObject
{
    Q_OBJECT

public:
    // From now on, puts itself in front of Qt's handler as soon as Qt's
    // bridge has one on the bus: before any screen reader can write.
    static void Vigilar();
    // Does it now if Qt's handler is on the bus; nothing before that, once
    // done, or where there is no bus.
    static void Instalar();

    QString introspect(const QString &ruta) const override;
    bool handleMessage(const QDBusMessage &mensaje, const QDBusConnection &conexion) override;

private:
    explicit TEscrituraAtSpi(QDBusVirtualObject *deQt);

    QPointer<QDBusVirtualObject> DeQt;
};
