#pragma once

#include "Rejilla.h"
#include "plataforma/Aleatorio.h"
#include "plataforma/Escala.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class TCasilla;
class TPanelPausa;

// The player's entries saved by the solution and correction views.
using TsdkRespuesta = TRejilla<QString>;

// The main window: the board of 81 one-character cells, the level selector,
// the game clock with its swinging picture (also the pause button) and the
// four command buttons. It owns the whole state of the game.
class TfrmSodoku : public QWidget
{
    Q_OBJECT

public:
    // Without a seed the random generator is seeded from the time of day.
    explicit TfrmSodoku(std::optional<quint32> semilla = std::nullopt, QWidget *parent = nullptr);

    static QString TituloVentana() { return QStringLiteral("Sudoku (por Quelmo)"); }

public slots:
    void FormCreate();
    void sdk55MouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void sdk11KeyPress(QObject *Sender, QChar &Key);
    void sdk11Exit(QObject *Sender);
    void btnNuevoClick();
    void btnResolverClick();
    void btnCorregirClick();
    void btnTerminarClick();
    void RelojTimer();
    void btnPausaClick();

protected:
    void keyPressEvent(QKeyEvent *tecla) override;

    void NuevaPartida();
    void MostrarSolucion();
    void AlternarCorreccion();
    void BloquearCasillas();
    void DesbloquearCasillas();
    QString TextoReloj() const;

    // Game state.
    bool SinCorregir = false;
    bool BotonesActivos = false;
    bool Pausado = false;
    TRejilla<TCasilla *> Casillas;
    TRejilla<qint32> Solucion;
    TRejilla<quint8> Fijas;
    TsdkRespuesta Respuestas;
    quint8 Horas = 0;
    quint8 Minutos = 0;
    quint8 Segundos = 0;
    bool EnMarcha = false;
    qint32 Pulsos = 0;

    TAleatorio Azar;

private:
    // Calls accion(fila, columna) for the 81 cells, row by row.
    template <typename F>
    static void ParaCadaCasilla(F accion)
    {
        for (int fila = 1; fila <= 9; ++fila)
            for (int columna = 1; columna <= 9; ++columna)
                accion(fila, columna);
    }

    void ActivarCorreccion();
    void DesactivarCorreccion();
    // Saves the player's entries and writes the right digit over the wrong
    // ones, on red; empty cells count as wrong only when asked.
    void MarcarEquivocadas(bool tambienVacias);
    void CrearVentana();
    void CrearTablero();
    void CrearNivel();
    void CrearBotones();
    void CrearReloj();
    void OrdenDeTabulacion();
    void EnlazarCasillas();
    QPushButton *CrearBoton(const char *nombre, const QString &texto, const QString &pista, int arriba);
    int NivelElegido() const;
    void ConectarCasilla(TCasilla *casilla);
    void MoverConFlecha(TCasilla *casilla, int filas, int columnas);
    void FijarControlesDePausa(bool pausar);
    void GuardarFoco();
    void DevolverFoco();
    void SoltarBotones();
    void DescribirPausa();
    void ParadaDelNivel();

    std::optional<quint32> SemillaDada;
    TEscala Escala;

    QPushButton *btnNuevo = nullptr;
    QPushButton *btnResolver = nullptr;
    QPushButton *btnCorregir = nullptr;
    QPushButton *btnTerminar = nullptr;
    QFrame *panFondo = nullptr;
    QGroupBox *rdNivel = nullptr;
    std::array<QRadioButton *, 3> Niveles{};
    QLabel *lblTiempo = nullptr;
    QLabel *lblReloj = nullptr;
    QTimer *Reloj = nullptr;
    TPanelPausa *btnPausa = nullptr;
    QLabel *imgReloj1 = nullptr;
    QLabel *imgReloj2 = nullptr;

    // Enabled state of Nuevo, Corregir, Resolver and the level selector at
    // the moment the game was paused; the resume gives back exactly that.
    std::array<bool, 4> ActivosAntesDePausa{};
    QPointer<QWidget> FocoAntesDePausa;
};
