#include "SodokuDePrueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// The completion message and the dedication of a game on a desktop of two
// monitors side by side, the second one lower and larger than the first:
// wherever the player has put the game, the message opens centred over it,
// frame over frame, and whole on the game's monitor; the dedication opens
// centred on the game's monitor.
//
// The screens are those of Qt's offscreen platform, described to it in a
// file (main() below); it gives every window a frame of its own.

namespace
{
// The two monitors, as left, top, width, height in pixels.
constexpr QRect Primera(0, 0, 1280, 1024);
constexpr QRect Segunda(1280, 200, 1920, 1080);

QString Texto(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
}

class TstDosPantallas : public TPruebaDeVentana
{
    Q_OBJECT

    // Where the player has put the game's frame on its monitor; over an
    // edge, a third of the game hangs off the monitor.
    enum TLugar { EnMedio, EnLaEsquina, SobreElBordeDerecho, SobreElBordeSuperior, SobreElBordeIzquierdo };

    // The game's frame at `lugar` on `monitor`.
    QRect MarcoDelJuego(const QRect &monitor, TLugar lugar) const
    {
        QRect juego(QPoint(), w->frameGeometry().size());
        juego.moveCenter(monitor.center());
        const int ancho = juego.width() / 3;
        const int alto = juego.height() / 3;
        switch (lugar) {
        case EnMedio: break;
        case EnLaEsquina: juego.moveTopLeft(monitor.topLeft()); break;
        case SobreElBordeDerecho: juego.moveRight(monitor.right() + ancho); break;
        case SobreElBordeSuperior: juego.moveTop(monitor.top() - alto); break;
        case SobreElBordeIzquierdo: juego.moveLeft(monitor.left() - ancho); break;
        }
        return juego;
    }

    // Where a dialog of `tamano` must stand: the message centred over the
    // game, but against the edge of the monitor the game hangs over; the
    // dedication centred on the monitor the game is on.
    static QRect Esperado(const QSize &tamano, const QRect &juego, const QRect &monitor, TLugar lugar, bool dedicatoria)
    {
        QRect dialogo(QPoint(), tamano);
        if (dedicatoria) {
            dialogo.moveCenter(monitor.center());
            return dialogo;
        }
        dialogo.moveCenter(juego.center());
        if (lugar == SobreElBordeDerecho)
            dialogo.moveRight(monitor.right());
        else if (lugar == SobreElBordeSuperior)
            dialogo.moveTop(monitor.top());
        else if (lugar == SobreElBordeIzquierdo)
            dialogo.moveLeft(monitor.left());
        return dialogo;
    }

    // The frame of the dialog that `abrir` opens, read while it is open,
    // once the window system has put it at `esperado` (a function of its
    // size), or after five seconds of waiting for that.
    QRect MarcoDe(const std::function<void()> &abrir, const std::function<QRect(QSize)> &esperado)
    {
        QRect marco;
        modales->AntesDeCerrar = [&](QWidget *dialogo) {
            const auto alli = [&] { return Cerca(dialogo->frameGeometry(), esperado(dialogo->frameGeometry().size())); };
            // The check that follows says whether it got there.
            static_cast<void>(QTest::qWaitFor(alli));
            marco = dialogo->frameGeometry();
        };
        abrir();
        modales->AntesDeCerrar = nullptr;
        return marco;
    }

    // Within a pixel, which the centring of an odd size may take.
    static bool Cerca(const QRect &a, const QRect &b)
    {
        const QPoint desvio = a.topLeft() - b.topLeft();
        return a.size() == b.size() && qAbs(desvio.x()) <= 1 && qAbs(desvio.y()) <= 1;
    }

