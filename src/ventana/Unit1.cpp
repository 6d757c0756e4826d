#include "ventana/Unit1.h"

#include "ventana/Aviso.h"
#include "ventana/Casilla.h"
#include "ventana/Dedicatoria.h"
#include "logica/Cifras.h"
#include "ventana/Diseno.h"
#include "ventana/EtiquetaDeReloj.h"
#include "ventana/Gesto.h"
#include "ventana/ImagenDeReloj.h"
#include "ventana/PanelPausa.h"
#include "ventana/RedibujoCallado.h"
#include "ventana/TextosDeAviso.h"
#include "plataforma/Apariencia.h"
#include "plataforma/Colores.h"
#include "plataforma/DialogoModal.h"
#include "plataforma/Imagenes.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Pantalla.h"
#include "plataforma/Teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include <utility>

namespace
{
// Design position of a cell: a step of 24 units inside a box and of 28 across
// box boundaries, which leaves a strip of the grey panel between the boxes.
int PosicionCasilla(int n)
{
    return 32 + 24 * (n - 1) + 4 * ((n - 1) / 3);
}

// A cell on the desktop's own window colour keeps the desktop's text colour;
// on a colour of the game's (silver, red) the digit is black or white,
// whichever reads better, so that a dark desktop theme stays readable.
void PonerFondo(QWidget *control, const QColor &color)
{
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::Base, color);
    paleta.setColor(QPalette::Text,
                    color == Colores::clWindow() ? Colores::clWindowText() : Colores::TextoSobre(color));
    if (paleta != control->palette())
        control->setPalette(paleta);
}

void PonerNegrita(QWidget *control, bool negrita)
{
    QFont letra = control->font();
    letra.setBold(negrita);
    if (letra != control->font())
        control->setFont(letra);
}

// How a cell of each kind looks: its background, its face, and what a
// screen reader says of it, since it cannot see the red.
struct TAspectoDeCasilla
{
    QColor Fondo;
    bool Negrita;
    QString Descripcion;
};

TAspectoDeCasilla Aspecto(TClaseDeCasilla clase, const QString &respuesta, const QString &texto)
{
    switch (clase) {
    case TClaseDeCasilla::Fija:
        return {Colores::clSilver, true, QStringLiteral("Fija")};
    case TClaseDeCasilla::PuestaVacia:
        return {Colores::clRed, false, QStringLiteral("Cifra puesta por el juego: la casilla estaba vacía")};
    case TClaseDeCasilla::PuestaEnLugarDeRespuesta:
        return {Colores::clRed, false,
                QStringLiteral("Cifra puesta por el juego en lugar de tu respuesta equivocada, %1").arg(respuesta)};
    case TClaseDeCasilla::Abierta:
        break;
    }
    return {Colores::clWindow(), false, texto.isEmpty() ? QStringLiteral("Por rellenar") : QStringLiteral("Escrita por ti")};
}

// How many cells of the board are of one kind.
int Contar(const TPartida &partida, TClaseDeCasilla clase)
{
    int cuenta = 0;
    ParaCadaCasilla([&](int r, int c) { cuenta += partida.Clase(r, c) == clase; });
    return cuenta;
}
}

TfrmSodoku::TfrmSodoku(std::optional<quint32> semilla, QWidget *parent)
    : QWidget(parent), SemillaDada(semilla), Escala(QGuiApplication::primaryScreen())
{
    CrearVentana();
    CrearTablero();
    CrearNivel();
    CrearBotones();
    CrearReloj();
    Aviso = new TAviso(this);
    OrdenDeTabulacion();
    EncajarTextos(this);
    // The clock grows up to three digits of hours.
    EncajarTexto(lblReloj, TextoReloj(255, 59, 59));
    FormCreate();
}

// ---------------------------------------------------------------- layout

void TfrmSodoku::CrearVentana()
{
    setObjectName(QStringLiteral("frmSodoku"));
    setWindowTitle(TituloVentana());
    // On Windows a thin fixed border: without the hint Qt gives the window a
    // resizing frame, which the window manager under Wine maximises.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Escala.Tamano(600, 364));
    move(Escala.Punto(192, 133));
    Pantalla::MantenerEnPantalla(this);

    AplicarAparienciaDeVentana(this, LetraDelJuego(Escala));
}

