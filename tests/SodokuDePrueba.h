#pragma once

#include "Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

// The main window with its game state opened up for reading and for setting
// the clock; everything else is driven through the controls.
class TSodokuDePrueba : public TfrmSodoku
{
public:
    using TfrmSodoku::TfrmSodoku;
    using TfrmSodoku::BotonesActivos;
    using TfrmSodoku::EnMarcha;
    using TfrmSodoku::Fijas;
    using TfrmSodoku::Horas;
    using TfrmSodoku::Minutos;
    using TfrmSodoku::Pausado;
    using TfrmSodoku::Pulsos;
    using TfrmSodoku::Respuestas;
    using TfrmSodoku::Segundos;
    using TfrmSodoku::SinCorregir;
    using TfrmSodoku::Solucion;

    QLineEdit *Casilla(int fila, int columna) const
    {
        return findChild<QLineEdit *>(QStringLiteral("sdk%1%2").arg(fila).arg(columna));
    }

    template <typename T>
    T *Control(const char *nombre) const
    {
        return findChild<T *>(QLatin1String(nombre));
    }

    QString Digito(int fila, int columna) const { return QString::number(Solucion(fila, columna)); }

    // Shows the window and waits until it is the active one, so that focus
    // changes behave as they do for a player.
    bool Abrir()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
};

// Watches for modal windows opened from inside a handler (they run their own
// event loop) and closes each one, remembering what it showed.
class TCerradorDeModales : public QObject
{
public:
    TCerradorDeModales()
    {
        Vigia.setInterval(5);
        QObject::connect(&Vigia, &QTimer::timeout, this, [this] { Revisar(); });
        Vigia.start();
    }

    QStringList Textos;
    QStringList Titulos;
    std::function<void(QWidget *)> AntesDeCerrar;

private:
    void Revisar()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        Titulos << modal->windowTitle();
        if (auto *caja = qobject_cast<QMessageBox *>(modal))
            Textos << caja->text();
        if (AntesDeCerrar)
            AntesDeCerrar(modal);
        QTest::keyClick(modal, Qt::Key_Escape);
        if (modal->isVisible())
            modal->close();
    }

    QTimer Vigia;
};
