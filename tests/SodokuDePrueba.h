#pragma once

#include "ComunDePrueba.h"
#include "Unit1.h"
#include "util/Utilidades.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

// The main window with the finding of its controls and the game's state at
// hand; everything is driven through the controls.
class TSodokuDePrueba : public TfrmSodoku
{
public:
    using TfrmSodoku::TfrmSodoku;

    const TEstadoDePartida &Estado() const { return Partida().Estado(); }

    QLineEdit *Casilla(int fila, int columna) const
    {
        return findChild<QLineEdit *>(QStringLiteral("sdk%1%2").arg(fila).arg(columna));
    }

    template <typename T>
    T *Control(const char *nombre) const
    {
        return ::Control<T>(this, nombre);
    }

    QString Digito(int fila, int columna) const { return Partida().Digito(fila, columna); }

    // The solution digit of a cell, found by its name "sdkRC".
    QString DigitoDe(const QLineEdit *casilla) const
    {
        const int rc = casilla->objectName().mid(3).toInt();
        return Digito(rc / 10, rc % 10);
    }

    // The cells the player fills in this game (not the givens), row by row.
    QList<QLineEdit *> Abiertas() const
    {
        QList<QLineEdit *> abiertas;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (Estado().Fijas(r, c) == 0)
                    abiertas << Casilla(r, c);
        return abiertas;
    }

    // The first given of this game, row by row.
    QLineEdit *PrimeraFija() const
    {
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (Estado().Fijas(r, c) == 1)
                    return Casilla(r, c);
        return nullptr;
    }

    // Shows the window and waits until it is the active one, so that focus
    // changes behave as they do for a player.
    bool Abrir()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
};

// The text of the completion message for the time shown.
inline QString TextoDeFinal(const QString &tiempo)
{
    return QStringLiteral("Partida terminada\n\nTu tiempo ha sido:\n\n") + tiempo;
}

// Counts the beeps instead of sounding them, for as long as it lives.
class TContadorDePitidos
{
public:
    TContadorDePitidos() : Anterior(CambiarSonidoDePitido([this] { ++Pitidos; })) {}
    ~TContadorDePitidos() { CambiarSonidoDePitido(std::move(Anterior)); }
    TContadorDePitidos(const TContadorDePitidos &) = delete;
    TContadorDePitidos &operator=(const TContadorDePitidos &) = delete;

    int Pitidos = 0;

private:
    TSonido Anterior;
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