    // Every open cell gets its digit, and the focus leaves the last one.
    void Terminar()
    {
        const QList<QLineEdit *> abiertas = w->Abiertas();
        for (QLineEdit *casilla : abiertas) {
            QTest::mouseClick(casilla, Qt::LeftButton);
            QTest::keyClicks(casilla, w->DigitoDe(casilla));
        }
        QTest::keyClick(abiertas.last(), Qt::Key_Tab);
    }

private slots:
    void initTestCase()
    {
        const QList<QScreen *> pantallas = QGuiApplication::screens();
        QCOMPARE(pantallas.size(), 2);
        QCOMPARE(pantallas[0]->geometry(), Primera);
        QCOMPARE(pantallas[1]->geometry(), Segunda);
        QCOMPARE(QGuiApplication::primaryScreen(), pantallas[0]);
    }

    void init()
    {
        QVERIFY(AbrirVentana());
    }

    void cleanup()
    {
        CerrarVentana();
    }

    void dialogos_data()
    {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<int>("lugar");
        QTest::addColumn<bool>("dedicatoria");
        const struct
        {
            const char *nombre;
            QRect monitor;
            TLugar lugar;
        } filas[] = {
            {"first monitor, game in the middle", Primera, EnMedio},
            {"second monitor, game in the middle", Segunda, EnMedio},
            {"second monitor, game in its top left corner", Segunda, EnLaEsquina},
            {"second monitor, game over its right edge", Segunda, SobreElBordeDerecho},
            {"second monitor, game over its top edge", Segunda, SobreElBordeSuperior},
            {"first monitor, game over its left edge", Primera, SobreElBordeIzquierdo},
        };
        for (const bool dedicatoria : {false, true})
            for (const auto &fila : filas)
                QTest::addRow("%s, %s", dedicatoria ? "dedication" : "message", fila.nombre)
                    << fila.monitor << int(fila.lugar) << dedicatoria;
    }

    void dialogos()
    {
        QFETCH(QRect, monitor);
        QFETCH(int, lugar);
        QFETCH(bool, dedicatoria);

        // Dragged there by the player, after it opened.
        const QRect juego = MarcoDelJuego(monitor, TLugar(lugar));
        w->move(w->pos() + juego.topLeft() - w->frameGeometry().topLeft());
        QCOMPARE(w->frameGeometry(), juego);
        QTRY_COMPARE(w->screen()->geometry(), monitor);

        const auto esperado = [&](QSize tamano) { return Esperado(tamano, juego, monitor, TLugar(lugar), dedicatoria); };
        const QRect marco = MarcoDe([&] { dedicatoria ? w->PedirDedicatoria() : Terminar(); }, esperado);
        QVERIFY2(!marco.isEmpty(), "no dialog opened");
        const QString donde = QStringLiteral("dialog at %1, expected %2 (game %3)")
                                  .arg(Texto(marco), Texto(esperado(marco.size())), Texto(juego));
        QVERIFY2(Cerca(marco, esperado(marco.size())), qPrintable(donde));
    }
};

// Qt's offscreen platform with the two monitors at 120 logical dots per inch
// and a device pixel ratio of 1, where design units are pixels. The settings
// must be in place before the application object exists.
int main(int argc, char *argv[])
{
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        return 1;
    const QString configuracion = carpeta.filePath(QStringLiteral("pantallas.json"));
    QFile archivo(configuracion);
    if (!archivo.open(QIODevice::WriteOnly))
        return 1;
    QJsonArray pantallas;
    for (const QRect &r : {Primera, Segunda})
        pantallas.append(QJsonObject{{"name", QStringLiteral("M%1").arg(pantallas.size() + 1)},
                                     {"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()},
                                     {"logicalDpi", 120}, {"logicalBaseDpi", 96}, {"dpr", 1}});
    archivo.write(QJsonDocument(QJsonObject{{"windowFrameMargins", true}, {"screens", pantallas}}).toJson());
    archivo.close();
    // The platform's arguments are split at colons, which a Windows path
    // has after its drive letter: the file is named from its own folder.
    QDir::setCurrent(carpeta.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=pantallas.json");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "120");
    QApplication aplicacion(argc, argv);
    TstDosPantallas prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_dos_pantallas.moc"
