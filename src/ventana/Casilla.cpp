#include "ventana/Casilla.h"

#include "ventana/Gesto.h"
#include "logica/ReglaDeEntrada.h"
#include "plataforma/Colores.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QValidator>

namespace
{
// Guards every way text reaches the cell, pastes and drops included: a cell
// holds nothing or one visible character. The window's own digits are set
// directly and never pass here.
class TValidadorDeCasilla : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &texto, int &) const override
    {
        return ReglaDeEntrada::TextoValido(texto) ? Acceptable : Invalid;
    }
};

// Keys that edit or move rather than type: they keep the cell's usual
// behaviour even where the platform attaches a text to them.
bool EsTeclaDeEdicion(int tecla)
{
    switch (tecla) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The characters a key press types. Ctrl with a letter types the matching
// control character (Ctrl+V is code 22), as a text box sees it.
QString CaracteresTecleados(const QKeyEvent *tecla)
{
    const QString texto = tecla->text();
    const Qt::KeyboardModifiers mods = tecla->modifiers();
    const bool soloControl = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    if (soloControl && texto.size() == 1 && texto.at(0).isLetter() && texto.at(0).unicode() < 128)
        return QString(QChar(texto.at(0).toUpper().unicode() & 0x1f));
    return texto;
}

// With Alt or the Super key held a key gives an order to the window or the
// desktop and types nothing, although the platform may attach its character
// (Alt+5 comes with "5") and a line edit would take it.
bool ConTeclaDeSistema(const QKeyEvent *tecla)
{
    return tecla->modifiers() & (Qt::AltModifier | Qt::MetaModifier);
}

// A frame one pixel wide just inside the rectangle. It is filled, not
// stroked, so that no smoothing softens its colour: at a fractional scale it
// covers one or two whole screen pixels.
void Marco(QPainter &pintor, const QRect &rect, const QColor &color)
{
    pintor.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    pintor.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    pintor.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
    pintor.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}
}

TCasilla::TCasilla(int fila, int columna, QWidget *parent)
    : QLineEdit(parent), FilaDeCasilla(fila), ColumnaDeCasilla(columna)
{
    setValidator(new TValidadorDeCasilla(this));
}

// A cell holds one character, so the arrow keys have no caret to move: they
// ask the window to move the focus to the neighbouring cell instead.
bool TCasilla::PedirMovimiento(int tecla)
{
    switch (tecla) {
    case Qt::Key_Up: emit MovimientoPedido(this, -1, 0); return true;
    case Qt::Key_Down: emit MovimientoPedido(this, 1, 0); return true;
    case Qt::Key_Left: emit MovimientoPedido(this, 0, -1); return true;
    case Qt::Key_Right: emit MovimientoPedido(this, 0, 1); return true;
    default: return false;
    }
}

void TCasilla::keyPressEvent(QKeyEvent *tecla)
{
    if (PedirMovimiento(tecla->key()))
        return;
    if (!EsTeclaDeEdicion(tecla->key())) {
        const QString tecleado = CaracteresTecleados(tecla);
        for (QChar caracter : tecleado)
            if (!ReglaDeEntrada::CaracterAdmitido(caracter) || (ConTeclaDeSistema(tecla) && caracter.isPrint())) {
                // Refused here, the key may still mean something to the
                // window, such as P for the pause.
                tecla->ignore();
                return;
            }
    }
    QLineEdit::keyPressEvent(tecla);
}

// Text composed by an input method arrives as a commit rather than as key
// presses; it goes through the same rule, character by character, without
// backspace, which a commit cannot use to erase.
void TCasilla::inputMethodEvent(QInputMethodEvent *entrada)
{
    // A read-only line edit still takes input-method text into a selection.
    if (isReadOnly())
        return;
    const QString admitido = ReglaDeEntrada::CaracteresEscribibles(entrada->commitString());
    if (admitido == entrada->commitString() && entrada->preeditString().isEmpty()) {
        QLineEdit::inputMethodEvent(entrada);
        return;
    }
    if (!admitido.isEmpty()) {
        QInputMethodEvent limpio;
        limpio.setCommitString(admitido);
        QLineEdit::inputMethodEvent(&limpio);
    }
}

// Focus also leaves a cell when the whole window loses activation or a popup
// opens; only a move to another control of this window counts as leaving.
bool TCasilla::SalidaHaciaEstaVentana(const QFocusEvent *salida) const
{
    if (salida->reason() == Qt::ActiveWindowFocusReason || salida->reason() == Qt::PopupFocusReason)
        return false;
    const QWidget *nuevo = QApplication::focusWidget();
    return nuevo != nullptr && nuevo->window() == window();
}

void TCasilla::focusOutEvent(QFocusEvent *salida)
{
    if (SalidaHaciaEstaVentana(salida))
        emit Abandonada(this);
    QLineEdit::focusOutEvent(salida);
}

void TCasilla::mousePressEvent(QMouseEvent *raton)
{
    emit RatonPulsado(this, raton->button(), raton->modifiers());
    QLineEdit::mousePressEvent(raton);
}

// The second press of a double click reaches the cell as a double click
// alone, and a line edit takes it for nothing but the left button's word
// selection; it is a press all the same. Qt pairs two presses of one button
// at one spot within the double-click time whatever came between them: the
// press that opened a dialog and the first one after the player closed it
// with a key make a double click.
void TCasilla::mouseDoubleClickEvent(QMouseEvent *raton)
{
    emit RatonPulsado(this, raton->button(), raton->modifiers());
    QLineEdit::mouseDoubleClickEvent(raton);
}

void TCasilla::contextMenuEvent(QContextMenuEvent *menu)
{
    // The right button with Shift, Ctrl and Alt held is a gesture of the
    // window's, never a request for the cell's menu.
    if (Gesto::ConTresModificadores(menu->modifiers()))
        return;
    QMenu *comandos = CrearMenu();
    comandos->setAttribute(Qt::WA_DeleteOnClose);
    comandos->popup(menu->globalPos());
}

QMenu *TCasilla::CrearMenu()
{
    QMenu *comandos = createStandardContextMenu();
    // Every shortcut the standard menu shows (Ctrl+Z, Ctrl+V, Ctrl+A...)
    // types a control character, which the cell refuses.
    for (QAction *comando : comandos->actions())
        comando->setText(comando->text().section(QLatin1Char('\t'), 0, 0));
    return comandos;
}

// The style's own frame takes its colour from the window's and can all but
// vanish against the fill; this outline, from the cell's text colour, stands
// out from it in every palette. Neighbouring cells of a box overlap by a
// design unit and the later one lies on top, so the edge they share shows
// its top or left side. It covers the style's focus frame: with the focus, a
// line of the highlight colour inside it keeps the focus in sight.
void TCasilla::paintEvent(QPaintEvent *pintura)
{
    QLineEdit::paintEvent(pintura);
    QPainter pintor(this);
    Marco(pintor, rect(), Colores::Contorno(palette().color(QPalette::Base), palette().color(QPalette::Text)));
    if (hasFocus())
        Marco(pintor, rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Highlight));
}
