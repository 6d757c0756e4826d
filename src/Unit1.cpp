#include "Unit1.h"

#include "Accesibilidad.h"
#include "Casilla.h"
#include "Dedicatoria.h"
#include "Generador.h"
#include "PanelPausa.h"
#include "ReglaDeEntrada.h"
#include "plataforma/Apariencia.h"
#include "plataforma/Colores.h"
#include "plataforma/Imagenes.h"
#include "plataforma/Pantalla.h"
#include "plataforma/Teclado.h"
#include "util/Utilidades.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace
{
constexpr Qt::KeyboardModifiers TresModificadores =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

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
    control->setPalette(paleta);
}

void PonerNegrita(QWidget *control, bool negrita)
{
    QFont letra = control->font();
    letra.setBold(negrita);
    control->setFont(letra);
}

// What a screen reader says of a cell the player fills.
QString DescripcionAbierta()
{
    return QStringLiteral("Por rellenar");
}

QString TextoDigito(qint32 valor)
{
    return QString::number(valor);
}
}

TfrmSodoku::TfrmSodoku(std::optional<quint32> semilla, QWidget *parent)
    : QWidget(parent), SemillaDada(semilla), Escala(QGuiApplication::primaryScreen())
{
    static const bool fabricaInstalada = (QAccessible::installFactory(FabricaDeAccesibles), true);
    Q_UNUSED(fabricaInstalada);
    CrearVentana();
    CrearTablero();
    CrearNivel();
    CrearBotones();
    CrearReloj();
    OrdenDeTabulacion();
    EncajarTextos(this);
    // The clock grows up to three digits of hours.
    EncajarTexto(lblReloj, QStringLiteral("255 h : 59 m : 59 s"));
    FormCreate();
}

// ---------------------------------------------------------------- layout

