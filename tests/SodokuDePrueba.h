#pragma once

#include "ventana/Aplicacion.h"
#include "logica/Cifras.h"
#include "ComunDePrueba.h"
#include "ventana/Diseno.h"
#include "MainDeDiseno.h"
#include "ventana/Unit1.h"
#include "app/Idioma.h"
#include "plataforma/Mensajes.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

// What main() prepares in the application before the game's window,
// prepared before the window of a test is made.
struct TAplicacionPreparada
{
    TAplicacionPreparada() { PrepararLaAplicacion(); }
};

// The main window with the finding of its controls and the game's state at
// hand; everything is driven through the controls.
class TSodokuDePrueba : private TAplicacionPreparada, public TfrmSodoku
{
public:
    using TfrmSodoku::TfrmSodoku;

    const TEstadoDePartida &Estado() const { return Partida().Estado(); }

    // The player's gesture for the dedication: Shift, Ctrl and Alt held
    // with a right click on the centre cell.
    void PedirDedicatoria()
    {
        QTest::mousePress(Casilla(5, 5), Qt::RightButton, TresModificadores);
        QTest::mouseRelease(Casilla(5, 5), Qt::RightButton, TresModificadores);
    }

    // A cell by its name "sdkRC", looked up once: the cells live as long as
    // the window.
    QLineEdit *Casilla(int fila, int columna) const
    {
        QLineEdit *&casilla = CasillasHalladas(fila, columna);
        if (!casilla)
            casilla = findChild<QLineEdit *>(QStringLiteral("sdk%1%2").arg(fila).arg(columna));
        return casilla;
    }

    // The cell at a place of the board, 0 to 80 row by row.
    QLineEdit *Casilla(int indice) const { return Casilla(FilaDeIndice(indice), ColumnaDeIndice(indice)); }

    // The place of a cell on the board, or -1 for any other control.
    int IndiceDe(const QWidget *control) const
    {
        int indice = -1;
        ParaCadaCasilla([&](int fila, int columna) {
            if (control && indice < 0 && Casilla(fila, columna) == control)
                indice = IndiceDeCasilla(fila, columna);
        });
        return indice;
    }

    // The window's other controls, found by their names once: they live as
    // long as the window.
    struct TControles
    {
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
        QTimer *Reloj = nullptr;
    };

    const TControles &Controles() const
    {
        if (!ControlesHallados)
            ControlesHallados = HallarControles();
        return *ControlesHallados;
    }

    // Whether the 81 cells and every one of Controles() were found.
    bool TodosHallados() const
    {
        bool hallados = true;
        ParaCadaCasilla([&](int fila, int columna) { hallados = hallados && Casilla(fila, columna); });
        const TControles &c = Controles();
        const std::initializer_list<const QObject *> controles = {
            c.btnNuevo,  c.btnResolver, c.btnCorregir, c.btnTerminar, c.rdNivel,  c.Niveles[0], c.Niveles[1],
            c.Niveles[2], c.lblReloj,   c.imgReloj1,   c.imgReloj2,   c.btnPausa, c.panFondo,   c.Reloj};
        for (const QObject *control : controles)
            hallados = hallados && control;
        return hallados;
    }

