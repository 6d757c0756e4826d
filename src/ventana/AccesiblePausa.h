#pragma once

#include <QAccessibleWidget>

class TPanelPausa;

// What screen readers see of the pause panel: a button named "Pausa" that can
// be pressed through the accessibility layer like any other button, and whose
// description says whether the game is paused.
class TAccesiblePausa : public QAccessibleWidget
{
public:
    explicit TAccesiblePausa(TPanelPausa *panel);

    QStringList actionNames() const override;
    void doAction(const QString &accion) override;
};
