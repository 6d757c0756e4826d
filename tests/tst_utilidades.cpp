#include "app/Arranque.h"
#include "app/Salida.h"
#include "plataforma/Teclado.h"
#include "logica/Cifras.h"
#include "plataforma/Mensajes.h"

#include <QInputDevice>
#include <QKeyEvent>
#include <QTest>

#include <cstdint>

#ifdef __SANITIZE_ADDRESS__
namespace
{

constexpr std::uintptr_t kMascara = 0x5a5a5a5a5a5a5a5aU;

// A block that no pointer the leak checker can see points to: its address is
// kept only masked.
[[gnu::noinline]] std::uintptr_t BloqueSinPuntero()
{
    volatile std::uintptr_t oculto = reinterpret_cast<std::uintptr_t>(new char[64]) ^ kMascara;
    return oculto;
}

}
#endif

class TstUtilidades : public QObject
{
    Q_OBJECT

private slots:
    void rellenaCeros_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("ceros");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("5,2,zeros") << 5 << 2 << true << "05";
        QTest::newRow("5,2,blanks") << 5 << 2 << false << " 5";
        QTest::newRow("0,2") << 0 << 2 << true << "00";
        QTest::newRow("9,2") << 9 << 2 << true << "09";
        QTest::newRow("60,2") << 60 << 2 << true << "60";
        QTest::newRow("longer than width is not cut") << 123 << 2 << true << "123";
        QTest::newRow("width 0") << 7 << 0 << true << "7";
        QTest::newRow("wide field") << 42 << 6 << false << "    42";
        // 65535 is the largest quint16; its five digits in a field of eight get three zeros in
        // front.
        QTest::newRow("largest value") << 65535 << 8 << true << "00065535";
    }

    void rellenaCeros()
    {
        QFETCH(int, valor);
        QFETCH(int, ancho);
        QFETCH(bool, ceros);
        QFETCH(QString, esperado);
        // The casts narrow silently, so rows must keep valor within 0 to 65535 and ancho within 0
        // to 255: a valor of 65536 would arrive as 0.
        QCOMPARE(RellenaCeros(static_cast<quint16>(valor), static_cast<quint8>(ancho), ceros), esperado);
    }

    void textoMensaje_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("end of game")
            << QStringList{"Partida terminada", "Tu tiempo ha sido:", "00 h : 01 m : 02 s", "", ""}
            << "Partida terminada\r\rTu tiempo ha sido:\r\r00 h : 01 m : 02 s";
        // The two carriage returns stand between lines that have text, so "a" and "b" get one pair
        // although an empty line lies between them.
        QTest::newRow("empty lines leave no gap") << QStringList{"a", "", "b", "", ""} << "a\r\rb";
        QTest::newRow("all empty") << QStringList{"", "", "", "", ""} << "";
        QTest::newRow("only the last") << QStringList{"", "", "", "", "z"} << "z";
        QTest::newRow("one character") << QStringList{"x", "", "", "", ""} << "x";
        QTest::newRow("five lines") << QStringList{"1", "2", "3", "4", "5"} << "1\r\r2\r\r3\r\r4\r\r5";
    }

    void textoMensaje()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QString, esperado);
        // Five entries are read by index, so a row must list five strings, empty ones included.
        QCOMPARE(TextoMensaje(lineas[0], lineas[1], lineas[2], lineas[3], lineas[4]), esperado);
    }

    void tituloAplicacion_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("linux") << "/usr/games/sodoku" << "Sodoku";
        QTest::newRow("windows") << "C:/Juegos/SODOKU.EXE" << "Sodoku";
        QTest::newRow("mixed case") << "/opt/x/MiJuego" << "Mijuego";
        QTest::newRow("only the last extension goes") << "/x/mi.juego.exe" << "Mi.juego";
    }

    void tituloAplicacion()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, esperado);
        QCOMPARE(TituloAplicacion(ruta), esperado);
    }

    // The guard that ends a program stuck in its teardown is armed on
    // Wayland alone, by the platform's name as Qt gives it.
    void salidaVigilada_data()
    {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<bool>("vigilada");
        QTest::newRow("wayland") << "wayland" << true;
        QTest::newRow("xcb") << "xcb" << false;
        QTest::newRow("windows") << "windows" << false;
        QTest::newRow("offscreen") << "offscreen" << false;
        QTest::newRow("minimal") << "minimal" << false;
        QTest::newRow("eglfs") << "eglfs" << false;
        QTest::newRow("no platform yet") << "" << false;
    }

    void salidaVigilada()
    {
        QFETCH(QString, plataforma);
        QFETCH(bool, vigilada);
        QCOMPARE(SalidaVigiladaEn(plataforma), vigilada);
    }

    // A teardown cut short ends with the program's code, unless the leak
    // checker of a sanitizer build finds a block that nothing points to any
    // more: then with 1, as the checker's own exit check would.
    void salidaCortada()
    {
        QCOMPARE(CodigoDeSalidaCortada(0), 0);
        QCOMPARE(CodigoDeSalidaCortada(3), 3);
#ifdef __SANITIZE_ADDRESS__
        const std::uintptr_t oculto = BloqueSinPuntero();
        const int conFuga = CodigoDeSalidaCortada(0);
        delete[] reinterpret_cast<char *>(oculto ^ kMascara);
        QCOMPARE(conFuga, 1);
#endif
    }

    // Pitido sounds through the sound put in its place, once a call, and
    // handing the previous sound back restores it.
    // The sentence printed when no window system starts names the server
    // the game looked for, by the variable that named it, and only that one:
    // none set, X, Wayland, both, both with the platform chosen, and a
    // platform with neither (Qt's own message then, with one full stop).
    void motivoSinPantalla_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("frase");
        const QString inicio = QStringLiteral("Sodoku no puede abrir su ventana: ");
        const QString x = QStringLiteral("ningún servidor gráfico en la pantalla DISPLAY=\":5\"");
        const QString w = QStringLiteral("ningún compositor Wayland en WAYLAND_DISPLAY=\"wayland-5\"");
        QTest::newRow("no display at all")
            << "" << "" << "" << ""
            << inicio + "no hay pantalla gráfica (no están definidas ni DISPLAY ni WAYLAND_DISPLAY).";
        QTest::newRow("X") << ":5" << "" << "" << "" << inicio + "no responde " + x + ".";
        QTest::newRow("Wayland") << "" << "wayland-5" << "" << "" << inicio + "no responde " + w + ".";
        QTest::newRow("both") << ":5" << "wayland-5" << "" << "" << inicio + "no responde " + w + " ni " + x + ".";
        QTest::newRow("both, X chosen") << ":5" << "wayland-5" << "xcb" << "" << inicio + "no responde " + x + ".";
        QTest::newRow("both, Wayland chosen")
            << ":5" << "wayland-5" << "wayland-egl" << "" << inicio + "no responde " + w + ".";
        QTest::newRow("X chosen, only Wayland set")
            << "" << "wayland-5" << "xcb" << "could not connect to display  "
            << inicio + "could not connect to display.";
        QTest::newRow("Windows, Qt's message") << "" << "" << "windows" << "Failed to load the plugin."
                                               << inicio + "Failed to load the plugin.";
        QTest::newRow("Windows, no message")
            << "" << "" << "windows" << "" << inicio + "no se ha podido iniciar el sistema de ventanas.";
    }

    void motivoSinPantalla()
    {
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, plataforma);
        QFETCH(QString, aviso);
        QFETCH(QString, frase);
        QCOMPARE(TVigiaDeArranque::Motivo(display, wayland, plataforma, aviso), frase);
    }

    // Pitido sounds through the sound put in its place, once a call, and
    // handing the previous sound back restores it.
    void pitidoPorOtroSonido()
    {
        int primero = 0;
        int segundo = 0;
        const TSonido deFabrica = CambiarSonidoDePitido([&primero] { ++primero; });
        QVERIFY(!deFabrica);  // the desktop's alert
        Pitido();
        QCOMPARE(primero, 1);
        TSonido quitado = CambiarSonidoDePitido([&segundo] { ++segundo; });
        Pitido();
        Pitido();
        QCOMPARE(primero, 1);
        QCOMPARE(segundo, 2);
        // Here quitado holds the first counter's sound, so the next beep must raise primero to 2
        // and leave segundo alone.
        CambiarSonidoDePitido(std::move(quitado));
        Pitido();
        QCOMPARE(primero, 2);
        QCOMPARE(segundo, 2);
        // Putting the empty sound back also drops the lambda that refers to the local counter,
        // which dies with this slot. The sound handed back is that lambda, hence not empty.
        QVERIFY(CambiarSonidoDePitido(deFabrica));
    }

    // Which keys pause: Pause whatever is held with it, and P (or the key in
    // P's place) unless a system modifier is held.
    void teclaDePausa_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<quint32>("codigo");
        QTest::addColumn<bool>("pausa");
        const quint32 otroSitio = Teclado::CodigoDeLaP + 1;
        QTest::newRow("P") << int(Qt::Key_P) << int(Qt::NoModifier) << Teclado::CodigoDeLaP << true;
        QTest::newRow("Shift+P") << int(Qt::Key_P) << int(Qt::ShiftModifier) << Teclado::CodigoDeLaP << true;
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier) << Teclado::CodigoDeLaP << false;
        QTest::newRow("Alt+P") << int(Qt::Key_P) << int(Qt::AltModifier) << Teclado::CodigoDeLaP << false;
        QTest::newRow("Super+P") << int(Qt::Key_P) << int(Qt::MetaModifier) << Teclado::CodigoDeLaP << false;
        QTest::newRow("Pause") << int(Qt::Key_Pause) << int(Qt::NoModifier) << quint32(0) << true;
        QTest::newRow("Ctrl+Pause") << int(Qt::Key_Pause) << int(Qt::ControlModifier) << quint32(0) << true;
        QTest::newRow("the key in P's place on a Russian layout") << 0x0437 << int(Qt::NoModifier)
                                                                  << Teclado::CodigoDeLaP << true;
        QTest::newRow("O beside it") << int(Qt::Key_O) << int(Qt::NoModifier) << otroSitio << false;
    }

    void teclaDePausa()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(quint32, codigo);
        QFETCH(bool, pausa);
        // A keyboard of the test's own: with no application there is no
        // platform keyboard to take.
        const QInputDevice teclado(QStringLiteral("teclado"), 1, QInputDevice::DeviceType::Keyboard);
        const QKeyEvent suceso(QEvent::KeyPress, tecla, Qt::KeyboardModifiers(modificadores), codigo, 0, 0, QString(),
                               false, 1, &teclado);
        QCOMPARE(Teclado::EsDePausa(suceso), pausa);
    }
};

// No application object is created, so the slots can't rely on one.
QTEST_APPLESS_MAIN(TstUtilidades)
#include "tst_utilidades.moc"