void TfrmSodoku::CrearTablero()
{
    panFondo = new QFrame(this);
    panFondo->setObjectName(QStringLiteral("panFondo"));
    panFondo->setGeometry(Escala.Rect(24, 24, 241, 241));
    panFondo->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panFondo->setAccessibleName(QStringLiteral("Tablero"));
    panFondo->setAutoFillBackground(true);
    QPalette gris = panFondo->palette();
    gris.setColor(QPalette::Window, Colores::clGray);
    panFondo->setPalette(gris);

    // The cells stand on the window itself, above the panel.
    ParaCadaCasilla([this](int r, int c) {
        auto *casilla = new TCasilla(r, c, this);
        casilla->setObjectName(QStringLiteral("sdk%1%2").arg(r).arg(c));
        casilla->setGeometry(Escala.Rect(PosicionCasilla(c), PosicionCasilla(r), 25, 25));
        casilla->setMaxLength(1);
        casilla->setAlignment(Qt::AlignCenter);
        casilla->setAcceptDrops(false);
        casilla->setAccessibleName(QStringLiteral("Fila %1, columna %2").arg(r).arg(c));
        casilla->setTextMargins(0, 0, 0, 0);
        ConectarCasilla(casilla);
    });
}

// Every cell reports its edits and shares the exit handler; the centre cell
// alone also reports its mouse presses.
void TfrmSodoku::ConectarCasilla(TCasilla *casilla)
{
    connect(casilla, &QLineEdit::textChanged, this, [this, casilla] { CasillaEditada(casilla); });
    connect(casilla, &TCasilla::Abandonada, this, &TfrmSodoku::sdk11Exit);
    connect(casilla, &TCasilla::MovimientoPedido, this, &TfrmSodoku::MoverConFlecha);
    if (casilla->Fila() == 5 && casilla->Columna() == 5)
        connect(casilla, &TCasilla::RatonPulsado, this, &TfrmSodoku::sdk55MouseDown);
}

void TfrmSodoku::CrearNivel()
{
    rdNivel = new QGroupBox(QStringLiteral("Nivel"), this);
    rdNivel->setObjectName(QStringLiteral("rdNivel"));
    rdNivel->setGeometry(Escala.Rect(288, 24, 129, 105));
    rdNivel->setToolTip(QStringLiteral("Nivel de dificultat"));
    const QString nombres[] = {QStringLiteral("Fácil"), QStringLiteral("Medio"), QStringLiteral("Difícil")};
    for (int i = 0; i < 3; ++i) {
        Niveles[i] = new QRadioButton(nombres[i], rdNivel);
        Niveles[i]->setObjectName(QStringLiteral("rdNivel%1").arg(i));
        Niveles[i]->setGeometry(Escala.Rect(10, 24 + 26 * i, 110, 24));
    }
    for (QRadioButton *nivel : Niveles)
        connect(nivel, &QRadioButton::toggled, this, &TfrmSodoku::ParadaDelNivel);
    Niveles[0]->setChecked(true);
}

