#include "Jugador.h"

#include "Comprobaciones.h"
#include "Textos.h"

#include <QClipboard>
#include <QInputMethodEvent>

TJugador::TJugador(TSodokuDePrueba &ventana, TCerradorDeModales &modales, TModelo &modelo,
                   TComprobaciones &comprobaciones, quint32 semilla)
    : w(ventana), c(ventana.Controles()), Modales(modales), Modelo(modelo), Comprobaciones(comprobaciones),
      Azar(semilla), Teclado(Azar), MensajesVistos(modales.Textos.size())
{
    // The game's timer keeps running while a modal window is open: a few
    // ticks arrive from inside its event loop.
    Modales.AntesDeCerrar = [this](QWidget *modal) { PulsosEnModal(modal); };
}

TJugador::~TJugador()
{
    Modales.AntesDeCerrar = nullptr;
}

QString TJugador::NotaDeModales()
{
    return std::exchange(NotaModal, QString());
}

// The cell receiving keys now: the focused cell, when it can be seen.
QLineEdit *TJugador::CasillaConFoco() const
{
    auto *casilla = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return casilla && w.IndiceDe(casilla) >= 0 && casilla->isVisible() ? casilla : nullptr;
}

// How likely each kind of action is now. The buttons lean on the view,
// so that the game view, where typing counts, gets most of the actions:
// a player leaves a solution with Nuevo and a correction with Volver.
std::array<int, TJugador::Tipos> TJugador::Pesos() const
{
    std::array<int, Tipos> p{300, 60, 120, 100, 40, 0, 0, 0, 25, 0, 170, 10, 15, 15, 15, 25};
    if (Modelo.Pausado()) {
        p[Nuevo] = p[Resolver] = p[Corregir] = 5;
        p[PausaReloj] = 60;
        p[Gesto] = p[CasiGesto] = p[Doble] = 0;  // the cells are hidden
    } else {
        p[PausaReloj] = 8;
        switch (Modelo.Vista()) {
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

TAccion TJugador::UnaAccion()
{
    // The completion message ends a spell of filling in: back to careless
    // play.
    if (Modales.Textos.size() != MensajesVistos) {
        MensajesVistos = Modales.Textos.size();
        Diligencia = 0;
    }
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
        const bool hecha = casilla && Diligencia > 0 && casilla->text() == Digito(w.IndiceDe(casilla));
        if (Modelo.Pausado() || (casilla && !hecha && Probabilidad(75)))
            return Teclear();
        Pendiente = 1;
        return ClickEnCasilla();
    }
    case Metodo:
        if (Modelo.Pausado() || (CasillaConFoco() && Probabilidad(60)))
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
        return Pulsar(c.btnNuevo);
    case Resolver:
        return Pulsar(c.btnResolver);
    case Corregir:
        return Pulsar(c.btnCorregir);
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

TAccion TJugador::ClickEnCasilla()
{
    int i = int(Sorteo(81));
    if (Diligencia > 0 && Probabilidad(85)) {
        // An open cell that does not show its digit yet, if any.
        std::array<int, 81> pendientes{};
        int n = 0;
        ParaCadaCasilla([&](int fila, int columna) {
            const int k = IndiceDeCasilla(fila, columna);
            if (!EsFija(k) && w.Casilla(k)->text() != Digito(k))
                pendientes[n++] = k;
        });
        if (n > 0)
            i = pendientes[Sorteo(n)];
    }
    TAccion accion;
    if (Modelo.Pausado()) {
        // The cell is hidden: the click lands on the window under it.
        QTest::mouseClick(&w, Qt::LeftButton, {}, w.Casilla(i)->geometry().center());
        accion.Texto = QStringLiteral("click where %1 is hidden").arg(NombreDeCasilla(i));
        return accion;
    }
    QTest::mouseClick(w.Casilla(i), Qt::LeftButton);
    accion.Texto = QStringLiteral("click %1").arg(NombreDeCasilla(i));
    return accion;
}

TAccion TJugador::DobleClick()
{
    const int i = int(Sorteo(81));
    QTest::mousePress(w.Casilla(i), Qt::LeftButton);
    QTest::mouseRelease(w.Casilla(i), Qt::LeftButton);
    QTest::mouseDClick(w.Casilla(i), Qt::LeftButton);
    TAccion accion;
    accion.Texto = QStringLiteral("double click %1").arg(NombreDeCasilla(i));
    return accion;
}

TAccion TJugador::ClickFueraDelTablero()
{
    TAccion accion;
    switch (Sorteo(3)) {
    case 0:
        QTest::mouseClick(c.panFondo, Qt::LeftButton, {}, QPoint(2, 2));
        accion.Texto = QStringLiteral("click panFondo border");
        break;
    case 1:
        QTest::mouseClick(c.lblReloj, Qt::LeftButton);
        accion.Texto = QStringLiteral("click lblReloj");
        break;
    default:
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5));
        accion.Texto = QStringLiteral("click window corner");
        break;
    }
    return accion;
}

TAccion TJugador::Teclear()
{
    TTecla t = Teclado.Tecla();
    TAccion accion;
    QLineEdit *casilla = CasillaConFoco();
    const bool correcto = casilla && Diligencia > 0 && Probabilidad(85);
    if (correcto) {
        // The right digit, replacing what the cell holds.
        const int i = w.IndiceDe(casilla);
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
            previsto = TModelo::Previsto(casilla, TEdicion::Digito, t.Texto.at(0));
        else if (t.Modificadores == Qt::NoModifier && t.Codigo == Qt::Key_Backspace)
            previsto = TModelo::Previsto(casilla, TEdicion::Retroceso);
        else if (t.Modificadores == Qt::NoModifier && t.Codigo == Qt::Key_Delete)
            previsto = TModelo::Previsto(casilla, TEdicion::Suprimir);
    }
    // Paused, the clock picture holds the focus, and the keys that press a
    // button press it: they resume.
    accion.Pausa = EsTeclaDePausa(t) || (destino == c.btnPausa && EsTeclaDePulsar(t));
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
    accion.Objetivo = w.IndiceDe(casilla);
    accion.Efecto = t.Rechazada ? TEfecto::Rechazo : TEfecto::Edicion;
    accion.ConPrevision = previsto.has_value();
    accion.Prevista = previsto.value_or(QString());
    // A paste into an editable cell may leave anything there.
    if (t.Pega && !casilla->isReadOnly() && !recorte.isEmpty()) {
        bool soloDigitos = true;
        for (QChar caracter : recorte)
            soloDigitos = soloDigitos && caracter >= u'1' && caracter <= u'9';
        if (!soloDigitos)
            Modelo.Pegar(accion.Objetivo);
    }
    return accion;
}

// A commit goes to the focused cell whatever its state: a read-only
// QLineEdit still answers Qt::ImEnabled with true, so a platform input
// method commits into givens and into the locked views as well, and there
// the commit must change nothing.
TAccion TJugador::Componer()
{
    TAccion accion;
    QLineEdit *casilla = CasillaConFoco();
    QWidget *destino = casilla ? static_cast<QWidget *>(casilla) : &w;
    const QString confirmado = Teclado.Cadena();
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
                                         : TModelo::Previsto(casilla, TEdicion::Digito, primerDigito);
    QString composicion;
    const quint32 forma = Sorteo(3);
    if (forma == 1) {
        // Composition first, then the commit.
        composicion = Teclado.Cadena();
        QInputMethodEvent previo(composicion, {});
        QApplication::sendEvent(destino, &previo);
        QInputMethodEvent entrada;
        entrada.setCommitString(confirmado);
        QApplication::sendEvent(destino, &entrada);
    } else if (forma == 2) {
        // A commit that carries a new composition too.
        composicion = Teclado.Cadena();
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
    accion.Objetivo = w.IndiceDe(casilla);
    accion.Efecto = primerDigito.isNull() ? TEfecto::Rechazo : TEfecto::Edicion;
    accion.ConPrevision = previsto.has_value();
    accion.Prevista = previsto.value_or(QString());
    return accion;
}

TAccion TJugador::Tabular()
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

TAccion TJugador::Flechas()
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

TAccion TJugador::Pulsar(QPushButton *boton, bool conEspacio)
{
    const TJugada jugada = boton == c.btnNuevo      ? TJugada::Nueva
                           : boton == c.btnResolver ? TJugada::Resolver
                                                    : TJugada::Corregir;
    TAccion accion;
    accion.Boton = boton;
    accion.Efecto = TEfecto::Programa;
    accion.BotonActivo = Modelo.Permite(jugada);
    // The entries the views save are those shown before the click.
    const TsdkRespuesta textos = w.Estado().Mostradas;
    const int nivel = w.NivelMarcado();

    if (conEspacio)
        QTest::keyClick(boton, Qt::Key_Space);
    else
        QTest::mouseClick(boton, Qt::LeftButton);
    accion.Texto = QStringLiteral("%1 %2%3").arg(conEspacio ? QStringLiteral("Space on") : QStringLiteral("click"),
                                                 boton->objectName(),
                                                 accion.BotonActivo ? QString() : QStringLiteral(" (disabled)"));
    if (!accion.BotonActivo)
        return accion;
    accion.NuevaPartida = jugada == TJugada::Nueva;
    accion.Volver = jugada == TJugada::Corregir && Modelo.Vista() == TVista::Correccion;
    Modelo.Jugar(jugada, textos, nivel);
    return accion;
}

// Space on the focused control: a button clicks, a level is chosen.
TAccion TJugador::Espacio()
{
    QWidget *foco = QApplication::focusWidget();
    for (QPushButton *boton : {c.btnNuevo, c.btnResolver, c.btnCorregir})
        if (foco == boton)
            return Pulsar(boton, true);
    for (int i = 0; i < 3; ++i) {
        if (foco == c.Niveles[i]) {
            QTest::keyClick(foco, Qt::Key_Space);
            TAccion accion;
            accion.Texto = QStringLiteral("Space on rdNivel%1").arg(i);
            return accion;
        }
    }
    return Tabular();
}

TAccion TJugador::ElegirNivel()
{
    const int nivel = int(Sorteo(3));
    QTest::mouseClick(c.Niveles[nivel], Qt::LeftButton);
    TAccion accion;
    accion.Texto = QStringLiteral("click rdNivel%1").arg(nivel);
    return accion;
}

// The model's side of a pause or a resume, before the click or key.
void TJugador::AlternarPausa()
{
    Modelo.AlternarPausa(w.IndiceDe(CasillaConFoco()));
}

// P (alone or with Shift) and the Pause key pause and resume from
// anywhere in the window; a cell refuses the letter and passes it on.
bool TJugador::EsTeclaDePulsar(const TTecla &t)
{
    const Qt::KeyboardModifiers otras = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const bool pulsa = t.Codigo == Qt::Key_Return || t.Codigo == Qt::Key_Enter || t.Codigo == Qt::Key_Space;
    return pulsa && !(t.Modificadores & otras);
}

bool TJugador::EsTeclaDePausa(const TTecla &t)
{
    const Qt::KeyboardModifiers otras = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return t.Codigo == Qt::Key_Pause || (t.Codigo == Qt::Key_P && !(t.Modificadores & otras));
}

TAccion TJugador::Pausa()
{
    TAccion accion;
    AlternarPausa();
    switch (Sorteo(3)) {
    case 0:
        QTest::mouseClick(c.btnPausa, Qt::LeftButton, {}, QPoint(2, 2));
        accion.Texto = QStringLiteral("click btnPausa border");
        break;
    default: {
        QLabel *dibujo = c.imgReloj1->isHidden() ? c.imgReloj2 : c.imgReloj1;
        QTest::mouseClick(dibujo, Qt::LeftButton);
        accion.Texto = QStringLiteral("click %1").arg(dibujo->objectName());
        break;
    }
    }
    accion.Pausa = true;
    return accion;
}

// Half a second through the window's handler, watched by the checks.
void TJugador::Pulso()
{
    Comprobaciones.AntesDelPulso();
    w.RelojTimer();
    Comprobaciones.TrasElPulso();
}

void TJugador::PulsosEnModal(QWidget *modal)
{
    const int n = int(Sorteo(4));
    for (int k = 0; k < n; ++k)
        Pulso();
    NotaModal += QStringLiteral(" [%1 tick(s) inside %2]").arg(n).arg(NombreDe(modal));
}

TAccion TJugador::Pulsos()
{
    const int n = 1 + int(Sorteo(10));
    for (int k = 0; k < n; ++k)
        Pulso();
    TAccion accion;
    accion.Texto = QStringLiteral("%1 clock ticks").arg(n);
    return accion;
}

TAccion TJugador::GestoDedicatoria()
{
    QLineEdit *sdk55 = w.Casilla(5, 5);
    QTest::mousePress(sdk55, Qt::RightButton, TresModificadores);
    QTest::mouseRelease(sdk55, Qt::RightButton, TresModificadores);
    TAccion accion;
    accion.Texto = QStringLiteral("dedication gesture on sdk55");
    accion.Dedicatorias = 1;
    return accion;
}

// Almost the gesture: one modifier short, the wrong button or the wrong cell.
TAccion TJugador::GestoFallido()
{
    static const Qt::KeyboardModifiers faltan[] = {Qt::ShiftModifier | Qt::ControlModifier,
                                                   Qt::ShiftModifier | Qt::AltModifier,
                                                   Qt::ControlModifier | Qt::AltModifier, Qt::NoModifier};
    QLineEdit *casilla = w.Casilla(5, 5);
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
        // Any cell but the centre one.
        int i = int(Sorteo(80));
        if (i >= IndiceDeCasilla(5, 5))
            ++i;
        casilla = w.Casilla(i);
        cual = QStringLiteral("right button, three modifiers, %1").arg(NombreDeCasilla(i));
        break;
    }
    }
    QTest::mousePress(casilla, boton, teclas);
    QTest::mouseRelease(casilla, boton, teclas);
    TAccion accion;
    accion.Texto = QStringLiteral("near-miss gesture: ") + cual;
    return accion;
}
