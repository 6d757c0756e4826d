#pragma once

#include "logica/Aleatorio.h"
#include "logica/Partida.h"
#include "logica/Rejilla.h"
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
class TAviso;
class TPanelPausa;

// The main window: the board of 81 one-character cells, the level selector,
// the game clock with its swinging picture (also the pause button) and the
// four command buttons. It is the view of one TPartida: its handlers turn
// the player's gestures into the game's moves, then draw the game.
class TfrmSodoku : public QWidget
{
    Q_OBJECT

public:
    // Without a seed the random generator is seeded from the time of day.
    explicit TfrmSodoku(std::optional<quint32> semilla = std::nullopt, QWidget *parent = nullptr);

    static QString TituloVentana() { return QStringLiteral("Sudoku (por Quelmo)"); }

    // The game this window shows.
    const TPartida &Partida() const { return PartidaEnCurso; }

public slots:
    void FormCreate();
    void sdk55MouseDown(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void sdk11Exit(QObject *Sender);
    void btnNuevoClick();
    void btnResolverClick();
    void btnCorregirClick();
    void btnTerminarClick();
    void RelojTimer();
    void btnPausaClick();

protected:
    void keyPressEvent(QKeyEvent *tecla) override;

private:
    void NuevaPartida();
    // Shows the game: Dibujar draws everything, the others a part of it.
    void Dibujar();
    void DibujarCasilla(int fila, int columna);
    void DibujarControles();
    void DibujarReloj();
    void CasillaEditada(TCasilla *casilla);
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
    void ApartarFoco(QWidget *destino);
    void GuardarFoco();
    void DevolverFoco();
    void SoltarBotones();
    void DescribirPausa();
    void ParadaDelNivel();
    void AvisarDeRechazo(const QKeyEvent &tecla);

    std::optional<quint32> SemillaDada;
    TEscala Escala;
    TPartida PartidaEnCurso;
    TAleatorio Azar;
    TRejilla<TCasilla *> Casillas;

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
    TAviso *Aviso = nullptr;

    QPointer<QWidget> FocoAntesDePausa;
};
