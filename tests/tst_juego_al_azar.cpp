#include "SodokuDePrueba.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <random>

// A careless player at random: thousands of clicks, keys of every kind, input
// method commits, clock ticks, pauses and the dedication gesture, from a seed.
// After every action the window must show the game it holds, and the game,
// asked through its own questions, must be where the player's actions lead: a
// small model keeps what the player expects (the view, the pause, the entries
// a view saved). A failure names the seed, the action number and the last
// actions, so that it can be repeated.

namespace
{
constexpr int AccionesPorSemilla = 10000;
constexpr int AccionesRecordadas = 20;

// QTest warns about every synthetic event that nobody accepted: clicks on
// labels and keys a cell refuses. Thousands of them say nothing here.
QtMessageHandler ManejadorAnterior = nullptr;

void SinAvisosDeEventos(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtWarningMsg
        && (texto.startsWith(QLatin1String("Mouse event \""))
            || texto == QLatin1String("Keyboard event not accepted by receiving widget")))
        return;
    if (ManejadorAnterior)
        ManejadorAnterior(tipo, contexto, texto);
}

// In the order of TVista.
constexpr const char *NombresDeVistas[] = {"game", "correction", "solution"};

QString NombreVista(TVista vista)
{
    return QString::fromLatin1(NombresDeVistas[int(vista)]);
}

// What a player finds on in each view, in the order of TVista, when the game
// is not paused: "Nuevo", "Resolver", "Corregir" and the level, and the
// caption of "Corregir". A pause turns all of them off and keeps the caption.
struct TBotones
{
    TJugadasPermitidas Permitidas;
    const char *Titulo;
};

constexpr TBotones BotonesDeLaVista[] = {
    {{true, true, true, true}, "Corregir"},    // game
    {{false, false, true, true}, "Volver"},    // correction
    {{true, false, false, true}, "Corregir"},  // solution
};

const TBotones &BotonesDe(TVista vista)
{
    return BotonesDeLaVista[int(vista)];
}

QString Describir(const TJugadasPermitidas &permitidas)
{
    return QStringLiteral("Nuevo %1, Resolver %2, Corregir %3, rdNivel %4")
        .arg(permitidas.NuevaPartida)
        .arg(permitidas.Resolver)
        .arg(permitidas.Corregir)
        .arg(permitidas.ElegirNivel);
}

// What an action may do to the texts of the cells.
enum class TEfecto {
    Ninguno,   // no cell changes
    Rechazo,   // a refused key or commit: no cell changes either
    Edicion,   // only the target cell may change
    Programa,  // a button: the model says what the cells hold
};

int Indice(int r, int c)
{
    return (r - 1) * 9 + (c - 1);
}

int Fila(int i)
{
    return i / 9 + 1;
}

int Columna(int i)
{
    return i % 9 + 1;
}

bool EsDigitoValido(const QString &texto)
{
    return texto.size() == 1 && texto.at(0) >= u'1' && texto.at(0) <= u'9';
}

// One character: one UTF-16 unit or one surrogate pair.
bool UnCaracterComoMucho(const QString &texto)
{
    if (texto.size() <= 1)
        return true;
    return texto.size() == 2 && texto.at(0).isHighSurrogate() && texto.at(1).isLowSurrogate();
}

QString Cp(char32_t punto)
{
    return QString::fromUcs4(&punto, 1);
}

// Printable form of a text for the action log.
QString Visible(const QString &texto)
{
    QString salida;
    for (QChar caracter : texto) {
        const char16_t u = caracter.unicode();
        if (u >= 0x20 && u < 0x7f && u != u'"' && u != u'\\' && u != u'%')
            salida += caracter;
        else
            salida += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
    }
    return u'"' + salida + u'"';
}

// The clock's side of the game's state.
struct TReloj
{
    int Tiempo = 0;  // the seconds it shows
    qint32 Pulsos = 0;
    bool PrimerCuadro = true;
    bool EnMarcha = false;
    bool Pausado = false;

    bool operator==(const TReloj &) const = default;
};

// The clock of the game's state, with the frame the window's picture shows.
TReloj RelojDe(const TEstadoDePartida &estado, bool primerCuadro)
{
    return {estado.Horas * 3600 + estado.Minutos * 60 + estado.Segundos, estado.Pulsos, primerCuadro,
            estado.EnMarcha, estado.Pausado};
}

// A key as the test sends it.
struct TTecla
{
    Qt::Key Codigo = Qt::Key_unknown;
    QString Texto;
    Qt::KeyboardModifiers Modificadores;
    bool Rechazada = false;      // the cell must not change
    bool Pega = false;           // pastes the clipboard
    QString Portapapeles;        // set before the key when not null
    bool CambiaPortapapeles = false;
};

TTecla Tecla(Qt::Key codigo, const QString &texto = {}, Qt::KeyboardModifiers modificadores = {},
             bool rechazada = false)
{
    TTecla t;
    t.Codigo = codigo;
    t.Texto = texto;
    t.Modificadores = modificadores;
    t.Rechazada = rechazada;
    return t;
}

// Everything one action did or promised, for the checks that follow it.
struct TAccion
{
    QString Texto;
    TEfecto Efecto = TEfecto::Ninguno;
    int Objetivo = -1;            // index of the target cell
    bool ConPrevision = false;    // the target must end up showing Prevista
    QString Prevista;
    int Dedicatorias = 0;         // dedication dialogs it must open
    QPushButton *Boton = nullptr;  // the button clicked
    bool BotonActivo = false;     // ... and whether it was enabled (so it must fire)
    bool NuevaPartida = false;    // a new game was started
    bool Volver = false;          // back from the correction view
    bool Pausa = false;           // a click on the clock: pause or resume
};

class TJugadorAlAzar
{
public:
    TJugadorAlAzar(TSodokuDePrueba &ventana, TCerradorDeModales &modales, quint32 semilla)
        : w(ventana), Modales(modales), Semilla(semilla), Azar(semilla)
    {
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                Casillas[Indice(r, c)] = w.Casilla(r, c);
        btnNuevo = w.Control<QPushButton>("btnNuevo");
        btnResolver = w.Control<QPushButton>("btnResolver");
        btnCorregir = w.Control<QPushButton>("btnCorregir");
        btnTerminar = w.Control<QPushButton>("btnTerminar");
        rdNivel = w.Control<QGroupBox>("rdNivel");
        for (int i = 0; i < 3; ++i)
            Niveles[i] = w.Control<QRadioButton>(qPrintable(QStringLiteral("rdNivel%1").arg(i)));
        lblReloj = w.Control<QLabel>("lblReloj");
        imgReloj1 = w.Control<QLabel>("imgReloj1");
        imgReloj2 = w.Control<QLabel>("imgReloj2");
        btnPausa = w.Control<QWidget>("btnPausa");
        panFondo = w.Control<QWidget>("panFondo");

        // The clicked signals are counted, so that a click that should have
        // done nothing (or something) is seen.
        QObject::connect(btnNuevo, &QPushButton::clicked, &w, [this] { ++Pulsados[0]; });
        QObject::connect(btnResolver, &QPushButton::clicked, &w, [this] { ++Pulsados[1]; });
        QObject::connect(btnCorregir, &QPushButton::clicked, &w, [this] { ++Pulsados[2]; });
        QObject::connect(btnTerminar, &QPushButton::clicked, &w, [this] { ++Pulsados[3]; });

        // The game's timer keeps running while a modal window is open: a few
        // ticks arrive from inside its event loop.
        Modales.AntesDeCerrar = [this](QWidget *modal) { PulsosEnModal(modal); };
    }

    ~TJugadorAlAzar() { Modales.AntesDeCerrar = nullptr; }

    TJugadorAlAzar(const TJugadorAlAzar &) = delete;
    TJugadorAlAzar &operator=(const TJugadorAlAzar &) = delete;

