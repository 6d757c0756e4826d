#include "ventana/EscrituraAtSpi.h"

#include "ventana/AccesibleCasilla.h"

#include <QAccessible>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QTimer>

#include <optional>

namespace
{
// Where Qt's bridge puts the accessible objects, each at this path followed
// by "/" and its accessible id, on its connection to the accessibility bus.
const QString RutaDeObjetos = QStringLiteral("/org/a11y/atspi/accessible");
const QString ConexionDeQt = QStringLiteral("a11y");
const QString TextoEditable = QStringLiteral("org.a11y.atspi.EditableText");

// The board cell at a path of the bus, if that is what stands there.
TAccesibleCasilla *CasillaEn(const QString &ruta)
{
    if (!ruta.startsWith(RutaDeObjetos + QLatin1Char('/')))
        return nullptr;
    bool numero = false;
    const QAccessible::Id id = ruta.mid(RutaDeObjetos.size() + 1).toUInt(&numero);
    if (!numero)
        return nullptr;
    QAccessibleInterface *objeto = QAccessible::accessibleInterface(id);
    return objeto && objeto->isValid() ? TAccesibleCasilla::De(objeto) : nullptr;
}

int Entero(const QDBusMessage &mensaje, int i)
{
    return mensaje.arguments().value(i).toInt();
}

// An end offset, where -1 stands for the end of the text.
int Fin(const QDBusMessage &mensaje, int i, int largo)
{
    const int fin = Entero(mensaje, i);
    return fin < 0 ? largo : fin;
}

QString Texto(const QDBusMessage &mensaje, int i)
{
    return mensaje.arguments().value(i).toString();
}

// A write of the editable-text interface to a cell, done; its answer, or
// none for a method that writes nothing (copying).
std::optional<bool> Escribir(TAccesibleCasilla &casilla, const QDBusMessage &mensaje)
{
    const QString metodo = mensaje.member();
    const int largo = casilla.characterCount();
    if (metodo == QLatin1String("SetTextContents"))
        return casilla.Escribir(0, largo, Texto(mensaje, 0));
    if (metodo == QLatin1String("InsertText")) {
        // The length counts the characters of the text to insert.
        const int cuantos = Entero(mensaje, 2);
        const QString texto = Texto(mensaje, 1);
        return casilla.Escribir(Entero(mensaje, 0), Entero(mensaje, 0),
                                cuantos >= 0 && cuantos < texto.size() ? texto.left(cuantos) : texto);
    }
    if (metodo == QLatin1String("DeleteText"))
        return casilla.Escribir(Entero(mensaje, 0), Fin(mensaje, 1, largo), QString());
    if (metodo == QLatin1String("CutText")) {
        const int inicio = Entero(mensaje, 0);
        const int fin = Fin(mensaje, 1, largo);
        const QString cortado = casilla.text(inicio, fin);
        const bool hecho = casilla.Escribir(inicio, fin, QString());
        if (hecho)
            QGuiApplication::clipboard()->setText(cortado);
        return hecho;
    }
    if (metodo == QLatin1String("PasteText"))
        return casilla.Escribir(Entero(mensaje, 0), Entero(mensaje, 0), QGuiApplication::clipboard()->text());
    return std::nullopt;
}

// Qt's bridge tells its observers as it comes on, and puts its handler on
// the bus right after: the handler is there by the next turn of the event
// loop, before any message from a screen reader, which learns of the game
// only once the bridge has registered it.
class TVigiaDelPuente : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool activa) override
    {
        if (activa)
            QTimer::singleShot(0, qApp, &TEscrituraAtSpi::Instalar);
    }
};
}

void TEscrituraAtSpi::Vigilar()
{
    // Never destroyed: Qt may tell its observers as the program ends.
    static TVigiaDelPuente *const vigia = [] {
        auto *nuevo = new TVigiaDelPuente;
        QAccessible::installActivationObserver(nuevo);
        return nuevo;
    }();
    Q_UNUSED(vigia);
    QTimer::singleShot(0, qApp, &TEscrituraAtSpi::Instalar);
}

TEscrituraAtSpi::TEscrituraAtSpi(QDBusVirtualObject *deQt) : QDBusVirtualObject(deQt), DeQt(deQt) {}

void TEscrituraAtSpi::Instalar()
{
    QDBusConnection conexion(ConexionDeQt);
    if (!conexion.isConnected())
        return;
    auto *registrado = qobject_cast<QDBusVirtualObject *>(conexion.objectRegisteredAt(RutaDeObjetos));
    if (!registrado || qobject_cast<TEscrituraAtSpi *>(registrado))
        return;
    // Owned by Qt's handler, it goes with it.
    auto *escritura = new TEscrituraAtSpi(registrado);
    conexion.unregisterObject(RutaDeObjetos);
    if (!conexion.registerVirtualObject(RutaDeObjetos, escritura, QDBusConnection::SubPath)) {
        conexion.registerVirtualObject(RutaDeObjetos, registrado, QDBusConnection::SubPath);
        delete escritura;
    }
}

QString TEscrituraAtSpi::introspect(const QString &ruta) const
{
    return DeQt ? DeQt->introspect(ruta) : QString();
}

bool TEscrituraAtSpi::handleMessage(const QDBusMessage &mensaje, const QDBusConnection &conexion)
{
    if (mensaje.interface() == TextoEditable) {
        if (TAccesibleCasilla *casilla = CasillaEn(mensaje.path())) {
            if (const std::optional<bool> hecho = Escribir(*casilla, mensaje)) {
                conexion.send(mensaje.createReply(*hecho));
                return true;
            }
        }
    }
    return DeQt && DeQt->handleMessage(mensaje, conexion);
}
