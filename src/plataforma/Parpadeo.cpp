#include "plataforma/Parpadeo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLibrary>
#include <QStyleHints>
#include <QTimer>
#include <QtGlobal>

#include <optional>

namespace
{
bool EnGnome()
{
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
}

// GNOME's cursor-blink-timeout, in milliseconds, read through GIO, which is
// loaded only for this, on a GNOME desktop, once the game is up. The schema
// is looked up first, since GSettings ends the program on a schema it does
// not have.
std::optional<int> PlazoDeGnome()
{
    QLibrary gio(QStringLiteral("gio-2.0"), 0);
    using TFuente = void *(*)();
    using TBuscar = void *(*)(void *, const char *, int);
    using TTieneClave = int (*)(void *, const char *);
    using TNuevo = void *(*)(void *, void *, const char *);
    using TEntero = int (*)(void *, const char *);
    using TSoltar = void (*)(void *);
    const auto fuente = reinterpret_cast<TFuente>(gio.resolve("g_settings_schema_source_get_default"));
    const auto buscar = reinterpret_cast<TBuscar>(gio.resolve("g_settings_schema_source_lookup"));
    const auto tieneClave = reinterpret_cast<TTieneClave>(gio.resolve("g_settings_schema_has_key"));
    const auto nuevo = reinterpret_cast<TNuevo>(gio.resolve("g_settings_new_full"));
    const auto entero = reinterpret_cast<TEntero>(gio.resolve("g_settings_get_int"));
    const auto soltarEsquema = reinterpret_cast<TSoltar>(gio.resolve("g_settings_schema_unref"));
    const auto soltar = reinterpret_cast<TSoltar>(gio.resolve("g_object_unref"));
    if (!fuente || !buscar || !tieneClave || !nuevo || !entero || !soltarEsquema || !soltar || !fuente())
        return std::nullopt;
    void *esquema = buscar(fuente(), "org.gnome.desktop.interface", 1);
    if (!esquema)
        return std::nullopt;
    std::optional<int> plazo;
    if (tieneClave(esquema, "cursor-blink-timeout")) {
        void *ajustes = nuevo(esquema, nullptr, nullptr);
        const int segundos = entero(ajustes, "cursor-blink-timeout");
        if (segundos > 0)
            plazo = segundos * 1000;
        soltar(ajustes);
    }
    soltarEsquema(esquema);
    return plazo;
}

TParpadeo *Unico = nullptr;
}

void TParpadeo::Instalar()
{
    if (Unico)
        return;
    Unico = new TParpadeo(PlazoPorOmision, qApp);
    qApp->installEventFilter(Unico);
    // GNOME's own timeout is read off the start-up's path.
    if (!EnGnome())
        return;
    QTimer::singleShot(1000, Unico, [] {
        if (const std::optional<int> plazo = PlazoDeGnome())
            Unico->PonerPlazo(*plazo);
    });
}

TParpadeo *TParpadeo::Instalado()
{
    return Unico;
}

TParpadeo::TParpadeo(int plazo, QObject *parent) : QObject(parent), Plazo(new QTimer(this))
{
    setObjectName(QStringLiteral("Parpadeo"));
    Plazo->setObjectName(QStringLiteral("PlazoDeParpadeo"));
    Plazo->setSingleShot(true);
    Plazo->setInterval(plazo);
    connect(Plazo, &QTimer::timeout, this, &TParpadeo::PlazoCumplido);
    DesdeLaUltimaEntrada.start();
    Plazo->start();
}

// A new timeout counts from the last input: one already passed stops the
// cursor at once.
void TParpadeo::PonerPlazo(int plazo)
{
    Plazo->setInterval(plazo);
    if (Quieto)
        return;
    const qint64 queda = plazo - DesdeLaUltimaEntrada.elapsed();
    if (queda <= 0)
        PlazoCumplido();
    else
        Plazo->start(int(queda));
}

// With a flash time of 0 Qt's line edits stop their blink timers and show
// the cursor.
void TParpadeo::PlazoCumplido()
{
    Plazo->stop();
    if (Quieto)
        return;
    QStyleHints *pistas = QGuiApplication::styleHints();
    Periodo = pistas->cursorFlashTime();
    Quieto = true;
    if (Periodo != 0)
        pistas->setCursorFlashTime(0);
}

void TParpadeo::Despertar()
{
    DesdeLaUltimaEntrada.restart();
    Plazo->start(Plazo->interval());
    if (!Quieto)
        return;
    Quieto = false;
    if (Periodo != 0)
        QGuiApplication::styleHints()->setCursorFlashTime(Periodo);
}

bool TParpadeo::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::InputMethod:
        // Every window's event reaches the filter twice, through its
        // QWindow and its widget: only the widget's counts.
        if (objeto->isWidgetType())
            Despertar();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}