    bool Listo() const
    {
        for (QLineEdit *casilla : Casillas)
            if (!casilla)
                return false;
        return btnNuevo && btnResolver && btnCorregir && btnTerminar && rdNivel && Niveles[0] && Niveles[1]
               && Niveles[2] && lblReloj && imgReloj1 && imgReloj2 && btnPausa && panFondo;
    }

    // Plays the given number of actions; returns the first failure, or an
    // empty text when every check held after every action.
    QString Jugar(int acciones)
    {
        QString fallo = Comprobar(TFoto(), nullptr);
        if (fallo.isEmpty())
            fallo = ComprobarTablero(NivelMarcado());
        if (!fallo.isEmpty())
            return Informe(-1, QStringLiteral("before the first action: ") + fallo);
        for (int i = 0; i < acciones; ++i) {
            const TFoto antes = Foto();
            const qsizetype mensajes = Modales.Textos.size();
            const qsizetype modales = Modales.Titulos.size();
            Pulsados = {};
            Giros = Contados = 0;
            const TAccion accion = UnaAccion();
            Registro.push_back(QStringLiteral("#%1 %2%3").arg(i).arg(accion.Texto, NotaModal));
            NotaModal.clear();
            if (Registro.size() > AccionesRecordadas)
                Registro.pop_front();
            if (Modales.Titulos.size() != modales)
                EsperarActivacion();
            else if (i % 16 == 0)
                QCoreApplication::processEvents();  // paint now and then, as a real session does
            fallo = Comprobar(antes, &accion, mensajes, modales);
            if (!fallo.isEmpty())
                return Informe(i, fallo);
            ++Hechas;
            Cuenta[Modelo.Pausado ? 3 : int(Modelo.Vista)] += 1;
        }
        return {};
    }

    int Hechas = 0;
    std::array<int, 3> Mensajes{};  // by the view they came from, in the order of TVista
    int Dedicatorias = 0;
    std::array<int, 4> Cuenta{};  // actions ending in each view, and paused

private:
    // What the player expects from the actions alone.
    struct TModelo
    {
        TVista Vista = TVista::Juego;
        bool Pausado = false;
        TsdkRespuesta Guardadas;        // the entries when the view opened
        std::array<bool, 81> Pegada{};  // a paste reached the cell in this game
        int CasillaPausada = -1;        // the cell focused when the game was paused
    };

    // The game and the window before an action.
    struct TFoto
    {
        TEstadoDePartida Estado;
        QWidget *Foco = nullptr;
        QString Reloj;
        bool PrimerCuadro = true; // the clock picture shows its first frame
        bool Completo = false;  // every cell showed its digit (TableroCompleto)
        TVista Vista = TVista::Juego;
        int Pitidos = 0;
    };

    // ---------------------------------------------------------- helpers

    quint32 Sorteo(quint32 n) { return n ? Azar() % n : 0; }
    bool Probabilidad(int porCiento) { return Sorteo(100) < quint32(porCiento); }

    QString Digito(int i) const { return w.Digito(Fila(i), Columna(i)); }
    bool EsFija(int i) const { return w.Estado().Fijas(Fila(i), Columna(i)) == 1; }
    static QString Nombre(int i) { return QStringLiteral("sdk%1%2").arg(Fila(i)).arg(Columna(i)); }

    int IndiceDe(const QWidget *control) const
    {
        for (int i = 0; i < 81; ++i)
            if (Casillas[i] == control)
                return i;
        return -1;
    }

    QString NombreDe(const QWidget *control) const
    {
        if (!control)
            return QStringLiteral("(none)");
        return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                               : control->objectName();
    }

    int NivelMarcado() const
    {
        int nivel = -1;
        for (int i = 0; i < 3; ++i)
            if (Niveles[i]->isChecked())
                nivel = nivel == -1 ? i : -2;
        return nivel;
    }

    TFoto Foto() const
    {
        TFoto foto;
        foto.Estado = w.Estado();
        foto.Completo = TableroCompleto();
        foto.Foco = QApplication::focusWidget();
        foto.Reloj = TextoReloj(foto.Estado.Horas, foto.Estado.Minutos, foto.Estado.Segundos);
        foto.PrimerCuadro = !imgReloj1->isHidden();
        foto.Vista = Modelo.Vista;
        foto.Pitidos = Contador.Pitidos;
        return foto;
    }

    // Whether every one of the 81 cells shows the digit of the solution the
    // game holds, compared here cell by cell, givens included.
    bool TableroCompleto() const
    {
        for (int i = 0; i < 81; ++i)
            if (Casillas[i]->text() != QString::number(w.Estado().Solucion(Fila(i), Columna(i))))
                return false;
        return true;
    }

    // After a modal window the main one must become the active window again.
    void EsperarActivacion()
    {
        for (int i = 0; i < 200 && QApplication::activeWindow() != &w; ++i)
            QTest::qWait(1);
        QCoreApplication::processEvents();
    }

    QString Informe(int accion, const QString &fallo) const
    {
        QString texto = QStringLiteral("seed %1, action %2: %3\nlast actions (view %4%5):")
                            .arg(Semilla)
                            .arg(accion)
                            .arg(fallo, NombreVista(Modelo.Vista),
                                 Modelo.Pausado ? QStringLiteral(", paused") : QString());
        for (const QString &linea : Registro)
            texto += QStringLiteral("\n  ") + linea;
        return texto;
    }

    // The cell receiving keys now: the focused cell, when it can be seen.
    QLineEdit *CasillaConFoco() const
    {
        auto *casilla = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return casilla && IndiceDe(casilla) >= 0 && casilla->isVisible() ? casilla : nullptr;
    }

    // ---------------------------------------------------------- actions

    enum TTipo {
        Teclas, Metodo, Click, Tab, Flecha, Nuevo, Resolver, Corregir, Nivel, PausaReloj, Reloj, Gesto,
        CasiGesto, Doble, Fuera, EspacioEnFoco, Tipos
    };

    // How likely each kind of action is now. The buttons lean on the view,
    // so that the game view, where typing counts, gets most of the actions:
    // a player leaves a solution with Nuevo and a correction with Volver.
    std::array<int, Tipos> Pesos() const
    {
        std::array<int, Tipos> p{300, 60, 120, 100, 40, 0, 0, 0, 25, 0, 170, 10, 15, 15, 15, 25};
        if (Modelo.Pausado) {
            p[Nuevo] = p[Resolver] = p[Corregir] = 5;
            p[PausaReloj] = 60;
            p[Gesto] = p[CasiGesto] = p[Doble] = 0;  // the cells are hidden
        } else {
            p[PausaReloj] = 8;
            switch (Modelo.Vista) {
            case TVista::Juego:
                p[Nuevo] = Diligencia > 0 ? 0 : 15;
                p[Resolver] = Diligencia > 0 ? 0 : 8;
                p[Corregir] = Diligencia > 0 ? 2 : 12;
                break;
            case TVista::Solucion:
                p[Nuevo] = 40;
                p[Resolver] = p[Corregir] = 5;
                break;
            case TVista::Correccion:
                p[Nuevo] = p[Resolver] = 5;
                p[Corregir] = 50;
                break;
            }
        }
        return p;
    }

