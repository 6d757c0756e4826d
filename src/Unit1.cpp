#include "Unit1.h"

#include "Accesibilidad.h"
#include "Dedicatoria.h"
#include "Generador.h"
#include "plataforma/Apariencia.h"
#include "plataforma/Colores.h"
#include "plataforma/Imagenes.h"
#include "util/Utilidades.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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

QString NombreCasilla(int fila, int columna)
{
    return QStringLiteral("sdk%1%2").arg(fila).arg(columna);
}

void PonerFondo(QWidget *control, const QColor &color)
{
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::Base, color);
    control->setPalette(paleta);
}

void PonerNegrita(QWidget *control, bool negrita)
{
    QFont letra = control->font();
    letra.setBold(negrita);
    control->setFont(letra);
}

QString TextoDigito(qint32 valor)
{
    return QString::number(valor);
}

// Keys that edit or move rather than type: they keep the cell's usual
// behaviour even where the platform attaches a text to them.
bool EsTeclaDeEdicion(int tecla)
{
    switch (tecla) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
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
        auto *casilla = new QLineEdit(this);
        casilla->setObjectName(NombreCasilla(r, c));
        casilla->setGeometry(Escala.Rect(PosicionCasilla(c), PosicionCasilla(r), 25, 25));
        casilla->setMaxLength(1);
        casilla->setAlignment(Qt::AlignCenter);
        casilla->setAcceptDrops(false);
        casilla->setAccessibleName(QStringLiteral("Fila %1, columna %2").arg(r).arg(c));
        casilla->setTextMargins(0, 0, 0, 0);
        casilla->installEventFilter(this);
    });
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

    btnPausa = new QFrame(this);
    btnPausa->setObjectName(QStringLiteral("btnPausa"));
    btnPausa->setGeometry(Escala.Rect(310, 200, 90, 140));
    btnPausa->setFrameStyle(QFrame::Panel | QFrame::Raised);
    btnPausa->setToolTip(QStringLiteral("Hacer una pausa..."));
    btnPausa->setAccessibleName(QStringLiteral("Pausa"));
    btnPausa->installEventFilter(this);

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
        imagen->installEventFilter(this);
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
    ParaCadaCasilla([&](int r, int c) { orden << findChild<QLineEdit *>(NombreCasilla(r, c)); });
    for (QRadioButton *nivel : Niveles)
        orden << nivel;
    orden << btnNuevo << btnResolver << btnCorregir << btnTerminar;
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    panFondo->setFocusPolicy(Qt::NoFocus);
    btnPausa->setFocusPolicy(Qt::NoFocus);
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
    ParaCadaCasilla([this](int r, int c) { Casillas(r, c) = findChild<QLineEdit *>(NombreCasilla(r, c)); });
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
        QLineEdit *casilla = Casillas(r, c);
        const bool fija = Fijas(r, c) == 1;
        casilla->setText(fija ? TextoDigito(Solucion(r, c)) : QString());
        PonerNegrita(casilla, fija);
        casilla->setReadOnly(fija);
        PonerFondo(casilla, fija ? Colores::clSilver : Colores::clWindow());
        casilla->setAccessibleDescription(fija ? QStringLiteral("Fija") : QStringLiteral("Por rellenar"));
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

bool TfrmSodoku::CaracterAdmitido(QChar caracter)
{
    const char16_t codigo = caracter.unicode();
    return codigo == 8 || (codigo >= u'1' && codigo <= u'9');
}

void TfrmSodoku::sdk11KeyPress(QObject *, QChar &Key)
{
    if (!CaracterAdmitido(Key))
        Key = QChar();
}

bool TfrmSodoku::FiltrarTecla(QLineEdit *casilla, QKeyEvent *tecla)
{
    if (MoverConFlecha(casilla, tecla->key()))
        return true;
    if (EsTeclaDeEdicion(tecla->key()))
        return false;
    const QString tecleado = CaracteresTecleados(tecla);
    for (QChar caracter : tecleado) {
        sdk11KeyPress(casilla, caracter);
        if (caracter.isNull())
            return true;
    }
    return false;
}

// A cell holds one character, so the arrow keys have no caret to move: they
// move the focus to the neighbouring cell instead and stop at the edges. The
// move is a focus change like Tab, the completion check included.
bool TfrmSodoku::MoverConFlecha(QLineEdit *casilla, int tecla)
{
    int filas = 0;
    int columnas = 0;
    switch (tecla) {
    case Qt::Key_Up: filas = -1; break;
    case Qt::Key_Down: filas = 1; break;
    case Qt::Key_Left: columnas = -1; break;
    case Qt::Key_Right: columnas = 1; break;
    default: return false;
    }
    bool movida = false;
    ParaCadaCasilla([&](int r, int c) {
        if (movida || Casillas(r, c) != casilla)
            return;
        const int fila = qBound(1, r + filas, 9);
        const int columna = qBound(1, c + columnas, 9);
        if (fila != r || columna != c)
            Casillas(fila, columna)->setFocus(Qt::TabFocusReason);
        movida = true;
    });
    return movida;
}

