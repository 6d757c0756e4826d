#include "Comprobaciones.h"

#include "logica/Cifras.h"
#include "Textos.h"

#include <QDialog>

#include <functional>

namespace
{
// The first failure of checks run in order; those after it are not run.
QString PrimerFallo(std::initializer_list<std::function<QString()>> comprobaciones)
{
    for (const std::function<QString()> &comprobar : comprobaciones)
        if (QString fallo = comprobar(); !fallo.isEmpty())
            return fallo;
    return {};
}

// The failure of the first cell, row by row, that fallo(indice) finds wrong;
// the cells after it are not asked.
template <typename F>
QString PrimeraCasillaConFallo(F fallo)
{
    QString primero;
    ParaCadaCasilla([&](int fila, int columna) {
        if (primero.isEmpty())
            primero = fallo(IndiceDeCasilla(fila, columna));
    });
    return primero;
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
}

TComprobaciones::TComprobaciones(TSodokuDePrueba &ventana, const TCerradorDeModales &modales, const TModelo &modelo)
    : w(ventana), c(ventana.Controles()), Modales(modales), Modelo(modelo)
{
    // The clicked signals are counted, so that a click that should have
    // done nothing (or something) is seen.
    const std::array<QPushButton *, 4> botones{c.btnNuevo, c.btnResolver, c.btnCorregir, c.btnTerminar};
    for (int b = 0; b < 4; ++b)
        QObject::connect(botones[b], &QPushButton::clicked, &w, [this, b] { ++Pulsados[b]; });
}

TComprobaciones::TFoto TComprobaciones::AntesDeLaAccion()
{
    TFoto foto;
    foto.Estado = w.Estado();
    foto.Completo = TableroCompleto();
    foto.Foco = QApplication::focusWidget();
    foto.Reloj = TextoReloj(foto.Estado.Horas, foto.Estado.Minutos, foto.Estado.Segundos);
    foto.PrimerCuadro = !c.imgReloj1->isHidden();
    foto.Vista = Modelo.Vista();
    foto.Pitidos = Contador.Pitidos;
    Pulsados = {};
    Giros = Contados = 0;
    return foto;
}

// The clock of a state of the game, with the frame the window's picture
// shows.
TComprobaciones::TReloj TComprobaciones::RelojDe(const TEstadoDePartida &estado, bool primerCuadro)
{
    return {estado.Horas * 3600 + estado.Minutos * 60 + estado.Segundos, estado.Pulsos, primerCuadro,
            estado.EnMarcha, estado.Pausado};
}

TComprobaciones::TReloj TComprobaciones::Reloj() const
{
    return RelojDe(w.Estado(), !c.imgReloj1->isHidden());
}

// Whether every one of the 81 cells shows the digit of the solution the
// game holds, compared here cell by cell, givens included.
bool TComprobaciones::TableroCompleto() const
{
    bool completo = true;
    ParaCadaCasilla([&](int fila, int columna) {
        completo = completo && w.Casilla(fila, columna)->text() == QString::number(w.Estado().Solucion(fila, columna));
    });
    return completo;
}

QString TComprobaciones::Antes(const TFoto &antes, int indice) const
{
    return antes.Estado.Mostradas(FilaDeIndice(indice), ColumnaDeIndice(indice));
}

// The first cell but excepto that shows another text than before the
// action, or -1.
int TComprobaciones::CasillaCambiada(const TFoto &antes, int excepto) const
{
    int cambiada = -1;
    ParaCadaCasilla([&](int fila, int columna) {
        const int i = IndiceDeCasilla(fila, columna);
        if (cambiada < 0 && i != excepto && w.Casilla(i)->text() != Antes(antes, i))
            cambiada = i;
    });
    return cambiada;
}

QString TComprobaciones::Comprobar(const TFoto &antes, const TAccion *accion, qsizetype mensajes0, qsizetype modales0)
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

QString TComprobaciones::ComprobarVentana() const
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
    if (!c.btnTerminar->isEnabled() || !c.btnTerminar->isVisible())
        return QStringLiteral("btnTerminar is not enabled and visible");
    return {};
}

