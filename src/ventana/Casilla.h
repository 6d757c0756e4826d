#pragma once

#include <QLineEdit>

class QMenu;

// One cell of the board: a one-character line edit that knows its row and
// column (1 to 9). It keeps the input plumbing away from the window: it
// takes only the characters the entry rule admits (a refused key goes on to
// the window), the arrow keys ask for a move, and leaving it for another
// control of the same window or pressing a mouse button on it (every press,
// the second of a double click too) is announced by a signal. It draws its
// own outline, which stands out from its fill whatever the palette, so that
// neighbouring cells are told apart.
class TCasilla : public QLineEdit
{
    Q_OBJECT

public:
    TCasilla(int fila, int columna, QWidget *parent);

    int Fila() const { return FilaDeCasilla; }
    int Columna() const { return ColumnaDeCasilla; }

    // The cell's context menu as it shows it: the standard edit commands
    // without the shortcuts that the cell refuses. The caller owns it.
    QMenu *CrearMenu();

signals:
    // The focus went to another control of this window (not to another
    // window, a popup or nowhere).
    void Abandonada(TCasilla *casilla);
    // An arrow key asks to move by this many rows and columns.
    void MovimientoPedido(TCasilla *casilla, int filas, int columnas);
    void RatonPulsado(TCasilla *casilla, Qt::MouseButton boton, Qt::KeyboardModifiers teclas);

protected:
    void keyPressEvent(QKeyEvent *tecla) override;
    void inputMethodEvent(QInputMethodEvent *entrada) override;
    void focusOutEvent(QFocusEvent *salida) override;
    void mousePressEvent(QMouseEvent *raton) override;
    void mouseDoubleClickEvent(QMouseEvent *raton) override;
    void contextMenuEvent(QContextMenuEvent *menu) override;
    void paintEvent(QPaintEvent *pintura) override;

private:
    bool PedirMovimiento(int tecla);
    bool SalidaHaciaEstaVentana(const QFocusEvent *salida) const;

    int FilaDeCasilla;
    int ColumnaDeCasilla;
};
