#pragma once

#include <QAccessibleWidget>

class TCasilla;

// A board cell as screen readers see it: its text can be read (nothing while
// the board is hidden), the caret followed, and it can be edited through the
// accessibility layer, but only as the keyboard could: a given cell refuses
// every change and an open one takes nothing but a single digit from 1 to 9.
class TAccesibleCasilla : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit TAccesibleCasilla(TCasilla *casilla);

    void *interface_cast(QAccessible::InterfaceType tipo) override;
    QString text(QAccessible::Text tipo) const override;
    void setText(QAccessible::Text tipo, const QString &texto) override;
    QAccessible::State state() const override;

    // Text
    void selection(int indice, int *inicio, int *fin) const override;
    int selectionCount() const override;
    void addSelection(int inicio, int fin) override;
    void removeSelection(int indice) override;
    void setSelection(int indice, int inicio, int fin) override;
    int cursorPosition() const override;
    void setCursorPosition(int posicion) override;
    QString text(int inicio, int fin) const override;
    int characterCount() const override;
    QRect characterRect(int posicion) const override;
    int offsetAtPoint(const QPoint &punto) const override;
    void scrollToSubstring(int inicio, int fin) override;
    QString attributes(int posicion, int *inicio, int *fin) const override;

    // Editable text
    void deleteText(int inicio, int fin) override;
    void insertText(int posicion, const QString &texto) override;
    void replaceText(int inicio, int fin, const QString &texto) override;

    // Replaces [inicio, fin) of the cell's text by texto, whole or not at
    // all, as a key press would: only where the cell takes entries, and only
    // when what results is nothing or one digit from 1 to 9. Returns whether
    // the cell now holds that text.
    bool Escribir(int inicio, int fin, const QString &texto);

    // The cell's interface behind one that Qt hands out (the one that gives
    // the places in pixels wraps it), or null where it is not a cell's.
    static TAccesibleCasilla *De(QAccessibleInterface *interfaz);

private:
    TCasilla *Casilla() const;
    QString Legible() const;
};
