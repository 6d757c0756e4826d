#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The hidden dedication: a picture, a line of text and, on a double click of
// that text, a date.
class TfrmDedicatoria : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmDedicatoria(QWidget *propietario);

public slots:
    void btnOKClick();
    void lblTexto1DblClick();

private:
    QLabel *lblTexto1 = nullptr;
    QLabel *ImgFoto = nullptr;
    QLabel *lblTexto2 = nullptr;
    QPushButton *btnOK = nullptr;
};
