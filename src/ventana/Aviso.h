#pragma once

#include <QWidget>

// What the game tells a screen reader of its own accord: that the game was
// paused or resumed, what the correction marked, that a key did nothing, that
// a new board is there. It is a notification on the accessibility tree,
// never drawn: each message becomes its name and is shown to the screen
// reader, which speaks it whatever has the focus.
class TAviso : public QWidget
{
    Q_OBJECT

public:
    explicit TAviso(QWidget *parent);

    void Anunciar(const QString &texto);
};
