#pragma once

#include <QAccessible>

// While the window redraws many cells at once (a new board, the correction,
// the solution), the accessibility events of the texts and carets of the
// cells without the focus are not sent. A screen reader reads a text when it
// needs it and says nothing of cells away from the focus, but it has to go
// through every event: dozens of cells, several events each, make it drop
// what comes after them as a flood, the news of what the move did among
// them. The other events (names, descriptions, states), which a screen
// reader keeps, and every event of the focused control go out as ever.
class TRedibujoCallado
{
public:
    TRedibujoCallado();
    ~TRedibujoCallado();
    TRedibujoCallado(const TRedibujoCallado &) = delete;
    TRedibujoCallado &operator=(const TRedibujoCallado &) = delete;

private:
    static void Atender(QAccessibleEvent *evento);

    // The handler installed before the first one of these, if any.
    static QAccessible::UpdateHandler Anterior;
    QAccessible::UpdateHandler AntesDeEste;
};
