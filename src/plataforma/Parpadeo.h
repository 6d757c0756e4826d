#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;

// The text cursor of the focused cell blinks while the player plays and
// stops, shown steadily, after the desktop's blink timeout without a key or
// a click, as GNOME's own programs do: an open game left alone then wakes
// only for its clock. The next key or click sets it blinking again. The
// timeout is GNOME's cursor-blink-timeout on a GNOME desktop, 10 s
// elsewhere. Installed on the application, it watches every window's input;
// the caret stays where it was, for the eye and for a screen reader.
class TParpadeo : public QObject
{
    Q_OBJECT

public:
    static constexpr int PlazoPorOmision = 10000;

    // Installs one keeper on the running application, once.
    static void Instalar();

    explicit TParpadeo(int plazo, QObject *parent = nullptr);

    // The keeper installed on the application; null before Instalar.
    static TParpadeo *Instalado();

public slots:
    // The timeout passed without input: the cursor stops blinking.
    void PlazoCumplido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Despertar();
    void PonerPlazo(int plazo);

    QTimer *Plazo;
    QElapsedTimer DesdeLaUltimaEntrada;
    // The desktop's blink period, given back when the cursor blinks again.
    int Periodo = 0;
    bool Quieto = false;
};
