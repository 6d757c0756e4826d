#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtMessageHandler>

// Guards the creation of the application object. Where no window system can
// be reached (no display at all, a display where no server listens, a
// malformed display name, a Wayland socket where no compositor listens) Qt
// prints its warnings and its list of plugins and aborts, leaving a core dump
// behind. While a TVigiaDeArranque lives, Qt's messages are held back, and
// that abort becomes one plain sentence and the exit code 1; when the window
// system starts, the held messages other than the platform's own go out as
// usual.
class TVigiaDeArranque
{
public:
    TVigiaDeArranque();
    ~TVigiaDeArranque();
    TVigiaDeArranque(const TVigiaDeArranque &) = delete;
    TVigiaDeArranque &operator=(const TVigiaDeArranque &) = delete;

    // The sentence for a window system that did not start, from the display
    // variables as they were (empty when unset) and Qt's last platform
    // message.
    static QString Motivo(const QString &display, const QString &wayland, const QString &plataforma,
                          const QString &aviso);

private:
    static void Atender(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensaje);

    struct TAviso
    {
        QtMsgType Tipo;
        QByteArray Categoria;
        QString Texto;
    };

    static inline QtMessageHandler Anterior = nullptr;
    static inline QString UltimoAviso;
    static inline QList<TAviso> Retenidos;
};