    TAccion UnaAccion()
    {
        // A key or a commit right after the click that prepared it.
        if (Pendiente == 1 && CasillaConFoco()) {
            Pendiente = 0;
            return Teclear();
        }
        if (Pendiente == 2 && CasillaConFoco()) {
            Pendiente = 0;
            return Componer();
        }
        Pendiente = 0;
        // Now and then the player settles down and fills the board in, so
        // that games are also finished by hand.
        if (Diligencia > 0)
            --Diligencia;
        else if (Sorteo(600) == 0)
            Diligencia = 400;

        const std::array<int, Tipos> pesos = Pesos();
        int total = 0;
        for (int peso : pesos)
            total += peso;
        int dado = int(Sorteo(quint32(total)));
        int tipo = 0;
        while (dado >= pesos[tipo])
            dado -= pesos[tipo++];

        switch (TTipo(tipo)) {
        case Teclas: {
            // Into the focused cell, or click a cell first and type on the
            // next action; filling in, on to a cell still to be done.
            QLineEdit *casilla = CasillaConFoco();
            const bool hecha = casilla && Diligencia > 0 && casilla->text() == Digito(IndiceDe(casilla));
            if (Modelo.Pausado || (casilla && !hecha && Probabilidad(75)))
                return Teclear();
            Pendiente = 1;
            return ClickEnCasilla();
        }
        case Metodo:
            if (Modelo.Pausado || (CasillaConFoco() && Probabilidad(60)))
                return Componer();
            Pendiente = 2;
            return ClickEnCasilla();
        case Click:
            return ClickEnCasilla();
        case Tab:
            return Tabular();
        case Flecha:
            return Flechas();
        case Nuevo:
            return Pulsar(btnNuevo);
        case Resolver:
            return Pulsar(btnResolver);
        case Corregir:
            return Pulsar(btnCorregir);
        case Nivel:
            return ElegirNivel();
        case PausaReloj:
            return Pausa();
        case Gesto:
            return GestoDedicatoria();
        case CasiGesto:
            return GestoFallido();
        case Doble:
            return DobleClick();
        case Fuera:
            return ClickFueraDelTablero();
        case EspacioEnFoco:
            if (Diligencia > 0)
                return Tabular();
            return Espacio();
        case Reloj:
        case Tipos:
            break;
        }
        return Pulsos();
    }

    TAccion ClickEnCasilla()
    {
        int i = int(Sorteo(81));
        if (Diligencia > 0 && Probabilidad(85)) {
            // An open cell that does not show its digit yet, if any.
            std::array<int, 81> pendientes{};
            int n = 0;
            for (int k = 0; k < 81; ++k)
                if (!EsFija(k) && Casillas[k]->text() != Digito(k))
                    pendientes[n++] = k;
            if (n > 0)
                i = pendientes[Sorteo(n)];
        }
        TAccion accion;
        if (Modelo.Pausado) {
            // The cell is hidden: the click lands on the window under it.
            QTest::mouseClick(&w, Qt::LeftButton, {}, Casillas[i]->geometry().center());
            accion.Texto = QStringLiteral("click where %1 is hidden").arg(Nombre(i));
            return accion;
        }
        QTest::mouseClick(Casillas[i], Qt::LeftButton);
        accion.Texto = QStringLiteral("click %1").arg(Nombre(i));
        return accion;
    }

    TAccion DobleClick()
    {
        const int i = int(Sorteo(81));
        QTest::mousePress(Casillas[i], Qt::LeftButton);
        QTest::mouseRelease(Casillas[i], Qt::LeftButton);
        QTest::mouseDClick(Casillas[i], Qt::LeftButton);
        TAccion accion;
        accion.Texto = QStringLiteral("double click %1").arg(Nombre(i));
        return accion;
    }