QString TComprobaciones::ComprobarAccion(const TFoto &antes, const TAccion &accion, qsizetype mensajes,
                                         qsizetype dedicatorias)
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
QString TComprobaciones::ComprobarPulsados(const TAccion &accion) const
{
    const std::array<QPushButton *, 4> botones{c.btnNuevo, c.btnResolver, c.btnCorregir, c.btnTerminar};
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
QString TComprobaciones::ComprobarMensajes(const TFoto &antes, const TAccion &accion, qsizetype mensajes)
{
    QWidget *foco = QApplication::focusWidget();
    const bool salida = w.IndiceDe(antes.Foco) >= 0 && foco && foco != antes.Foco && foco->window() == &w;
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
    return {};
}

QString TComprobaciones::ComprobarDedicatorias(const TAccion &accion, qsizetype dedicatorias)
{
    if (dedicatorias != accion.Dedicatorias)
        return QStringLiteral("%1 dedication dialog(s) opened, expected %2").arg(dedicatorias).arg(accion.Dedicatorias);
    if (dedicatorias == 1) {
        if (Modales.Titulos.last() != QLatin1String("So doku"))
            return QStringLiteral("the dialog opened has the title %1").arg(Visible(Modales.Titulos.last()));
        ++Dedicatorias;
    }
    if (!w.findChildren<QDialog *>().isEmpty())
        return QStringLiteral("a dialog outlived its gesture");
    return {};
}

QString TComprobaciones::ComprobarFoco(const TAccion &accion) const
{
    QWidget *foco = QApplication::focusWidget();
    const int pausada = Modelo.CasillaPausada();
    if (accion.Pausa && !Modelo.Pausado() && pausada >= 0 && foco != w.Casilla(pausada))
        return QStringLiteral("resumed with the focus on %1, not back on %2")
            .arg(NombreDe(foco), NombreDeCasilla(pausada));
    return {};
}

// Which cells may have changed.
QString TComprobaciones::ComprobarTextos(const TFoto &antes, const TAccion &accion) const
{
    if (!accion.NuevaPartida
        && (w.Estado().Solucion != antes.Estado.Solucion || w.Estado().Fijas != antes.Estado.Fijas))
        return QStringLiteral("the board changed without a new game");
    if (accion.Efecto == TEfecto::Programa)
        return ComprobarVistaNueva(antes, accion);
    const int objetivo = accion.Objetivo;
    if (accion.ConPrevision && w.Casilla(objetivo)->text() != accion.Prevista)
        return QStringLiteral("%1 shows %2 after this action, expected %3 (it showed %4)")
            .arg(NombreDeCasilla(objetivo), Visible(w.Casilla(objetivo)->text()), Visible(accion.Prevista),
                 Visible(Antes(antes, objetivo)));
    const int cambiada = CasillaCambiada(antes, accion.Efecto == TEfecto::Edicion ? objetivo : -1);
    if (cambiada >= 0)
        return QStringLiteral("%1 changed from %2 to %3, which this action must not do")
            .arg(NombreDeCasilla(cambiada), Visible(Antes(antes, cambiada)), Visible(w.Casilla(cambiada)->text()));
    return {};
}

// After a button: the texts the new view must show.
QString TComprobaciones::ComprobarVistaNueva(const TFoto &antes, const TAccion &accion) const
{
    if (!accion.BotonActivo) {
        const int cambiada = CasillaCambiada(antes, -1);
        return cambiada < 0 ? QString() : QStringLiteral("a disabled button changed %1").arg(NombreDeCasilla(cambiada));
    }
    const auto fija = [&](int i) { return w.Estado().Fijas(FilaDeIndice(i), ColumnaDeIndice(i)) == 1; };
    if (accion.NuevaPartida) {
        if (const QString fallo = ComprobarTablero(Modelo.NivelDeLaPartida()); !fallo.isEmpty())
            return fallo;
        if (const QString fallo = PrimeraCasillaConFallo([&](int i) {
                return fija(i) || w.Casilla(i)->text().isEmpty()
                           ? QString()
                           : QStringLiteral("open cell %1 holds %2 in a new game")
                                 .arg(NombreDeCasilla(i), Visible(w.Casilla(i)->text()));
            });
            !fallo.isEmpty())
            return fallo;
    }
    if (accion.Volver) {
        return PrimeraCasillaConFallo([&](int i) {
            const QString &guardada = Modelo.Guardadas()(FilaDeIndice(i), ColumnaDeIndice(i));
            return fija(i) || w.Casilla(i)->text() == guardada
                       ? QString()
                       : QStringLiteral("back from the correction, %1 holds %2 instead of %3")
                             .arg(NombreDeCasilla(i), Visible(w.Casilla(i)->text()), Visible(guardada));
        });
    }
    return {};
}

QString TComprobaciones::ComprobarTablero(int nivel) const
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
QString TComprobaciones::ComprobarBotones() const
{
    const TPartida &partida = w.Partida();
    const auto describir = [](const TJugadasPermitidas &permitidas) {
        return QStringLiteral("Nuevo %1, Resolver %2, Corregir %3, rdNivel %4")
            .arg(permitidas.NuevaPartida)
            .arg(permitidas.Resolver)
            .arg(permitidas.Corregir)
            .arg(permitidas.ElegirNivel);
    };
    if (partida.Estado().Pausado != Modelo.Pausado())
        return QStringLiteral("Pausado is %1, expected %2").arg(partida.Estado().Pausado).arg(Modelo.Pausado());
    if (w.NivelMarcado() < 0)
        return QStringLiteral("not exactly one level is checked");
    if (partida.Vista() != Modelo.Vista())
        return QStringLiteral("the game shows the %1 view, expected the %2 view")
            .arg(NombreVista(partida.Vista()), NombreVista(Modelo.Vista()));
    if (partida.Permitidas() != Modelo.Permitidas())
        return QStringLiteral("the moves allowed: %1, expected %2")
            .arg(describir(partida.Permitidas()), describir(Modelo.Permitidas()));
    // Under a pause the caption stays that of the view paused.
    if (c.btnCorregir->text() != Modelo.TituloDeCorregir())
        return QStringLiteral("btnCorregir reads %1 in the %2 view")
            .arg(Visible(c.btnCorregir->text()), NombreVista(Modelo.Vista()));
    return {};
}

// The cells as the game answers for them: only open cells take entries,
// and only in the game view while it is not paused.
QString TComprobaciones::ComprobarCasillas() const
{
    return PrimeraCasillaConFallo([&](int i) {
        const int r = FilaDeIndice(i), col = ColumnaDeIndice(i);
        const bool fija = w.Estado().Fijas(r, col) == 1;
        const bool editable = Modelo.Editable(fija);
        if (w.Partida().Editable(r, col) != editable)
            return QStringLiteral("%1 editable is %2 in the %3 view")
                .arg(NombreDeCasilla(i))
                .arg(!editable)
                .arg(NombreVista(Modelo.Vista()));
        if (const QString fallo = fija ? QString() : FalloDeAbierta(i); !fallo.isEmpty())
            return QStringLiteral("open cell %1 %2").arg(NombreDeCasilla(i), fallo);
        return QString();
    });
}

// An open cell holds one character at most, a digit unless a paste put
// something else there. Outside the game view it shows its digit, or
// nothing where the correction found no entry, over the entry the view
// saved; the game marks it as its own exactly where that is not the entry.
QString TComprobaciones::FalloDeAbierta(int indice) const
{
    const TPartida &partida = w.Partida();
    const int r = FilaDeIndice(indice), col = ColumnaDeIndice(indice);
    const QString texto = partida.Texto(r, col);
    const bool puesta = partida.Clase(r, col) != TClaseDeCasilla::Abierta;
    if (!UnCaracterComoMucho(texto))
        return QStringLiteral("holds %1, more than one character").arg(Visible(texto));
    if (!texto.isEmpty() && !EsDigitoValido(texto) && !Modelo.Pegada(indice))
        return QStringLiteral("holds %1, typed by nobody allowed to").arg(Visible(texto));
    if (Modelo.Vista() == TVista::Juego)
        return puesta ? QStringLiteral("shows the game's digit in the game view") : QString();
    const QString &guardada = Modelo.Guardadas()(r, col);
    if (partida.Estado().Respuestas(r, col) != guardada)
        return QStringLiteral("saved %1, the entry was %2")
            .arg(Visible(partida.Estado().Respuestas(r, col)), Visible(guardada));
    const bool vacia = Modelo.Vista() == TVista::Correccion && guardada.isEmpty();
    if (texto != (vacia ? QString() : partida.Digito(r, col)))
        return QStringLiteral("shows %1 in the %2 view (entry %3)")
            .arg(Visible(texto), NombreVista(Modelo.Vista()), Visible(guardada));
    if (puesta != (texto != guardada))
        return QStringLiteral("is%1 marked as the game's while it shows %2 for the entry %3")
            .arg(puesta ? QString() : QStringLiteral(" not"), Visible(texto), Visible(guardada));
    return {};
}

// The clock after the action, against the clock before it and what the
// action's ticks did (each was checked as it came).
QString TComprobaciones::ComprobarReloj(const TFoto &antes, const TAccion *accion, qsizetype mensajes) const
{
    const TReloj ahora = Reloj();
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
    const bool resuelto = accion->Boton == c.btnResolver && accion->BotonActivo;
    const bool enMarcha = accion->NuevaPartida || (previo.EnMarcha && mensajes == 0 && !resuelto);
    if (ahora.EnMarcha != enMarcha)
        return QStringLiteral("EnMarcha is %1, expected %2").arg(ahora.EnMarcha).arg(enMarcha);
    return {};
}

void TComprobaciones::AntesDelPulso()
{
    RelojAntesDelPulso = Reloj();
}

void TComprobaciones::TrasElPulso()
{
    const TReloj ahora = Reloj();
    if (!RelojAntesDelPulso.Pausado)
        ++Giros;
    Contados += ahora.Tiempo - RelojAntesDelPulso.Tiempo;
    if (FalloDeUnPulso.isEmpty())
        FalloDeUnPulso = FalloDelPulso(RelojAntesDelPulso, ahora);
}

// What one tick may do: nothing while paused; otherwise swing the
// picture, take Pulsos from 0 to 1 or back, and on the way back count a
// second if the clock runs. The window draws the clock at once.
QString TComprobaciones::FalloDelPulso(const TReloj &antes, const TReloj &ahora) const
{
    const QString reloj = TextoReloj(w.Estado().Horas, w.Estado().Minutos, w.Estado().Segundos);
    if (c.lblReloj->text() != reloj || c.imgReloj1->isHidden() == c.imgReloj2->isHidden())
        return QStringLiteral("after a tick the clock reads %1 (the game %2) with frame 1 %3, frame 2 %4")
            .arg(Visible(c.lblReloj->text()), Visible(reloj))
            .arg(c.imgReloj1->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
            .arg(c.imgReloj2->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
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