    // The level checked, 0 to 2; -1 when none is, -2 when more than one is.
    int NivelMarcado() const
    {
        int nivel = -1;
        for (int i = 0; i < 3; ++i)
            if (Controles().Niveles[i]->isChecked())
                nivel = nivel == -1 ? i : -2;
        return nivel;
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

    // Empty when the controls show the game's state as a player and a screen
    // reader should find it; otherwise the first difference. The looks of
    // each kind of cell are written out here.
    QString DiferenciaConLaPartida() const
    {
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (const QString fallo = DiferenciaEnCasilla(r, c); !fallo.isEmpty())
                    return QStringLiteral("cell %1%2: %3").arg(r).arg(c).arg(fallo);
        return DiferenciaEnControles();
    }

private:
    mutable TRejilla<QLineEdit *> CasillasHalladas;
    mutable std::optional<TControles> ControlesHallados;

    TControles HallarControles() const
    {
        TControles c;
        c.btnNuevo = Control<QPushButton>("btnNuevo");
        c.btnResolver = Control<QPushButton>("btnResolver");
        c.btnCorregir = Control<QPushButton>("btnCorregir");
        c.btnTerminar = Control<QPushButton>("btnTerminar");
        c.rdNivel = Control<QGroupBox>("rdNivel");
        for (int i = 0; i < 3; ++i)
            c.Niveles[i] = Control<QRadioButton>(qPrintable(QStringLiteral("rdNivel%1").arg(i)));
        c.lblReloj = Control<QLabel>("lblReloj");
        c.imgReloj1 = Control<QLabel>("imgReloj1");
        c.imgReloj2 = Control<QLabel>("imgReloj2");
        c.btnPausa = Control<QWidget>("btnPausa");
        c.panFondo = Control<QWidget>("panFondo");
        c.Reloj = Control<QTimer>("Reloj");
        return c;
    }

    QString DiferenciaEnCasilla(int r, int c) const
    {
        const QLineEdit *casilla = Casilla(r, c);
        const TClaseDeCasilla clase = Partida().Clase(r, c);
        const bool fija = clase == TClaseDeCasilla::Fija;
        const bool puesta = clase == TClaseDeCasilla::PuestaVacia || clase == TClaseDeCasilla::PuestaEnLugarDeRespuesta;
        const QColor fondo = fija ? QColor(192, 192, 192) : puesta ? QColor(255, 0, 0)
                                                                   : QApplication::palette().color(QPalette::Base);
        const QString respuesta = Estado().Respuestas(r, c);
        const QString descripcion =
            fija ? QStringLiteral("Fija")
            : clase == TClaseDeCasilla::PuestaVacia
                ? QStringLiteral("Cifra puesta por el juego: la casilla estaba vacía")
            : clase == TClaseDeCasilla::PuestaEnLugarDeRespuesta
                ? QStringLiteral("Cifra puesta por el juego en lugar de tu respuesta equivocada, ") + respuesta
            : casilla->text().isEmpty() ? QStringLiteral("Por rellenar")
                                        : QStringLiteral("Escrita por ti");
        if (casilla->text() != Partida().Texto(r, c))
            return QStringLiteral("shows \"%1\", the game \"%2\"").arg(casilla->text(), Partida().Texto(r, c));
        if (fija || puesta) {
            if (casilla->text() != Digito(r, c))
                return QStringLiteral("shows \"%1\" instead of its digit").arg(casilla->text());
        }
        if (casilla->isReadOnly() == Partida().Editable(r, c))
            return QStringLiteral("read-only is %1").arg(casilla->isReadOnly());
        if (casilla->palette().color(QPalette::Base) != fondo)
            return QStringLiteral("background %1, expected %2")
                .arg(casilla->palette().color(QPalette::Base).name(), fondo.name());
        if (casilla->font().bold() != fija)
            return QStringLiteral("bold is %1").arg(casilla->font().bold());
        if (casilla->accessibleDescription() != descripcion)
            return QStringLiteral("described as \"%1\"").arg(casilla->accessibleDescription());
        if (casilla->isHidden() != Estado().Pausado)
            return QStringLiteral("hidden is %1").arg(casilla->isHidden());
        return {};
    }

    QString DiferenciaEnControles() const
    {
        const TJugadasPermitidas permitidas = Partida().Permitidas();
        const std::pair<const char *, bool> controles[] = {{"btnNuevo", permitidas.NuevaPartida},
                                                           {"btnResolver", permitidas.Resolver},
                                                           {"btnCorregir", permitidas.Corregir},
                                                           {"rdNivel", permitidas.ElegirNivel},
                                                           {"btnTerminar", true}};
        for (const auto &[nombre, activo] : controles)
            if (Control<QWidget>(nombre)->isEnabled() != activo)
                return QStringLiteral("%1 enabled is %2").arg(QLatin1String(nombre)).arg(!activo);
        const QString titulo = Estado().SinCorregir ? QStringLiteral("Corregir") : QStringLiteral("Volver");
        if (Control<QPushButton>("btnCorregir")->text() != titulo)
            return QStringLiteral("btnCorregir reads %1").arg(Control<QPushButton>("btnCorregir")->text());
        const QString reloj = TextoReloj(Estado().Horas, Estado().Minutos, Estado().Segundos);
        if (Control<QLabel>("lblReloj")->text() != reloj)
            return QStringLiteral("the clock reads %1, the game %2").arg(Control<QLabel>("lblReloj")->text(), reloj);
        if (Control<QLabel>("imgReloj1")->isHidden() == Control<QLabel>("imgReloj2")->isHidden())
            return QStringLiteral("the clock picture shows both frames or none");
        const bool describePausa =
            Control<QWidget>("btnPausa")->accessibleDescription().startsWith(QStringLiteral("Juego en pausa"));
        if (describePausa != Estado().Pausado)
            return QStringLiteral("the pause panel's description does not match the pause");
        return {};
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

// What the widget tests of the main window set up before each test: the
// window from a fixed seed, open and active, its timer stopped before it
// could fire, so that time passes only through RelojTimer() calls, and a
// watcher that closes the modal windows it opens.
class TPruebaDeVentana : public QObject
{
protected:
    std::unique_ptr<TSodokuDePrueba> w;
    std::unique_ptr<TCerradorDeModales> modales;
    // Whether the timer was running when the window had just been made.
    bool RelojActivoAlCrear = false;

    bool AbrirVentana(quint32 semilla = 43200000u)
    {
        w = std::make_unique<TSodokuDePrueba>(semilla);
        auto *reloj = w->Control<QTimer>("Reloj");
        if (!reloj)
            return false;
        RelojActivoAlCrear = reloj->isActive();
        reloj->stop();
        modales = std::make_unique<TCerradorDeModales>();
        return w->Abrir();
    }

    void CerrarVentana()
    {
        modales.reset();
        w.reset();
    }

    // The beeps, counted from ContarPitidos() on; ComprobarPitidos() checks
    // one for every completion message, whatever the test did.
    std::unique_ptr<TContadorDePitidos> pitidos;
    void ContarPitidos() { pitidos = std::make_unique<TContadorDePitidos>(); }
    void ComprobarPitidos() { QCOMPARE(qsizetype(pitidos->Pitidos), modales->Textos.size()); }

    // The window with its beeps counted while it is open, for the tests'
    // init() and cleanup().
    void AbrirContandoPitidos()
    {
        QVERIFY(AbrirVentana());
        ContarPitidos();
    }
    void CerrarContandoPitidos()
    {
        ComprobarPitidos();
        pitidos.reset();
        CerrarVentana();
    }

    QPushButton *Boton(const char *nombre) const { return w->Control<QPushButton>(nombre); }
    void Pulsar(const char *nombre) { QTest::mouseClick(Boton(nombre), Qt::LeftButton); }
    // The first open cell.
    QLineEdit *Abierta() const { return w->Abiertas().first(); }
    // A click on the clock picture's panel, which pauses or resumes.
    void ClickEnReloj() { QTest::mouseClick(w->Control<QWidget>("btnPausa"), Qt::LeftButton, {}, QPoint(5, 5)); }
    // The same, on the frame of the picture that is shown.
    void ClickEnElDibujo()
    {
        QTest::mouseClick(w->Control<QLabel>(w->Control<QLabel>("imgReloj1")->isVisible() ? "imgReloj1" : "imgReloj2"),
                          Qt::LeftButton);
    }

    QList<QLineEdit *> Abiertas() const { return w->Abiertas(); }
    QString DigitoDe(const QLineEdit *casilla) const { return w->DigitoDe(casilla); }
    // What the player types into a cell, over what it held.
    void Teclear(QLineEdit *casilla, const QString &texto)
    {
        QTest::mouseClick(casilla, Qt::LeftButton);
        QTest::keyClick(casilla, Qt::Key_End);
        QTest::keyClick(casilla, Qt::Key_Backspace);
        QTest::keyClicks(casilla, texto);
    }

    // The clock's label, and time passing: each tick half a second.
    QString Reloj() const { return w->Control<QLabel>("lblReloj")->text(); }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            w->RelojTimer();
    }

    // "Nuevo", "Resolver", "Corregir" enabled, the correction caption, and
    // whether the open cells are editable.
    void Estado(bool nuevo, bool resolver, bool corregir, const QString &titulo, bool editables)
    {
        QCOMPARE(Boton("btnNuevo")->isEnabled(), nuevo);
        QCOMPARE(Boton("btnResolver")->isEnabled(), resolver);
        QCOMPARE(Boton("btnCorregir")->isEnabled(), corregir);
        QCOMPARE(Boton("btnCorregir")->text(), titulo);
        for (QLineEdit *casilla : Abiertas())
            QCOMPARE(casilla->isReadOnly(), !editables);
    }
};

// Qt's own texts in Spanish, as the game shows them (the cell's edit menu).
inline void TraducirQtParaLaPrueba()
{
    if (!TraducirQtAlEspanol())
        qWarning("Qt's Spanish translation is not installed");
}

// The main() of the tests of the game as players meet it on desktops unlike
// the developer's: at 120 dots per inch, Qt's texts in Spanish.
#define SODOKU_MAIN_EN_ESPANOL(ClaseDePrueba) SODOKU_MAIN_A_120_PPP_Y(ClaseDePrueba, TraducirQtParaLaPrueba)