// Text composed by an input method arrives as a commit rather than as key
// presses; it goes through the same filter, character by character.
bool TfrmSodoku::FiltrarEntradaDeMetodo(QLineEdit *casilla, QInputMethodEvent *entrada)
{
    // A read-only line edit still takes input-method text into a selection.
    if (casilla->isReadOnly())
        return true;
    QString admitido;
    for (QChar caracter : entrada->commitString()) {
        sdk11KeyPress(casilla, caracter);
        if (!caracter.isNull() && caracter.unicode() != 8)
            admitido += caracter;
    }
    if (admitido == entrada->commitString() && entrada->preeditString().isEmpty())
        return false;
    if (!admitido.isEmpty()) {
        QInputMethodEvent limpio;
        limpio.setCommitString(admitido);
        QCoreApplication::sendEvent(casilla, &limpio);
    }
    return true;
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
        QLineEdit *casilla = Casillas(r, c);
        const QString digito = TextoDigito(Solucion(r, c));
        Respuestas(r, c) = casilla->text();
        if ((tambienVacias || !casilla->text().isEmpty()) && casilla->text() != digito) {
            PonerFondo(casilla, Colores::clRed);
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
}

// Focus also leaves a cell when the whole window loses activation or a popup
// opens; only a move to another control of this window counts as an exit.
bool TfrmSodoku::SalidaHaciaEstaVentana(const QFocusEvent *salida) const
{
    if (salida->reason() == Qt::ActiveWindowFocusReason || salida->reason() == Qt::PopupFocusReason)
        return false;
    const QWidget *nuevo = QApplication::focusWidget();
    return nuevo != nullptr && nuevo->window() == this;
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
    if (!pausar && CasillaAntesDePausa)
        CasillaAntesDePausa->setFocus(Qt::OtherFocusReason);
    Pausado = pausar;
    DescribirPausa();
}

void TfrmSodoku::DescribirPausa()
{
    const QString descripcion = Pausado ? QStringLiteral("Juego en pausa: pulsa para seguir")
                                        : QStringLiteral("Pulsa para hacer una pausa");
    for (QWidget *control : {static_cast<QWidget *>(btnPausa), static_cast<QWidget *>(imgReloj1),
                             static_cast<QWidget *>(imgReloj2)})
        control->setAccessibleDescription(descripcion);
}

void TfrmSodoku::FijarControlesDePausa(bool pausar)
{
    QWidget *controles[] = {btnNuevo, btnCorregir, btnResolver, rdNivel};
    if (pausar) {
        // A hidden cell cannot keep the focus; let it go without an exit, so
        // that pausing never judges the board.
        auto *enfocada = qobject_cast<QLineEdit *>(focusWidget());
        CasillaAntesDePausa = enfocada && enfocada->hasFocus() ? enfocada : nullptr;
        if (CasillaAntesDePausa)
            CasillaAntesDePausa->clearFocus();
    }
    for (int i = 0; i < 4; ++i) {
        if (pausar)
            ActivosAntesDePausa[i] = controles[i]->isEnabled();
        controles[i]->setEnabled(pausar ? false : ActivosAntesDePausa[i]);
    }
}

bool TfrmSodoku::EsClickDePausa(QObject *objeto, QEvent *evento)
{
    if (objeto != btnPausa && objeto != imgReloj1 && objeto != imgReloj2)
        return false;
    if (evento->type() != QEvent::MouseButtonPress && evento->type() != QEvent::MouseButtonRelease)
        return false;
    auto *raton = static_cast<QMouseEvent *>(evento);
    if (raton->button() != Qt::LeftButton)
        return false;
    const auto *control = static_cast<QWidget *>(objeto);
    if (evento->type() == QEvent::MouseButtonRelease && control->rect().contains(raton->position().toPoint()))
        btnPausaClick();
    return true;
}

// ------------------------------------------------------------ dedication

bool TfrmSodoku::sdk55MouseDown(QObject *, Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    if (Button != Qt::RightButton || (Shift & TresModificadores) != TresModificadores)
        return false;
    TfrmDedicatoria frmDedicatoria(this);
    frmDedicatoria.exec();
    activateWindow();
    return true;
}

// ---------------------------------------------------------------- events

bool TfrmSodoku::eventFilter(QObject *objeto, QEvent *evento)
{
    if (EsClickDePausa(objeto, evento))
        return true;
    auto *casilla = qobject_cast<QLineEdit *>(objeto);
    if (!casilla)
        return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress:
        return FiltrarTecla(casilla, static_cast<QKeyEvent *>(evento));
    case QEvent::InputMethod:
        return FiltrarEntradaDeMetodo(casilla, static_cast<QInputMethodEvent *>(evento));
    case QEvent::FocusOut:
        if (SalidaHaciaEstaVentana(static_cast<QFocusEvent *>(evento)))
            sdk11Exit(casilla);
        break;
    case QEvent::MouseButtonPress:
        if (casilla == Casillas(5, 5)) {
            auto *raton = static_cast<QMouseEvent *>(evento);
            return sdk55MouseDown(casilla, raton->button(), raton->modifiers());
        }
        break;
    case QEvent::ContextMenu:
        // The gesture that opens the dedication does not also open the menu.
        if (casilla == Casillas(5, 5))
            return (static_cast<QContextMenuEvent *>(evento)->modifiers() & TresModificadores) == TresModificadores;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}
