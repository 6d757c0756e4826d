#include "ventana/AccesibleCasilla.h"

#include "ventana/AccesibleEnPantalla.h"
#include "ventana/Casilla.h"
#include "logica/ReglaDeEntrada.h"

#include <QFontMetrics>

TAccesibleCasilla::TAccesibleCasilla(TCasilla *casilla) : QAccessibleWidget(casilla, QAccessible::EditableText) {}

TCasilla *TAccesibleCasilla::Casilla() const
{
    return static_cast<TCasilla *>(widget());
}

// While the board is hidden (the pause) nothing of it may be read, its
// digits least of all.
QString TAccesibleCasilla::Legible() const
{
    return Casilla()->isHidden() ? QString() : Casilla()->text();
}

void *TAccesibleCasilla::interface_cast(QAccessible::InterfaceType tipo)
{
    if (tipo == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (tipo == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(tipo);
}

QString TAccesibleCasilla::text(QAccessible::Text tipo) const
{
    if (tipo == QAccessible::Value)
        return Legible();
    if (tipo == QAccessible::Description && Casilla()->isHidden())
        return QStringLiteral("Oculta: juego en pausa");
    return QAccessibleWidget::text(tipo);
}

void TAccesibleCasilla::setText(QAccessible::Text tipo, const QString &texto)
{
    if (tipo == QAccessible::Value)
        Escribir(0, characterCount(), texto);
}

QAccessible::State TAccesibleCasilla::state() const
{
    QAccessible::State estado = QAccessibleWidget::state();
    estado.editable = !Casilla()->isReadOnly();
    estado.readOnly = Casilla()->isReadOnly();
    estado.selectableText = true;
    return estado;
}

bool TAccesibleCasilla::Escribir(int inicio, int fin, const QString &texto)
{
    TCasilla *casilla = Casilla();
    // The window makes a cell read-only wherever the game takes no entry in
    // it, the pause included.
    if (casilla->isReadOnly() || !casilla->isEnabled())
        return false;
    QString nuevo = casilla->text();
    inicio = qBound(0, inicio, int(nuevo.size()));
    fin = qBound(inicio, fin, int(nuevo.size()));
    nuevo.replace(inicio, fin - inicio, texto);
    // "12" is no entry: storing its "1" would write what was not asked.
    if (nuevo.size() > casilla->maxLength() || ReglaDeEntrada::CaracteresEscribibles(nuevo) != nuevo)
        return false;
    if (casilla->text() != nuevo)
        casilla->setText(nuevo);
    return casilla->text() == nuevo;
}

// ---------------------------------------------------------------- text

// The cell selects its one digit as the focus comes by Tab or an arrow, so
// that the next digit typed takes its place: a selection that tells a player
// nothing, and that a screen reader would announce on every cell it passes,
// selected on the way in and unselected on the way out. Screen readers are
// told of none.
void TAccesibleCasilla::selection(int, int *inicio, int *fin) const
{
    *inicio = *fin = 0;
}

int TAccesibleCasilla::selectionCount() const
{
    return 0;
}

void TAccesibleCasilla::addSelection(int inicio, int fin)
{
    setSelection(0, inicio, fin);
}

void TAccesibleCasilla::removeSelection(int indice)
{
    if (indice == 0)
        Casilla()->deselect();
}

void TAccesibleCasilla::setSelection(int indice, int inicio, int fin)
{
    if (indice == 0)
        Casilla()->setSelection(inicio, fin - inicio);
}

int TAccesibleCasilla::cursorPosition() const
{
    return Casilla()->cursorPosition();
}

void TAccesibleCasilla::setCursorPosition(int posicion)
{
    Casilla()->setCursorPosition(posicion);
}

QString TAccesibleCasilla::text(int inicio, int fin) const
{
    const QString texto = Legible();
    inicio = qBound(0, inicio, int(texto.size()));
    fin = fin < 0 ? int(texto.size()) : qBound(inicio, fin, int(texto.size()));
    return texto.mid(inicio, fin - inicio);
}

int TAccesibleCasilla::characterCount() const
{
    return int(Legible().size());
}

// The one character stands centred in the cell; like every place of the
// cell's, it is given in the screen's pixels.
QRect TAccesibleCasilla::characterRect(int posicion) const
{
    if (posicion < 0 || posicion >= characterCount())
        return {};
    const QFontMetrics medidas(Casilla()->font());
    QRect caracter(QPoint(), QSize(medidas.horizontalAdvance(Casilla()->text().at(posicion)), medidas.height()));
    caracter.moveCenter(Casilla()->rect().center());
    return TAccesibleEnPantalla::EnPixeles(Casilla(), QRect(Casilla()->mapToGlobal(caracter.topLeft()), caracter.size()));
}

int TAccesibleCasilla::offsetAtPoint(const QPoint &punto) const
{
    return characterRect(0).contains(punto) ? 0 : -1;
}

void TAccesibleCasilla::scrollToSubstring(int, int) {}

QString TAccesibleCasilla::attributes(int posicion, int *inicio, int *fin) const
{
    *inicio = *fin = posicion;
    return {};
}

// --------------------------------------------------------- editable text

void TAccesibleCasilla::deleteText(int inicio, int fin)
{
    Escribir(inicio, fin, QString());
}

void TAccesibleCasilla::insertText(int posicion, const QString &texto)
{
    Escribir(posicion, posicion, texto);
}

void TAccesibleCasilla::replaceText(int inicio, int fin, const QString &texto)
{
    Escribir(inicio, fin, texto);
}

TAccesibleCasilla *TAccesibleCasilla::De(QAccessibleInterface *interfaz)
{
    if (auto *envoltura = dynamic_cast<TAccesibleEnPantalla *>(interfaz))
        interfaz = envoltura->Envuelta();
    return dynamic_cast<TAccesibleCasilla *>(interfaz);
}
