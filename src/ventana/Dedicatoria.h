#pragma once

#include "plataforma/Escala.h"

#include <QByteArray>
#include <QDialog>
#include <QSize>

class QLabel;
class QPushButton;

// The hidden dedication: a picture, a line of text and, on a double click of
// that text, a date.
class TfrmDedicatoria : public QDialog
{
    Q_OBJECT

public:
    // Shows the picture built into the program.
    explicit TfrmDedicatoria(QWidget *propietario);
    // Shows the given JPEG bytes instead; a damaged picture leaves the frame empty.
    TfrmDedicatoria(QWidget *propietario, const QByteArray &foto);

    // The size a picture is shown at inside its box: its own size when it
    // fits, otherwise shrunk to the box keeping its proportions. Never larger.
    static QSize TamanoFoto(QSize imagen, QSize caja);

public slots:
    void btnOKClick();
    void lblTexto1DblClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    static QByteArray FotoIncluida();
    void CrearVentana();
    void CrearControles();
    QLabel *CrearEtiqueta(const char *nombre, const QString &texto, const QRect &lugar);
    void PonerFoto(const QByteArray &foto);

    TEscala Escala;

    QLabel *lblTexto1 = nullptr;
    QLabel *ImgFoto = nullptr;
    QLabel *lblTexto2 = nullptr;
    QPushButton *btnOK = nullptr;
};