void TfrmSodoku::CrearVentana()
{
    setObjectName(QStringLiteral("frmSodoku"));
    setWindowTitle(TituloVentana());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(Escala.Tamano(600, 364));
    move(Escala.Punto(192, 133));
    Pantalla::MantenerEnPantalla(this);

    AplicarAparienciaDeVentana(this, Escala);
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

// Every cell shares the key filter and the exit handler; the centre cell
// alone also reports its mouse presses.
void TfrmSodoku::ConectarCasilla(TCasilla *casilla)
{
    casilla->FijarFiltro([this](QObject *Sender, QChar &Key) { sdk11KeyPress(Sender, Key); });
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

    lblReloj = new QLabel(QStringLiteral("00 h : 00 m : 00 s"), this);
    lblReloj->setObjectName(QStringLiteral("lblReloj"));
    lblReloj->setGeometry(Escala.Rect(288, 176, 113, 17));
    lblReloj->setAlignment(Qt::AlignRight | Qt::AlignTop);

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
        auto *imagen = new QLabel(btnPausa);
        imagen->setObjectName(QLatin1String(nombres[i]));
        imagen->setGeometry(Escala.Rect(10, 10, 70, 120));
        imagen->setScaledContents(true);
        imagen->setAccessibleName(QStringLiteral("Pausa"));
        imagen->setPixmap(CargarImagen(QLatin1String(cuadros[i]), "bmp"));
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
    SinCorregir = true;
    BotonesActivos = true;
    imgReloj1->setVisible(true);
    imgReloj2->setVisible(false);
    Pausado = false;
    DescribirPausa();
    Azar.Sembrar(SemillaDada.value_or(TAleatorio::SemillaDeLaHora()));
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

// ------------------------------------------------------ new game, input

void TfrmSodoku::NuevaPartida()
{
    if (!BotonesActivos) {
        btnResolver->setEnabled(true);
        btnCorregir->setEnabled(true);
        BotonesActivos = true;
    }
    ParaCadaCasilla([this](int r, int c) {
        Casillas(r, c)->clear();
        Casillas(r, c)->setEnabled(true);
        PonerNegrita(Casillas(r, c), false);
    });
    Generador::GenerarSolucion(Solucion, Azar);
    Generador::ElegirFijas(Fijas, NivelElegido(), Azar);
    ParaCadaCasilla([this](int r, int c) {
        TCasilla *casilla = Casillas(r, c);
        const bool fija = Fijas(r, c) == 1;
        casilla->setText(fija ? TextoDigito(Solucion(r, c)) : QString());
        PonerNegrita(casilla, fija);
        casilla->setReadOnly(fija);
        PonerFondo(casilla, fija ? Colores::clSilver : Colores::clWindow());
        casilla->setAccessibleDescription(fija ? QStringLiteral("Fija") : DescripcionAbierta());
    });
    Horas = Minutos = Segundos = 0;
    EnMarcha = true;
    lblReloj->setText(TextoReloj());
}

void TfrmSodoku::btnNuevoClick()
{
    NuevaPartida();
}

void TfrmSodoku::btnTerminarClick()
{
    close();
}

void TfrmSodoku::sdk11KeyPress(QObject *, QChar &Key)
{
    if (!ReglaDeEntrada::CaracterAdmitido(Key))
        Key = QChar();
}

// The arrow keys move the focus to the neighbouring cell and stop at the
// edges. The move is a focus change like Tab, the completion check included.
void TfrmSodoku::MoverConFlecha(TCasilla *casilla, int filas, int columnas)
{
    const int fila = qBound(1, casilla->Fila() + filas, 9);
    const int columna = qBound(1, casilla->Columna() + columnas, 9);
    if (fila != casilla->Fila() || columna != casilla->Columna())
        Casillas(fila, columna)->setFocus(Qt::TabFocusReason);
}

// ------------------------------------------------------------ the views

void TfrmSodoku::btnResolverClick()
{
    EnMarcha = false;
    MostrarSolucion();
}

void TfrmSodoku::btnCorregirClick()
{
    AlternarCorreccion();
}

void TfrmSodoku::MostrarSolucion()
{
    BloquearCasillas();
    if (BotonesActivos) {
        // Qt would pass the focus of a button it disables on to "Terminar",
        // where the next Return ends the game; "Nuevo" is the way on.
        if (btnResolver->hasFocus() || btnCorregir->hasFocus())
            btnNuevo->setFocus(Qt::OtherFocusReason);
        btnResolver->setEnabled(false);
        btnCorregir->setEnabled(false);
        BotonesActivos = false;
    }
    MarcarEquivocadas(true);
}

void TfrmSodoku::MarcarEquivocadas(bool tambienVacias)
{
    ParaCadaCasilla([&](int r, int c) {
        if (Fijas(r, c) != 0)
            return;
        TCasilla *casilla = Casillas(r, c);
        const QString digito = TextoDigito(Solucion(r, c));
        Respuestas(r, c) = casilla->text();
        if ((tambienVacias || !casilla->text().isEmpty()) && casilla->text() != digito) {
            PonerFondo(casilla, Colores::clRed);
            // A screen reader cannot see the red: it hears why the digit is there.
            casilla->setAccessibleDescription(casilla->text().isEmpty()
                                                  ? QStringLiteral("Cifra puesta por el juego: la casilla estaba vacía")
                                                  : QStringLiteral("Cifra puesta por el juego en lugar de tu respuesta equivocada, %1")
                                                        .arg(casilla->text()));
            casilla->setText(digito);
        }
    });
}

void TfrmSodoku::AlternarCorreccion()
{
    if (SinCorregir)
        ActivarCorreccion();
    else
        DesactivarCorreccion();
}

void TfrmSodoku::ActivarCorreccion()
{
    BloquearCasillas();
    MarcarEquivocadas(false);
    btnNuevo->setEnabled(false);
    btnResolver->setEnabled(false);
    btnCorregir->setText(QStringLiteral("Volver"));
    SinCorregir = false;
}

void TfrmSodoku::DesactivarCorreccion()
{
    DesbloquearCasillas();
    ParaCadaCasilla([this](int r, int c) {
        if (Fijas(r, c) != 0)
            return;
        PonerFondo(Casillas(r, c), Colores::clWindow());
        Casillas(r, c)->setAccessibleDescription(DescripcionAbierta());
        Casillas(r, c)->setText(Respuestas(r, c));
    });
    btnNuevo->setEnabled(true);
    btnResolver->setEnabled(true);
    btnCorregir->setText(QStringLiteral("Corregir"));
    SinCorregir = true;
}

void TfrmSodoku::BloquearCasillas()
{
    ParaCadaCasilla([this](int r, int c) { Casillas(r, c)->setReadOnly(true); });
}

void TfrmSodoku::DesbloquearCasillas()
{
    ParaCadaCasilla([this](int r, int c) { Casillas(r, c)->setReadOnly(Fijas(r, c) != 0); });
}

// ----------------------------------------------------- completion check

void TfrmSodoku::sdk11Exit(QObject *)
{
    bool todasLlenas = true;
    bool todasCorrectas = true;
    ParaCadaCasilla([&](int r, int c) {
        const QString texto = Casillas(r, c)->text();
        todasLlenas = todasLlenas && !texto.isEmpty();
        todasCorrectas = todasCorrectas && texto == TextoDigito(Solucion(r, c));
    });
    if (!todasLlenas || !todasCorrectas)
        return;
    Pitido();
    EnMarcha = false;
    const QString tiempo = lblReloj->text();
    Mensaje(QStringLiteral("Partida terminada"), QStringLiteral("Tu tiempo ha sido:"), tiempo);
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

QString TfrmSodoku::TextoReloj() const
{
    return RellenaCeros(Horas, 2, true) + QStringLiteral(" h : ") + RellenaCeros(Minutos, 2, true)
           + QStringLiteral(" m : ") + RellenaCeros(Segundos, 2, true) + QStringLiteral(" s");
}

void TfrmSodoku::RelojTimer()
{
    if (Pausado)
        return;
    ++Pulsos;
    imgReloj1->setVisible(!imgReloj1->isVisible());
    imgReloj2->setVisible(!imgReloj2->isVisible());
    if (Pulsos > 1) {
        Pulsos = 0;
        if (EnMarcha) {
            if (++Segundos == 60) {
                Segundos = 0;
                if (++Minutos == 60) {
                    Minutos = 0;
                    ++Horas;  // a byte: wraps to 0 after 255 hours
                }
            }
            lblReloj->setText(TextoReloj());
        }
    }
}

void TfrmSodoku::btnPausaClick()
{
    const bool pausar = !Pausado;
    FijarControlesDePausa(pausar);
    ParaCadaCasilla([&](int r, int c) { Casillas(r, c)->setVisible(!pausar); });
    if (!pausar)
        DevolverFoco();
    Pausado = pausar;
    DescribirPausa();
}

void TfrmSodoku::DescribirPausa()
{
    const QString descripcion = Pausado ? QStringLiteral("Juego en pausa: pulsa o usa la tecla P o Pausa para seguir")
                                        : QStringLiteral("Pulsa o usa la tecla P o Pausa para hacer una pausa");
    for (QWidget *control : {static_cast<QWidget *>(btnPausa), static_cast<QWidget *>(imgReloj1),
                             static_cast<QWidget *>(imgReloj2)})
        control->setAccessibleDescription(descripcion);
}

void TfrmSodoku::FijarControlesDePausa(bool pausar)
{
    QWidget *controles[] = {btnNuevo, btnCorregir, btnResolver, rdNivel};
    if (pausar)
        GuardarFoco();
    for (int i = 0; i < 4; ++i) {
        if (pausar)
            ActivosAntesDePausa[i] = controles[i]->isEnabled();
        controles[i]->setEnabled(pausar ? false : ActivosAntesDePausa[i]);
    }
}

// The pause disables or hides the control with the focus, and Qt would pass
// the focus on: to "Terminar", where the next Return ends the game, or from a
// cell with an exit that judges the board. So the focus is put away first,
// with no control holding it while paused, and given back on resume.
void TfrmSodoku::GuardarFoco()
{
    FocoAntesDePausa = focusWidget();
    if (FocoAntesDePausa)
        FocoAntesDePausa->clearFocus();
}

void TfrmSodoku::DevolverFoco()
{
    if (FocoAntesDePausa && FocoAntesDePausa->isEnabled() && FocoAntesDePausa->isVisibleTo(this))
        FocoAntesDePausa->setFocus(Qt::OtherFocusReason);
    FocoAntesDePausa = nullptr;
}

// P (or the key in its place on any layout) and the Pause key pause and
// resume from anywhere in the window; the controls pass these keys on (a
// cell refuses "p" anyway). A held key toggles once: its repeats would make
// the whole board flash many times a second.
void TfrmSodoku::keyPressEvent(QKeyEvent *tecla)
{
    const bool conOtras = tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (tecla->key() == Qt::Key_Pause || (Teclado::EsLaP(tecla) && !conOtras)) {
        if (!tecla->isAutoRepeat())
            btnPausa->Pulsar();
        return;
    }
    QWidget::keyPressEvent(tecla);
}

// ------------------------------------------------------------ dedication

void TfrmSodoku::sdk55MouseDown(QObject *, Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    if (Button != Qt::RightButton || (Shift & TresModificadores) != TresModificadores)
        return;
    TfrmDedicatoria frmDedicatoria(this);
    frmDedicatoria.exec();
    activateWindow();
}