// The level selector is one stop for Tab, and the stop is the checked level;
// the arrow keys move inside the group.
void TfrmSodoku::ParadaDelNivel()
{
    for (QRadioButton *nivel : Niveles)
        nivel->setFocusPolicy(nivel->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

QPushButton *TfrmSodoku::CrearBoton(const char *nombre, const QString &texto, const QString &pista, int arriba)
{
    auto *boton = new QPushButton(texto, this);
    boton->setObjectName(QLatin1String(nombre));
    boton->setToolTip(pista);
    boton->setGeometry(Escala.Rect(448, arriba, 129, 33));
    // Return presses the focused button, as Space does.
    boton->setAutoDefault(true);
    return boton;
}

void TfrmSodoku::CrearBotones()
{
    btnNuevo = CrearBoton("btnNuevo", QStringLiteral("Nuevo"), QStringLiteral("Muestra otro tablero."), 24);
    btnResolver = CrearBoton("btnResolver", QStringLiteral("Resolver"), QStringLiteral("Muestra la solución."), 72);
    btnCorregir = CrearBoton("btnCorregir", QStringLiteral("Corregir"),
                             QStringLiteral("Indica los números mal colocados."), 120);
    btnTerminar = CrearBoton("btnTerminar", QStringLiteral("Terminar"), QStringLiteral("Termina el juego."), 216);
    connect(btnNuevo, &QPushButton::clicked, this, &TfrmSodoku::btnNuevoClick);
    connect(btnResolver, &QPushButton::clicked, this, &TfrmSodoku::btnResolverClick);
    connect(btnCorregir, &QPushButton::clicked, this, &TfrmSodoku::btnCorregirClick);
    connect(btnTerminar, &QPushButton::clicked, this, &TfrmSodoku::btnTerminarClick);
}

void TfrmSodoku::CrearReloj()
{
    lblTiempo = new QLabel(QStringLiteral("Tiempo:"), this);
    lblTiempo->setObjectName(QStringLiteral("lblTiempo"));
    lblTiempo->setGeometry(Escala.Rect(288, 144, 73, 25));
    lblTiempo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblReloj = new TEtiquetaDeReloj(this);
    lblReloj->setObjectName(QStringLiteral("lblReloj"));
    lblReloj->setGeometry(Escala.Rect(288, 176, AnchoDelReloj, 17));
    // It paints the window's face behind its text itself, so that the
    // window is not painted at each second; and a new text does not ask the
    // window to lay its controls out again.
    lblReloj->setAutoFillBackground(true);
    lblReloj->setFixedSize(lblReloj->size());
    lblReloj->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblReloj->setAccessibleDescription(QStringLiteral("Tiempo de juego. La tecla P o Pausa hace una pausa."));

    btnPausa = new TPanelPausa(this);
    btnPausa->setObjectName(QStringLiteral("btnPausa"));
    btnPausa->setGeometry(Escala.Rect(310, 200, 90, 140));
    btnPausa->setToolTip(QStringLiteral("Hacer una pausa..."));
    btnPausa->setAccessibleName(QStringLiteral("Pausa"));
    connect(btnPausa, &TPanelPausa::Pulsado, this, &TfrmSodoku::btnPausaClick);

    const char *nombres[] = {"imgReloj1", "imgReloj2"};
    const char *cuadros[] = {":/reloj1.bmp", ":/reloj2.bmp"};
    QLabel **imagenes[] = {&imgReloj1, &imgReloj2};
    for (int i = 0; i < 2; ++i) {
        auto *imagen = new TImagenDeReloj(btnPausa);
        imagen->setObjectName(QLatin1String(nombres[i]));
        imagen->setGeometry(Escala.Rect(10, 10, 70, 120));
        imagen->setAccessibleName(QStringLiteral("Pausa"));
        imagen->PonerCuadro(CargarImagen(QLatin1String(cuadros[i]), "bmp"));
        *imagenes[i] = imagen;
    }

    Reloj = new QTimer(this);
    Reloj->setObjectName(QStringLiteral("Reloj"));
    Reloj->setTimerType(Qt::PreciseTimer);
    Reloj->setInterval(500);
    connect(Reloj, &QTimer::timeout, this, &TfrmSodoku::RelojTimer);
    Reloj->start();
}

void TfrmSodoku::OrdenDeTabulacion()
{
    QList<QWidget *> orden;
    // The cells were made row by row; they are bound into the board later.
    for (TCasilla *casilla : findChildren<TCasilla *>(Qt::FindDirectChildrenOnly))
        orden << casilla;
    for (QRadioButton *nivel : Niveles)
        orden << nivel;
    orden << btnNuevo << btnResolver << btnCorregir << btnTerminar;
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    panFondo->setFocusPolicy(Qt::NoFocus);
    orden.first()->setFocus();
}

// ------------------------------------------------------------- start-up

void TfrmSodoku::FormCreate()
{
    PartidaEnCurso = TPartida();
    Azar.Sembrar(SemillaDada.value_or(TAleatorio::SemillaDeLaHora()));
    // The picture starts on its first frame.
    imgReloj1->setVisible(true);
    imgReloj2->setVisible(false);
    EnlazarCasillas();
    NuevaPartida();
}

void TfrmSodoku::EnlazarCasillas()
{
    for (TCasilla *casilla : findChildren<TCasilla *>(Qt::FindDirectChildrenOnly))
        Casillas(casilla->Fila(), casilla->Columna()) = casilla;
}

int TfrmSodoku::NivelElegido() const
{
    for (int i = 0; i < 3; ++i)
        if (Niveles[i]->isChecked())
            return i;
    return 0;
}

// ------------------------------------------------------------ drawing

void TfrmSodoku::Dibujar()
{
    ParaCadaCasilla([this](int r, int c) { DibujarCasilla(r, c); });
    DibujarControles();
    DibujarReloj();
}

// Each setter runs only for a real change: a drawing that changes nothing
// costs no repaint and no accessibility event.
void TfrmSodoku::DibujarCasilla(int fila, int columna)
{
    TCasilla *casilla = Casillas(fila, columna);
    const TVistaDeCasilla vista = Partida().Casilla(fila, columna);
    const TAspectoDeCasilla aspecto = Aspecto(vista.Clase, vista.Respuesta, vista.Texto);
    if (casilla->text() != vista.Texto) {
        // The window's own writing is no move of the player's.
        const QSignalBlocker callado(casilla);
        casilla->setText(vista.Texto);
    }
    casilla->setReadOnly(!vista.Editable);
    PonerFondo(casilla, aspecto.Fondo);
    PonerNegrita(casilla, aspecto.Negrita);
    if (casilla->accessibleDescription() != aspecto.Descripcion)
        casilla->setAccessibleDescription(aspecto.Descripcion);
    if (casilla->isHidden() != vista.Oculta)
        casilla->setVisible(!vista.Oculta);
}

void TfrmSodoku::DibujarControles()
{
    const TJugadasPermitidas permitidas = Partida().Permitidas();
    btnNuevo->setEnabled(permitidas.NuevaPartida);
    btnResolver->setEnabled(permitidas.Resolver);
    btnCorregir->setEnabled(permitidas.Corregir);
    rdNivel->setEnabled(permitidas.ElegirNivel);
    // The caption and the hint say what a press will do.
    const bool corrigiendo = Partida().Vista() == TVista::Correccion;
    btnCorregir->setText(corrigiendo ? QStringLiteral("Volver") : QStringLiteral("Corregir"));
    btnCorregir->setToolTip(corrigiendo ? QStringLiteral("Vuelve a mostrar tus números.")
                                        : QStringLiteral("Indica los números mal colocados."));
    DescribirPausa();
}

void TfrmSodoku::DibujarReloj()
{
    const QString texto = Partida().TextoDelReloj();
    if (lblReloj->text() != texto)
        lblReloj->setText(texto);
}

// ------------------------------------------------------ new game, input

void TfrmSodoku::NuevaPartida()
{
    PartidaEnCurso.Nueva(NivelElegido(), Azar);
    {
        const TRedibujoCallado callado;
        // Every cell starts afresh, its undo history too.
        ParaCadaCasilla([this](int r, int c) {
            const QSignalBlocker sinSenales(Casillas(r, c));
            Casillas(r, c)->setText(Partida().Texto(r, c));
        });
        Dibujar();
    }
}

void TfrmSodoku::btnNuevoClick()
{
    NuevaPartida();
    Aviso->Anunciar(TextosDeAviso::Nueva(Niveles[NivelElegido()]->text(), Contar(Partida(), TClaseDeCasilla::Fija)));
}

void TfrmSodoku::btnTerminarClick()
{
    close();
}

// Whatever the player did to a cell (typed, erased, pasted, undid, or a
// screen reader wrote) is the player's move; a text the game refuses is
// drawn back to the game's.
void TfrmSodoku::CasillaEditada(TCasilla *casilla)
{
    PartidaEnCurso.Escribir(casilla->Fila(), casilla->Columna(), casilla->text());
    DibujarCasilla(casilla->Fila(), casilla->Columna());
}

// The arrow keys move the focus to the neighbouring cell and stop at the
// edges. The move is a focus change like Tab, the completion check included.
void TfrmSodoku::MoverConFlecha(TCasilla *casilla, int filas, int columnas)
{
    const int fila = qBound(1, casilla->Fila() + filas, 9);
    const int columna = qBound(1, casilla->Columna() + columnas, 9);
    if (fila != casilla->Fila() || columna != casilla->Columna())
        Casillas(fila, columna)->setFocus(Qt::TabFocusReason);
    else
        Aviso->Anunciar(TextosDeAviso::Borde());
}

// ------------------------------------------------------------ the views

void TfrmSodoku::btnResolverClick()
{
    // The solved board disables the button that may hold the focus: "Nuevo"
    // is the way on.
    if (btnResolver->hasFocus() || btnCorregir->hasFocus())
        ApartarFoco(btnNuevo);
    PartidaEnCurso.Resolver();
    const TRedibujoCallado callado;
    Dibujar();
}

void TfrmSodoku::btnCorregirClick()
{
    PartidaEnCurso.AlternarCorreccion();
    {
        const TRedibujoCallado callado;
        Dibujar();
    }
    Aviso->Anunciar(TextosDeAviso::Correccion(Partida().Vista(),
                                              Contar(Partida(), TClaseDeCasilla::PuestaEnLugarDeRespuesta)));
}

// ----------------------------------------------------- completion check

void TfrmSodoku::sdk11Exit(QObject *)
{
    if (!PartidaEnCurso.ComprobarFinal())
        return;
    Pitido();
    Mensaje(QStringLiteral("Partida terminada"), QStringLiteral("Tu tiempo ha sido:"), Partida().TextoDelReloj());
    // The message took the release of the click that moved the focus, if
    // any: once that press has reached its button, let the button up again.
    QTimer::singleShot(0, this, &TfrmSodoku::SoltarBotones);
}

void TfrmSodoku::SoltarBotones()
{
    for (QAbstractButton *boton : findChildren<QAbstractButton *>())
        if (boton->isDown())
            boton->setDown(false);
}

// ------------------------------------------------------- clock and pause

// The picture swings on every tick the game takes: one of its two frames
// shows at a time.
void TfrmSodoku::RelojTimer()
{
    if (!PartidaEnCurso.Pulso())
        return;
    imgReloj1->setVisible(imgReloj1->isHidden());
    imgReloj2->setVisible(imgReloj2->isHidden());
    DibujarReloj();
}

void TfrmSodoku::btnPausaClick()
{
    const bool pausar = !Partida().Estado().Pausado;
    if (pausar)
        GuardarFoco();
    PartidaEnCurso.AlternarPausa();
    Dibujar();
    if (!pausar)
        DevolverFoco();
    Aviso->Anunciar(TextosDeAviso::Pausa(pausar));
}

void TfrmSodoku::DescribirPausa()
{
    const QString descripcion = Partida().Estado().Pausado
                                    ? QStringLiteral("Juego en pausa: pulsa o usa la tecla P o Pausa para seguir")
                                    : QStringLiteral("Pulsa o usa la tecla P o Pausa para hacer una pausa");
    for (QWidget *control : {static_cast<QWidget *>(btnPausa), static_cast<QWidget *>(imgReloj1),
                             static_cast<QWidget *>(imgReloj2)})
        if (control->accessibleDescription() != descripcion)
            control->setAccessibleDescription(descripcion);
}

// A drawing that disables or hides the control with the focus would let Qt
// pass the focus on: to "Terminar", where the next Return ends the game, or
// from a cell with an exit that judges the board. So before such a drawing
// the focus is put away, with no control holding it for a moment, and given
// to the control where the game goes on.
void TfrmSodoku::ApartarFoco(QWidget *destino)
{
    if (QWidget *foco = focusWidget(); foco && foco != destino)
        foco->clearFocus();
    destino->setFocus(Qt::OtherFocusReason);
}

// The pause hides the board and disables the buttons: the pause picture
// takes the focus for the length of the pause (Return and Space resume
// there, and Tab stays there, so no key that confirms ends the game in one
// step), and the focus is given back on resume.
void TfrmSodoku::GuardarFoco()
{
    FocoAntesDePausa = focusWidget();
    btnPausa->RetenerFoco(true);
    ApartarFoco(btnPausa);
}

void TfrmSodoku::DevolverFoco()
{
    if (FocoAntesDePausa && FocoAntesDePausa->isEnabled() && FocoAntesDePausa->isVisibleTo(this))
        FocoAntesDePausa->setFocus(Qt::OtherFocusReason);
    FocoAntesDePausa = nullptr;
    btnPausa->RetenerFoco(false);
}

// P (or the key in its place on any layout) and the Pause key pause and
// resume from anywhere in the window; the controls pass these keys on (a
// cell refuses "p" anyway). Their repeats never arrive (TFiltroDeOrdenes): a
// held key toggles once.
void TfrmSodoku::keyPressEvent(QKeyEvent *tecla)
{
    if (Teclado::EsDePausa(*tecla)) {
        btnPausa->Pulsar();
        return;
    }
    AvisarDeRechazo(*tecla);
    QWidget::keyPressEvent(tecla);
}

// A character key reaches the window from a cell only when the cell took
// nothing: the player hears why, as a sighted player sees the cell unchanged.
void TfrmSodoku::AvisarDeRechazo(const QKeyEvent &tecla)
{
    const auto *casilla = qobject_cast<const TCasilla *>(focusWidget());
    if (casilla == nullptr || Teclado::ConModificadorDeSistema(tecla) || tecla.text().size() != 1 || !tecla.text().at(0).isPrint())
        return;
    Aviso->Anunciar(TextosDeAviso::Rechazo(tecla.text().at(0), Partida().Clase(casilla->Fila(), casilla->Columna()),
                                           Partida().Vista()));
}

// ------------------------------------------------------------ dedication

void TfrmSodoku::sdk55MouseDown(QObject *, Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    if (!Gesto::EsElGesto(Button, Shift))
        return;
    TfrmDedicatoria frmDedicatoria(this);
    DialogoModal::Ejecutar(&frmDedicatoria);
}