    TAccion ClickFueraDelTablero()
    {
        TAccion accion;
        switch (Sorteo(3)) {
        case 0:
            QTest::mouseClick(panFondo, Qt::LeftButton, {}, QPoint(2, 2));
            accion.Texto = QStringLiteral("click panFondo border");
            break;
        case 1:
            QTest::mouseClick(lblReloj, Qt::LeftButton);
            accion.Texto = QStringLiteral("click lblReloj");
            break;
        default:
            QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5));
            accion.Texto = QStringLiteral("click window corner");
            break;
        }
        return accion;
    }

    // ------------------------------------------------------------ keys

    // The kinds of key a careless player presses, and how often (out of the
    // sum of the weights): a kind is either always the same key or drawn by
    // one of the members below.
    struct TClaseDeTecla
    {
        int Peso;
        TTecla (TJugadorAlAzar::*Sortear)();
        TTecla Fija;
    };

    TTecla TeclaAlAzar()
    {
        static const TClaseDeTecla clases[] = {
            {26, &TJugadorAlAzar::TeclaDeDigito, {}},
            {5, nullptr, Tecla(Qt::Key_0, QStringLiteral("0"), {}, true)},
            {8, &TJugadorAlAzar::TeclaDeLetra, {}},
            {6, &TJugadorAlAzar::TeclaDePuntuacion, {}},
            {8, &TJugadorAlAzar::ControlConLetra, {}},
            {2, &TJugadorAlAzar::ControlConDigito, {}},
            {9, nullptr, Tecla(Qt::Key_Backspace, QStringLiteral("\b"))},
            {5, &TJugadorAlAzar::TeclaSuprimir, {}},
            {4, &TJugadorAlAzar::TeclaIntro, {}},
            {2, nullptr, Tecla(Qt::Key_Escape, QString(QChar(0x1b)), {}, true)},
            {9, &TJugadorAlAzar::CaracterAjeno, {}},
            {3, &TJugadorAlAzar::VariosCaracteres, {}},
            {4, &TJugadorAlAzar::PegarConMayusculasInsert, {}},
            // Copy, cut, and undo in some key schemes.
            {2, nullptr, Tecla(Qt::Key_Insert, {}, Qt::ControlModifier)},
            {2, nullptr, Tecla(Qt::Key_Delete, {}, Qt::ShiftModifier)},
            {2, nullptr, Tecla(Qt::Key_Backspace, QStringLiteral("\b"), Qt::AltModifier)},
            {3, nullptr, Tecla(Qt::Key_Space, QStringLiteral(" "), {}, true)},
            {1, nullptr, Tecla(Qt::Key_Pause, {}, {}, true)},
        };
        int total = 0;
        for (const TClaseDeTecla &clase : clases)
            total += clase.Peso;
        int dado = int(Sorteo(quint32(total)));
        for (const TClaseDeTecla &clase : clases) {
            if (dado < clase.Peso)
                return clase.Sortear ? (this->*clase.Sortear)() : clase.Fija;
            dado -= clase.Peso;
        }
        return {};
    }

    // A digit 1 to 9, now and then from the keypad.
    TTecla TeclaDeDigito()
    {
        const int d = 1 + int(Sorteo(9));
        TTecla t = Tecla(Qt::Key(Qt::Key_0 + d), QString::number(d));
        if (Probabilidad(10))
            t.Modificadores = Qt::KeypadModifier;
        return t;
    }

    TTecla TeclaDeLetra()
    {
        const int l = int(Sorteo(26));
        const bool mayuscula = Probabilidad(30);
        TTecla t = Tecla(Qt::Key(Qt::Key_A + l), QString(QChar(char16_t((mayuscula ? u'A' : u'a') + l))), {}, true);
        if (mayuscula)
            t.Modificadores = Qt::ShiftModifier;
        return t;
    }

    TTecla TeclaDePuntuacion()
    {
        static const char puntuacion[] = " .,-+*/!?@#;:'\"()[]{}<>=_$%&|~`^\\";
        const char p = puntuacion[Sorteo(sizeof puntuacion - 1)];
        return Tecla(QTest::asciiToKey(p), QString(QChar::fromLatin1(p)), {}, true);
    }

    // Ctrl with a letter, as X11 sends it (a control character) or as a
    // letter with Ctrl held. With something in the clipboard that would show
    // if Ctrl+V pasted.
    TTecla ControlConLetra()
    {
        static const char letrasDeControl[] = "vcxzaybw";
        const char l = letrasDeControl[Sorteo(sizeof letrasDeControl - 1)];
        const QString texto = Probabilidad(50) ? QString(QChar(char16_t(l - 'a' + 1))) : QString(QChar::fromLatin1(l));
        TTecla t = Tecla(Qt::Key(Qt::Key_A + (l - 'a')), texto, Qt::ControlModifier, true);
        const quint32 forma = Sorteo(10);
        if (forma < 2) {
            t.Modificadores |= Qt::ShiftModifier;
            if (t.Texto.at(0).isLetter())
                t.Texto = t.Texto.toUpper();
        } else if (forma < 4) {
            // The bare control character, as some keyboard layouts and
            // remote desktops deliver it.
            t.Codigo = Qt::Key_unknown;
            t.Texto = QString(QChar(char16_t(l - 'a' + 1)));
            t.Modificadores = Qt::NoModifier;
        }
        if (Probabilidad(60)) {
            t.CambiaPortapapeles = true;
            t.Portapapeles = Probabilidad(50) ? QStringLiteral("x") : QStringLiteral("0");
        }
        return t;
    }

    // Ctrl with a digit: a digit or nothing.
    TTecla ControlConDigito()
    {
        const int d = 1 + int(Sorteo(9));
        return Tecla(Qt::Key(Qt::Key_0 + d), QString::number(d), Qt::ControlModifier);
    }

    TTecla TeclaSuprimir()
    {
        return Tecla(Qt::Key_Delete, Probabilidad(50) ? QString(QChar(0x7f)) : QString());
    }

    // Return, or Enter on the keypad.
    TTecla TeclaIntro()
    {
        TTecla t = Tecla(Qt::Key_Return, QStringLiteral("\r"), {}, true);
        if (!Probabilidad(50)) {
            t.Codigo = Qt::Key_Enter;
            t.Modificadores = Qt::KeypadModifier;
        }
        return t;
    }

    // Digits of other scripts, letters, symbols and invisible characters.
    TTecla CaracterAjeno()
    {
        static const char32_t ajenos[] = {0xFF15, 0x0665, 0x00B2, 0x0967, 0x00E9, 0x00DF, 0x2075,
                                          0x2464, 0x1D7DF, 0x1F600, 0x0301, 0x00A0, 0xFEFF, 0x200B};
        const char32_t punto = ajenos[Sorteo(std::size(ajenos))];
        return Tecla(Probabilidad(50) ? Qt::Key_unknown : Qt::Key_5, Cp(punto), {}, true);
    }

    // One key event with more than one character, as a compose sequence may
    // give: refused unless it holds only digits and Backspaces.
    TTecla VariosCaracteres()
    {
        static const char *const varios[] = {"12", "a5", "5a", "55", "9\b", "\b7", "7\u0301"};
        TTecla t = Tecla(Qt::Key_unknown, QString::fromUtf8(varios[Sorteo(std::size(varios))]));
        for (QChar caracter : t.Texto)
            if (!(caracter >= u'1' && caracter <= u'9') && caracter != u'\b')
                t.Rechazada = true;
        return t;
    }

    // Shift+Insert pastes the clipboard, whatever it holds.
    TTecla PegarConMayusculasInsert()
    {
        static const char32_t *const recortes[] = {U"", U"7", U"3", U"x", U"\u0665", U"0", U"x9", U"12",
                                                   U" ", U"\n5", U"\U0001F600", U"5x"};
        TTecla t = Tecla(Qt::Key_Insert, {}, Qt::ShiftModifier);
        t.Pega = true;
        t.CambiaPortapapeles = Probabilidad(70);
        if (t.CambiaPortapapeles)
            t.Portapapeles = QString::fromUcs4(recortes[Sorteo(std::size(recortes))]);
        return t;
    }

    // What an editable cell shows after a digit (typed or committed), a
    // Backspace or a Delete: a cell holds one character, so a digit goes in
    // only over a selection or into an empty cell, and the other two empty
    // the cell when there is a character on their side of the cursor.
    enum class TEdicion { Digito, Retroceso, Suprimir };

    static std::optional<QString> Previsto(const QLineEdit *casilla, TEdicion edicion, QChar digito = {})
    {
        const QString texto = casilla->text();
        if (texto.size() > 1)
            return std::nullopt;
        if (casilla->isReadOnly())
            return texto;
        const bool seleccion = casilla->hasSelectedText();
        const int cursor = casilla->cursorPosition();
        switch (edicion) {
        case TEdicion::Digito:
            return seleccion || texto.isEmpty() ? QString(digito) : texto;
        case TEdicion::Retroceso:
            return seleccion || cursor > 0 ? QString() : texto;
        case TEdicion::Suprimir:
            return seleccion || cursor < texto.size() ? QString() : texto;
        }
        return std::nullopt;
    }

    TAccion Teclear()
    {
        TTecla t = TeclaAlAzar();
        TAccion accion;
        QLineEdit *casilla = CasillaConFoco();
        const bool correcto = casilla && Diligencia > 0 && Probabilidad(85);
        if (correcto) {
            // The right digit, replacing what the cell holds.
            const int i = IndiceDe(casilla);
            QTest::keyClick(casilla, Qt::Key_End);
            QTest::keyClick(casilla, Qt::Key_Backspace);
            t = TTecla();
            t.Codigo = Qt::Key(Qt::Key_0 + Digito(i).toInt());
            t.Texto = Digito(i);
        }
        QWidget *destino = casilla;
        if (!destino) {
            // Paused: the keys go where the focus is, but never a Space to a
            // button (it would click it; Terminar would close the window).
            destino = QApplication::focusWidget();
            if (!destino || qobject_cast<QAbstractButton *>(destino))
                destino = &w;
        }
        if (t.CambiaPortapapeles)
            QApplication::clipboard()->setText(t.Portapapeles);
        const QString recorte = QApplication::clipboard()->text();
        std::optional<QString> previsto;
        if (casilla) {
            const bool sinModificadores = (t.Modificadores & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (sinModificadores && t.Codigo >= Qt::Key_1 && t.Codigo <= Qt::Key_9 && t.Texto.size() == 1
                && t.Texto.at(0) == QChar(u'0' + (t.Codigo - Qt::Key_0)))
                previsto = Previsto(casilla, TEdicion::Digito, t.Texto.at(0));
            else if (t.Modificadores == Qt::NoModifier && t.Codigo == Qt::Key_Backspace)
                previsto = Previsto(casilla, TEdicion::Retroceso);
            else if (t.Modificadores == Qt::NoModifier && t.Codigo == Qt::Key_Delete)
                previsto = Previsto(casilla, TEdicion::Suprimir);
        }
        accion.Pausa = EsTeclaDePausa(t);
        if (accion.Pausa)
            AlternarPausa();
        QTest::sendKeyEvent(QTest::Click, destino, t.Codigo, t.Texto, t.Modificadores);
        accion.Texto = QStringLiteral("key 0x") + QString::number(int(t.Codigo), 16) + QStringLiteral(" text ")
                       + Visible(t.Texto) + QStringLiteral(" mods 0x") + QString::number(int(t.Modificadores), 16)
                       + (t.CambiaPortapapeles ? QStringLiteral(" clipboard ") + Visible(t.Portapapeles) : QString())
                       + QStringLiteral(" to ") + NombreDe(destino);
        if (correcto)
            accion.Texto = QStringLiteral("End, Backspace, ") + accion.Texto;
        if (!casilla) {
            accion.Efecto = TEfecto::Ninguno;
            return accion;
        }
        accion.Objetivo = IndiceDe(casilla);
        accion.Efecto = t.Rechazada ? TEfecto::Rechazo : TEfecto::Edicion;
        accion.ConPrevision = previsto.has_value();
        accion.Prevista = previsto.value_or(QString());
        // A paste into an editable cell may leave anything there.
        if (t.Pega && !casilla->isReadOnly() && !recorte.isEmpty()) {
            bool soloDigitos = true;
            for (QChar caracter : recorte)
                soloDigitos = soloDigitos && caracter >= u'1' && caracter <= u'9';
            if (!soloDigitos)
                Modelo.Pegada[accion.Objetivo] = true;
        }
        return accion;
    }

    QString CadenaAlAzar()
    {
        static const char32_t alfabeto[] = {U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'0', U'a',
                                            U'Z', U'.', U' ', U'-', U'\b', U'\t', U'\n', 0xFF15, 0x0665,
                                            0x00E9, 0x1D7DF, 0x1F600, 0x0301, 0x3042};
        QString texto;
        const quint32 largo = Sorteo(4);
        for (quint32 i = 0; i < largo; ++i)
            texto += Cp(alfabeto[Sorteo(std::size(alfabeto))]);
        return texto;
    }

    // A commit goes to the focused cell whatever its state: a read-only
    // QLineEdit still answers Qt::ImEnabled with true, so a platform input
    // method commits into givens and into the locked views as well, and there
    // the commit must change nothing.
    TAccion Componer()
    {
        TAccion accion;
        QLineEdit *casilla = CasillaConFoco();
        QWidget *destino = casilla ? static_cast<QWidget *>(casilla) : &w;
        const QString confirmado = CadenaAlAzar();
        QChar primerDigito;
        for (QChar caracter : confirmado) {
            if (caracter >= u'1' && caracter <= u'9') {
                primerDigito = caracter;
                break;
            }
        }
        std::optional<QString> previsto;
        if (casilla)
            previsto = primerDigito.isNull() ? std::optional<QString>(casilla->text())
                                             : Previsto(casilla, TEdicion::Digito, primerDigito);
        QString composicion;
        const quint32 forma = Sorteo(3);
        if (forma == 1) {
            // Composition first, then the commit.
            composicion = CadenaAlAzar();
            QInputMethodEvent previo(composicion, {});
            QApplication::sendEvent(destino, &previo);
            QInputMethodEvent entrada;
            entrada.setCommitString(confirmado);
            QApplication::sendEvent(destino, &entrada);
        } else if (forma == 2) {
            // A commit that carries a new composition too.
            composicion = CadenaAlAzar();
            QInputMethodEvent entrada(composicion, {});
            entrada.setCommitString(confirmado);
            QApplication::sendEvent(destino, &entrada);
            // ... which the next commit ends.
            QInputMethodEvent fin;
            QApplication::sendEvent(destino, &fin);
        } else {
            QInputMethodEvent entrada;
            entrada.setCommitString(confirmado);
            QApplication::sendEvent(destino, &entrada);
        }
        accion.Texto = QStringLiteral("input method preedit %1 commit %2 (form %3) to %4")
                           .arg(Visible(composicion), Visible(confirmado))
                           .arg(forma)
                           .arg(NombreDe(destino));
        if (!casilla)
            return accion;
        accion.Objetivo = IndiceDe(casilla);
        bool conDigito = false;
        for (QChar caracter : confirmado)
            conDigito = conDigito || (caracter >= u'1' && caracter <= u'9');
        accion.Efecto = conDigito ? TEfecto::Edicion : TEfecto::Rechazo;
        accion.ConPrevision = previsto.has_value();
        accion.Prevista = previsto.value_or(QString());
        return accion;
    }

    TAccion Tabular()
    {
        const bool atras = Probabilidad(35);
        QWidget *destino = QApplication::focusWidget();
        if (!destino)
            destino = &w;
        QTest::keyClick(destino, atras ? Qt::Key_Backtab : Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
        TAccion accion;
        accion.Texto = QStringLiteral("%1 from %2").arg(atras ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"),
                                                      NombreDe(destino));
        return accion;
    }

    TAccion Flechas()
    {
        static const Qt::Key teclas[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                                         Qt::Key_End};
        const Qt::Key tecla = teclas[Sorteo(std::size(teclas))];
        QWidget *destino = QApplication::focusWidget();
        if (!destino)
            destino = &w;
        QTest::keyClick(destino, tecla);
        TAccion accion;
        accion.Texto = QStringLiteral("arrow 0x%1 on %2").arg(int(tecla), 0, 16).arg(NombreDe(destino));
        return accion;
    }

    TAccion Pulsar(QPushButton *boton, bool conEspacio = false)
    {
        TAccion accion;
        accion.Boton = boton;
        accion.Efecto = TEfecto::Programa;
        const TVista vista = Modelo.Vista;
        const TJugadasPermitidas &permitidas = BotonesDe(vista).Permitidas;
        accion.BotonActivo = !Modelo.Pausado
                             && (boton == btnNuevo      ? permitidas.NuevaPartida
                                 : boton == btnResolver ? permitidas.Resolver
                                                        : permitidas.Corregir);
        // The entries the views save are those shown before the click.
        const TsdkRespuesta textos = w.Estado().Mostradas;
        const int nivel = NivelMarcado();

        if (conEspacio)
            QTest::keyClick(boton, Qt::Key_Space);
        else
            QTest::mouseClick(boton, Qt::LeftButton);
        accion.Texto = QStringLiteral("%1 %2%3").arg(conEspacio ? QStringLiteral("Space on") : QStringLiteral("click"),
                                                     boton->objectName(),
                                                     accion.BotonActivo ? QString() : QStringLiteral(" (disabled)"));
        if (!accion.BotonActivo)
            return accion;
        if (boton == btnNuevo) {
            accion.NuevaPartida = true;
            Modelo.Vista = TVista::Juego;
            Modelo.Pegada = {};
            NivelDeLaPartida = nivel;
        } else if (boton == btnResolver) {
            Modelo.Vista = TVista::Solucion;
            Modelo.Guardadas = textos;
        } else if (vista == TVista::Juego) {
            Modelo.Vista = TVista::Correccion;
            Modelo.Guardadas = textos;
        } else {
            Modelo.Vista = TVista::Juego;
            accion.Volver = true;
        }
        return accion;
    }

    // Space on the focused control: a button clicks, a level is chosen.
    TAccion Espacio()
    {
        QWidget *foco = QApplication::focusWidget();
        for (QPushButton *boton : {btnNuevo, btnResolver, btnCorregir})
            if (foco == boton)
                return Pulsar(boton, true);
        for (int i = 0; i < 3; ++i) {
            if (foco == Niveles[i]) {
                QTest::keyClick(foco, Qt::Key_Space);
                TAccion accion;
                accion.Texto = QStringLiteral("Space on rdNivel%1").arg(i);
                return accion;
            }
        }
        return Tabular();
    }

    TAccion ElegirNivel()
    {
        const int nivel = int(Sorteo(3));
        QTest::mouseClick(Niveles[nivel], Qt::LeftButton);
        TAccion accion;
        accion.Texto = QStringLiteral("click rdNivel%1").arg(nivel);
        return accion;
    }

    // The model's side of a pause or a resume, before the click or key.
    void AlternarPausa()
    {
        // The cell that has the focus gets it back on resuming.
        if (!Modelo.Pausado)
            Modelo.CasillaPausada = IndiceDe(CasillaConFoco());
        Modelo.Pausado = !Modelo.Pausado;
    }

    // P (alone or with Shift) and the Pause key pause and resume from
    // anywhere in the window; a cell refuses the letter and passes it on.
    static bool EsTeclaDePausa(const TTecla &t)
    {
        const Qt::KeyboardModifiers otras = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        return t.Codigo == Qt::Key_Pause || (t.Codigo == Qt::Key_P && !(t.Modificadores & otras));
    }

    TAccion Pausa()
    {
        TAccion accion;
        AlternarPausa();
        switch (Sorteo(3)) {
        case 0:
            QTest::mouseClick(btnPausa, Qt::LeftButton, {}, QPoint(2, 2));
            accion.Texto = QStringLiteral("click btnPausa border");
            break;
        default: {
            QLabel *dibujo = imgReloj1->isHidden() ? imgReloj2 : imgReloj1;
            QTest::mouseClick(dibujo, Qt::LeftButton);
            accion.Texto = QStringLiteral("click %1").arg(dibujo->objectName());
            break;
        }
        }
        accion.Pausa = true;
        return accion;
    }

    // Half a second through the window's handler. What a tick did is checked
    // at once, since ticks also come inside modal windows, and counted for
    // the checks after the action.
    void Pulso()
    {
        const TReloj antes = RelojDe(w.Estado(), !imgReloj1->isHidden());
        w.RelojTimer();
        const TReloj ahora = RelojDe(w.Estado(), !imgReloj1->isHidden());
        if (!antes.Pausado)
            ++Giros;
        Contados += ahora.Tiempo - antes.Tiempo;
        if (FalloDeUnPulso.isEmpty())
            FalloDeUnPulso = FalloDelPulso(antes, ahora);
    }

    void PulsosEnModal(QWidget *modal)
    {
        const int n = int(Sorteo(4));
        for (int k = 0; k < n; ++k)
            Pulso();
        NotaModal += QStringLiteral(" [%1 tick(s) inside %2]").arg(n).arg(NombreDe(modal));
    }

    TAccion Pulsos()
    {
        const int n = 1 + int(Sorteo(10));
        for (int k = 0; k < n; ++k)
            Pulso();
        TAccion accion;
        accion.Texto = QStringLiteral("%1 clock ticks").arg(n);
        return accion;
    }

    TAccion GestoDedicatoria()
    {
        QLineEdit *sdk55 = Casillas[Indice(5, 5)];
        QTest::mousePress(sdk55, Qt::RightButton, TresModificadores);
        QTest::mouseRelease(sdk55, Qt::RightButton, TresModificadores);
        TAccion accion;
        accion.Texto = QStringLiteral("dedication gesture on sdk55");
        accion.Dedicatorias = 1;
        return accion;
    }

    // Almost the gesture: one modifier short, the wrong button or the wrong cell.
    TAccion GestoFallido()
    {
        static const Qt::KeyboardModifiers faltan[] = {Qt::ShiftModifier | Qt::ControlModifier,
                                                       Qt::ShiftModifier | Qt::AltModifier,
                                                       Qt::ControlModifier | Qt::AltModifier, Qt::NoModifier};
        QLineEdit *casilla = Casillas[Indice(5, 5)];
        Qt::MouseButton boton = Qt::RightButton;
        Qt::KeyboardModifiers teclas = TresModificadores;
        QString cual;
        switch (Sorteo(3)) {
        case 0:
            teclas = faltan[Sorteo(std::size(faltan))];
            cual = QStringLiteral("right button, modifiers 0x%1, sdk55").arg(int(teclas), 0, 16);
            break;
        case 1:
            boton = Probabilidad(50) ? Qt::LeftButton : Qt::MiddleButton;
            cual = QStringLiteral("button %1, three modifiers, sdk55").arg(int(boton));
            break;
        default: {
            int i = int(Sorteo(80));
            if (i >= Indice(5, 5))
                ++i;
            casilla = Casillas[i];
            cual = QStringLiteral("right button, three modifiers, %1").arg(Nombre(i));
            break;
        }
        }
        QTest::mousePress(casilla, boton, teclas);
        QTest::mouseRelease(casilla, boton, teclas);
        TAccion accion;
        accion.Texto = QStringLiteral("near-miss gesture: ") + cual;
        return accion;
    }

    // ----------------------------------------------------------- checks

    // Everything that must hold after the action; antes is the state before
    // it (accion is null for the very first check), mensajes0 and modales0
    // the counts of messages and modal windows closed before it.
    QString Comprobar(const TFoto &antes, const TAccion *accion, qsizetype mensajes0 = 0, qsizetype modales0 = 0)
    {
        const qsizetype mensajes = Modales.Textos.size() - mensajes0;
        const qsizetype dedicatorias = Modales.Titulos.size() - modales0 - mensajes;
        return PrimerFallo({
            [&] { return ComprobarVentana(); },
            [&] { return w.DiferenciaConLaPartida(); },
            [&] { return accion ? ComprobarAccion(antes, *accion, mensajes, dedicatorias) : QString(); },
            [&] { return ComprobarBotones(); },
            [&] { return ComprobarCasillas(); },
            [&] { return ComprobarReloj(antes, accion, mensajes); },
        });
    }

    // The first failure of checks run in order; those after it are not run.
    static QString PrimerFallo(std::initializer_list<std::function<QString()>> comprobaciones)
    {
        for (const std::function<QString()> &comprobar : comprobaciones)
            if (QString fallo = comprobar(); !fallo.isEmpty())
                return fallo;
        return {};
    }

    QString ComprobarVentana() const
    {
        if (QApplication::activeModalWidget())
            return QStringLiteral("a modal window is still open: ") + NombreDe(QApplication::activeModalWidget());
        if (QWidget *menu = QApplication::activePopupWidget()) {
            const QString nombre = NombreDe(menu);
            menu->close();
            return QStringLiteral("a popup is open: ") + nombre;
        }
        if (!w.isVisible())
            return QStringLiteral("the main window is no longer visible");
        if (QApplication::activeWindow() != &w)
            return QStringLiteral("the main window is not the active one (active: %1)")
                .arg(NombreDe(QApplication::activeWindow()));
        if (!btnTerminar->isEnabled() || !btnTerminar->isVisible())
            return QStringLiteral("btnTerminar is not enabled and visible");
        return {};
    }

    QString ComprobarAccion(const TFoto &antes, const TAccion &accion, qsizetype mensajes, qsizetype dedicatorias)
    {
        return PrimerFallo({
            [&] { return ComprobarPulsados(accion); },
            [&] { return ComprobarMensajes(antes, accion, mensajes); },
            [&] { return ComprobarDedicatorias(accion, dedicatorias); },
            [&] { return ComprobarFoco(accion); },
            [&] { return ComprobarTextos(antes, accion); },
        });
    }

    // The clicked signals: only the button clicked, and only when enabled.
    QString ComprobarPulsados(const TAccion &accion) const
    {
        const std::array<QPushButton *, 4> botones{btnNuevo, btnResolver, btnCorregir, btnTerminar};
        for (int b = 0; b < 4; ++b) {
            const int esperado = botones[b] == accion.Boton && accion.BotonActivo ? 1 : 0;
            if (Pulsados[b] != esperado)
                return QStringLiteral("%1 emitted clicked %2 time(s), expected %3")
                    .arg(botones[b]->objectName())
                    .arg(Pulsados[b])
                    .arg(esperado);
        }
        return {};
    }

    // The completion message, with its beep: exactly when the focus left a
    // cell for another control of this window while every cell showed its
    // digit, outside the correction view: there the digits that make the
    // board complete may be the game's, put over the player's wrong ones.
    QString ComprobarMensajes(const TFoto &antes, const TAccion &accion, qsizetype mensajes)
    {
        QWidget *foco = QApplication::focusWidget();
        const bool salida = IndiceDe(antes.Foco) >= 0 && foco && foco != antes.Foco && foco->window() == &w;
        // Pausing never judges the board, whatever becomes of the focus.
        const bool juzgado = salida && !accion.Pausa && antes.Vista != TVista::Correccion;
        const int esperados = juzgado && antes.Completo ? 1 : 0;
        if (mensajes != esperados)
            return QStringLiteral("%1 completion message(s), expected %2 (focus %3 -> %4, board complete: %5)")
                .arg(mensajes)
                .arg(esperados)
                .arg(NombreDe(antes.Foco), NombreDe(foco))
                .arg(antes.Completo);
        const int pitidos = Contador.Pitidos - antes.Pitidos;
        if (pitidos != mensajes)
            return QStringLiteral("%1 beep(s) with %2 completion message(s)").arg(pitidos).arg(mensajes);
        if (mensajes == 0)
            return {};
        const QString texto = TextoDeFinal(antes.Reloj);
        if (Modales.Textos.last() != texto)
            return QStringLiteral("completion message %1, expected %2").arg(Visible(Modales.Textos.last()), Visible(texto));
        ++Mensajes[int(antes.Vista)];
        Diligencia = 0;  // done: back to careless play
        return {};
    }

    QString ComprobarDedicatorias(const TAccion &accion, qsizetype dedicatorias)
    {
        if (dedicatorias != accion.Dedicatorias)
            return QStringLiteral("%1 dedication dialog(s) opened, expected %2")
                .arg(dedicatorias)
                .arg(accion.Dedicatorias);
        if (dedicatorias == 1) {
            if (Modales.Titulos.last() != QLatin1String("So doku"))
                return QStringLiteral("the dialog opened has the title %1").arg(Visible(Modales.Titulos.last()));
            ++Dedicatorias;
        }
        if (!w.findChildren<QDialog *>().isEmpty())
            return QStringLiteral("a dialog outlived its gesture");
        return {};
    }

    QString ComprobarFoco(const TAccion &accion) const
    {
        QWidget *foco = QApplication::focusWidget();
        if (accion.Pausa && !Modelo.Pausado && Modelo.CasillaPausada >= 0 && foco != Casillas[Modelo.CasillaPausada])
            return QStringLiteral("resumed with the focus on %1, not back on %2")
                .arg(NombreDe(foco), Nombre(Modelo.CasillaPausada));
        return {};
    }

    // Which cells may have changed.
    QString ComprobarTextos(const TFoto &antes, const TAccion &accion)
    {
        if (!accion.NuevaPartida
            && (w.Estado().Solucion != antes.Estado.Solucion || w.Estado().Fijas != antes.Estado.Fijas))
            return QStringLiteral("the board changed without a new game");
        if (accion.Efecto == TEfecto::Programa)
            return ComprobarVistaNueva(antes, accion);
        if (accion.ConPrevision && Casillas[accion.Objetivo]->text() != accion.Prevista)
            return QStringLiteral("%1 shows %2 after this action, expected %3 (it showed %4)")
                .arg(Nombre(accion.Objetivo), Visible(Casillas[accion.Objetivo]->text()), Visible(accion.Prevista),
                     Visible(Antes(antes, accion.Objetivo)));
        const int cambiada = CasillaCambiada(antes, accion.Efecto == TEfecto::Edicion ? accion.Objetivo : -1);
        if (cambiada >= 0)
            return QStringLiteral("%1 changed from %2 to %3, which this action must not do")
                .arg(Nombre(cambiada), Visible(Antes(antes, cambiada)), Visible(Casillas[cambiada]->text()));
        return {};
    }

    static QString Antes(const TFoto &antes, int i) { return antes.Estado.Mostradas(Fila(i), Columna(i)); }

    // The first cell but excepto that shows another text than before the
    // action, or -1.
    int CasillaCambiada(const TFoto &antes, int excepto) const
    {
        for (int i = 0; i < 81; ++i)
            if (i != excepto && Casillas[i]->text() != Antes(antes, i))
                return i;
        return -1;
    }

    // After a button: the texts the new view must show.
    QString ComprobarVistaNueva(const TFoto &antes, const TAccion &accion) const
    {
        if (!accion.BotonActivo) {
            const int cambiada = CasillaCambiada(antes, -1);
            return cambiada < 0 ? QString() : QStringLiteral("a disabled button changed %1").arg(Nombre(cambiada));
        }
        if (accion.NuevaPartida) {
            if (const QString fallo = ComprobarTablero(NivelDeLaPartida); !fallo.isEmpty())
                return fallo;
            for (int i = 0; i < 81; ++i)
                if (!EsFija(i) && !Casillas[i]->text().isEmpty())
                    return QStringLiteral("open cell %1 holds %2 in a new game").arg(Nombre(i), Visible(Casillas[i]->text()));
        }
        if (accion.Volver) {
            for (int i = 0; i < 81; ++i)
                if (!EsFija(i) && Casillas[i]->text() != Modelo.Guardadas(Fila(i), Columna(i)))
                    return QStringLiteral("back from the correction, %1 holds %2 instead of %3")
                        .arg(Nombre(i), Visible(Casillas[i]->text()), Visible(Modelo.Guardadas(Fila(i), Columna(i))));
        }
        return {};
    }

    // A new board: a Sudoku solution and the givens of the level chosen.
    QString ComprobarTablero(int nivel) const
    {
        if (const QString fallo = FalloDeRejilla(w.Estado().Solucion); !fallo.isEmpty())
            return QStringLiteral("Solucion: ") + fallo;
        if (nivel < 0)
            return QStringLiteral("a new game with no level chosen");
        const QString fijas = FalloDeFijas(w.Estado().Fijas, FijasPorNivel[nivel]);
        return fijas.isEmpty() ? fijas : QStringLiteral("level %1: %2").arg(nivel).arg(fijas);
    }

    // The pause, the view and the controls the game has on are those the
    // player expects; the window was found to show them already.
    QString ComprobarBotones() const
    {
        const TPartida &partida = w.Partida();
        if (partida.Estado().Pausado != Modelo.Pausado)
            return QStringLiteral("Pausado is %1, expected %2").arg(partida.Estado().Pausado).arg(Modelo.Pausado);
        if (NivelMarcado() < 0)
            return QStringLiteral("not exactly one level is checked");
        if (partida.Vista() != Modelo.Vista)
            return QStringLiteral("the game shows the %1 view, expected the %2 view")
                .arg(NombreVista(partida.Vista()), NombreVista(Modelo.Vista));
        const TBotones &botones = BotonesDe(Modelo.Vista);
        const TJugadasPermitidas esperadas = Modelo.Pausado ? TJugadasPermitidas{} : botones.Permitidas;
        if (partida.Permitidas() != esperadas)
            return QStringLiteral("the moves allowed: %1, expected %2").arg(Describir(partida.Permitidas()), Describir(esperadas));
        // Under a pause the caption stays that of the view paused.
        if (btnCorregir->text() != QLatin1String(botones.Titulo))
            return QStringLiteral("btnCorregir reads %1 in the %2 view")
                .arg(Visible(btnCorregir->text()), NombreVista(Modelo.Vista));
        return {};
    }

    // The cells as the game answers for them: only open cells take entries,
    // and only in the game view while it is not paused.
    QString ComprobarCasillas() const
    {
        for (int i = 0; i < 81; ++i) {
            const bool editable = !EsFija(i) && Modelo.Vista == TVista::Juego && !Modelo.Pausado;
            if (w.Partida().Editable(Fila(i), Columna(i)) != editable)
                return QStringLiteral("%1 editable is %2 in the %3 view").arg(Nombre(i)).arg(!editable).arg(NombreVista(Modelo.Vista));
            if (const QString fallo = EsFija(i) ? QString() : FalloDeAbierta(i); !fallo.isEmpty())
                return QStringLiteral("open cell %1 %2").arg(Nombre(i), fallo);
        }
        return {};
    }

    // An open cell holds one character at most, a digit unless a paste put
    // something else there. Outside the game view it shows its digit, or
    // nothing where the correction found no entry, over the entry the view
    // saved; the game marks it as its own exactly where that is not the entry.
    QString FalloDeAbierta(int i) const
    {
        const TPartida &partida = w.Partida();
        const int r = Fila(i), c = Columna(i);
        const QString texto = partida.Texto(r, c);
        const bool puesta = partida.Clase(r, c) != TClaseDeCasilla::Abierta;
        if (!UnCaracterComoMucho(texto))
            return QStringLiteral("holds %1, more than one character").arg(Visible(texto));
        if (!texto.isEmpty() && !EsDigitoValido(texto) && !Modelo.Pegada[i])
            return QStringLiteral("holds %1, typed by nobody allowed to").arg(Visible(texto));
        if (Modelo.Vista == TVista::Juego)
            return puesta ? QStringLiteral("shows the game's digit in the game view") : QString();
        const QString &guardada = Modelo.Guardadas(r, c);
        if (partida.Estado().Respuestas(r, c) != guardada)
            return QStringLiteral("saved %1, the entry was %2").arg(Visible(partida.Estado().Respuestas(r, c)), Visible(guardada));
        const bool vacia = Modelo.Vista == TVista::Correccion && guardada.isEmpty();
        if (texto != (vacia ? QString() : partida.Digito(r, c)))
            return QStringLiteral("shows %1 in the %2 view (entry %3)").arg(Visible(texto), NombreVista(Modelo.Vista), Visible(guardada));
        if (puesta != (texto != guardada))
            return QStringLiteral("is%1 marked as the game's while it shows %2 for the entry %3")
                .arg(puesta ? QString() : QStringLiteral(" not"), Visible(texto), Visible(guardada));
        return {};
    }

    // The clock after the action, against the clock before it and what the
    // action's ticks did (each was checked as it came).
    QString ComprobarReloj(const TFoto &antes, const TAccion *accion, qsizetype mensajes) const
    {
        const TReloj ahora = RelojDe(w.Estado(), !imgReloj1->isHidden());
        if (ahora.Pulsos != 0 && ahora.Pulsos != 1)
            return QStringLiteral("Pulsos is %1").arg(ahora.Pulsos);
        if (!FalloDeUnPulso.isEmpty() || !accion)
            return FalloDeUnPulso;
        const TReloj previo = RelojDe(antes.Estado, antes.PrimerCuadro);
        const bool gira = Giros % 2 == 1;
        if (ahora.PrimerCuadro != (previo.PrimerCuadro != gira) || (ahora.Pulsos != previo.Pulsos) != gira)
            return QStringLiteral("after %1 tick(s) the picture went from frame 1 %2 to %3, Pulsos from %4 to %5")
                .arg(Giros)
                .arg(previo.PrimerCuadro)
                .arg(ahora.PrimerCuadro)
                .arg(previo.Pulsos)
                .arg(ahora.Pulsos);
        // The time never goes back; a new game starts it from zero.
        const int tiempo = accion->NuevaPartida ? 0 : previo.Tiempo + Contados;
        if (ahora.Tiempo != tiempo)
            return QStringLiteral("the clock went from %1 s to %2 s, expected %3 s")
                .arg(previo.Tiempo)
                .arg(ahora.Tiempo)
                .arg(tiempo);
        // It stops at the completion message and at the solution, and
        // starts with a new game.
        const bool resuelto = accion->Boton == btnResolver && accion->BotonActivo;
        const bool enMarcha = accion->NuevaPartida || (previo.EnMarcha && mensajes == 0 && !resuelto);
        if (ahora.EnMarcha != enMarcha)
            return QStringLiteral("EnMarcha is %1, expected %2").arg(ahora.EnMarcha).arg(enMarcha);
        return {};
    }

    // What one tick may do: nothing while paused; otherwise swing the
    // picture, take Pulsos from 0 to 1 or back, and on the way back count a
    // second if the clock runs. The window draws the clock at once.
    QString FalloDelPulso(const TReloj &antes, const TReloj &ahora) const
    {
        const QString reloj = TextoReloj(w.Estado().Horas, w.Estado().Minutos, w.Estado().Segundos);
        if (lblReloj->text() != reloj || imgReloj1->isHidden() == imgReloj2->isHidden())
            return QStringLiteral("after a tick the clock reads %1 (the game %2) with frame 1 %3, frame 2 %4")
                .arg(Visible(lblReloj->text()), Visible(reloj))
                .arg(imgReloj1->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
                .arg(imgReloj2->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
        if (antes.Pausado)
            return ahora == antes ? QString() : QStringLiteral("a tick moved the paused clock");
        if (ahora.PrimerCuadro == antes.PrimerCuadro)
            return QStringLiteral("a tick did not swing the picture");
        if (ahora.Pulsos == antes.Pulsos || ahora.Pulsos < 0 || ahora.Pulsos > 1)
            return QStringLiteral("a tick took Pulsos from %1 to %2").arg(antes.Pulsos).arg(ahora.Pulsos);
        if (ahora.EnMarcha != antes.EnMarcha || ahora.Pausado != antes.Pausado)
            return QStringLiteral("a tick started, stopped or paused the clock");
        const int paso = antes.EnMarcha && ahora.Pulsos == 0 ? 1 : 0;
        if (ahora.Tiempo != antes.Tiempo + paso)
            return QStringLiteral("a tick took the clock from %1 s to %2 s (running %3, Pulsos %4)")
                .arg(antes.Tiempo)
                .arg(ahora.Tiempo)
                .arg(antes.EnMarcha)
                .arg(ahora.Pulsos);
        return {};
    }

    TSodokuDePrueba &w;
    TCerradorDeModales &Modales;
    TContadorDePitidos Contador;
    const quint32 Semilla;
    std::mt19937 Azar;
    TModelo Modelo;
    int NivelDeLaPartida = 0;
    int Diligencia = 0;  // actions left in a phase of filling the board in
    int Pendiente = 0;  // 1: a key, 2: a commit, due on the cell just clicked
    std::array<int, 4> Pulsados{};
    // The action's ticks: those that came unpaused, the seconds they
    // counted, and the first thing a tick did wrong.
    int Giros = 0;
    int Contados = 0;
    QString FalloDeUnPulso;
    std::deque<QString> Registro;
    QString NotaModal;  // what happened inside modal windows during the action

    std::array<QLineEdit *, 81> Casillas{};
    QPushButton *btnNuevo = nullptr;
    QPushButton *btnResolver = nullptr;
    QPushButton *btnCorregir = nullptr;
    QPushButton *btnTerminar = nullptr;
    QGroupBox *rdNivel = nullptr;
    std::array<QRadioButton *, 3> Niveles{};
    QLabel *lblReloj = nullptr;
    QLabel *imgReloj1 = nullptr;
    QLabel *imgReloj2 = nullptr;
    QWidget *btnPausa = nullptr;
    QWidget *panFondo = nullptr;
};
}

class TstJuegoAlAzar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ManejadorAnterior = qInstallMessageHandler(SinAvisosDeEventos); }

    void cleanupTestCase() { qInstallMessageHandler(ManejadorAnterior); }

    void jugar_data()
    {
        QTest::addColumn<quint32>("semilla");
        QTest::newRow("seed 1") << quint32(1);
        QTest::newRow("seed 20060417") << quint32(20060417);
        QTest::newRow("seed 3735928559") << quint32(3735928559u);
    }

    void jugar()
    {
        QFETCH(quint32, semilla);
        QApplication::clipboard()->clear();
        TSodokuDePrueba w(semilla);
        QVERIFY(w.Abrir());
        // Time passes only through RelojTimer() calls, so a run repeats exactly.
        auto *reloj = w.Control<QTimer>("Reloj");
        QVERIFY(reloj);
        reloj->stop();
        TCerradorDeModales modales;
        TJugadorAlAzar jugador(w, modales, semilla);
        QVERIFY(jugador.Listo());

        QElapsedTimer cronometro;
        cronometro.start();
        const QString fallo = jugador.Jugar(AccionesPorSemilla);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(jugador.Hechas, AccionesPorSemilla);
        qInfo("seed %u: %d actions in %lld ms; completion messages from the game/correction/solution view: "
              "%d/%d/%d; %d dedications; actions ending in the game/correction/solution view or paused: %d/%d/%d/%d",
              semilla, jugador.Hechas, cronometro.elapsed(), jugador.Mensajes[0], jugador.Mensajes[1],
              jugador.Mensajes[2], jugador.Dedicatorias, jugador.Cuenta[0], jugador.Cuenta[1], jugador.Cuenta[2],
              jugador.Cuenta[3]);
    }
};

QTEST_MAIN(TstJuegoAlAzar)
#include "tst_juego_al_azar.moc"
