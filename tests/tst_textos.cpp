#include "SodokuDePrueba.h"

#include "ventana/Dedicatoria.h"
#include "plataforma/Apariencia.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

// Every designed text fits its control, whatever the pixel density: CTest
// runs this program at 96, 120, 144 and 192 dots per inch and at scale
// factors of 1.25, 1.5 and 2.
class TstTextos : public QObject
{
    Q_OBJECT

    // The room a control has for its text: a label's contents, the part of
    // a button beside its bevel or of a radio button beside its indicator.
    static QRect Hueco(const QWidget *control)
    {
        const auto *boton = qobject_cast<const QAbstractButton *>(control);
        if (!boton)
            return control->contentsRect();
        QStyleOptionButton opcion;
        opcion.initFrom(boton);
        opcion.text = boton->text();
        const bool radio = qobject_cast<const QRadioButton *>(boton);
        return boton->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents,
                                              &opcion, boton);
    }

    static QString Texto(const QWidget *control)
    {
        if (const auto *etiqueta = qobject_cast<const QLabel *>(control))
            return etiqueta->text();
        return static_cast<const QAbstractButton *>(control)->text();
    }

    static void ComprobarQueCabe(const QWidget *ventana, const char *nombre, const QString &esperado)
    {
        const auto *control = ventana->findChild<QWidget *>(QLatin1String(nombre));
        QVERIFY2(control, nombre);
        QCOMPARE(Texto(control), esperado);
        ComprobarQueCabeEn(control, nombre, esperado);
    }

    // Whether texto fits the room of the control, whatever it shows now.
    static void ComprobarQueCabeEn(const QWidget *control, const char *nombre, const QString &esperado)
    {
        const QFontMetrics medidas = control->fontMetrics();
        const QRect hueco = Hueco(control);
        const QString detalle = QStringLiteral("%1: \"%2\" needs %3 x %4 px, has %5 x %6")
                                    .arg(QLatin1String(nombre), esperado)
                                    .arg(medidas.horizontalAdvance(esperado))
                                    .arg(medidas.height())
                                    .arg(hueco.width())
                                    .arg(hueco.height());
        QVERIFY2(medidas.horizontalAdvance(esperado) <= hueco.width(), qPrintable(detalle));
        QVERIFY2(medidas.height() <= hueco.height(), qPrintable(detalle));
    }

    static void Filas(const QList<std::pair<const char *, QString>> &filas)
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        for (const auto &[nombre, texto] : filas)
            QTest::newRow(nombre) << QString::fromLatin1(nombre) << texto;
    }

private slots:
    void initTestCase()
    {
        qInfo("%s dpi at a pixel ratio of %s", qPrintable(QString::number(QGuiApplication::primaryScreen()->logicalDotsPerInch())),
              qPrintable(QString::number(QGuiApplication::primaryScreen()->devicePixelRatio())));
    }

    void ventanaPrincipal_data()
    {
        Filas({{"lblTiempo", QStringLiteral("Tiempo:")},
               {"lblReloj", QStringLiteral("00 h : 00 m : 00 s")},
               {"rdNivel0", QStringLiteral("Fácil")},
               {"rdNivel1", QStringLiteral("Medio")},
               {"rdNivel2", QStringLiteral("Difícil")},
               {"btnNuevo", QStringLiteral("Nuevo")},
               {"btnResolver", QStringLiteral("Resolver")},
               {"btnCorregir", QStringLiteral("Corregir")},
               {"btnTerminar", QStringLiteral("Terminar")}});
    }

    void ventanaPrincipal()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        TSodokuDePrueba ventana(43200000u);
        ventana.show();
        ComprobarQueCabe(&ventana, qPrintable(nombre), texto);
    }

    // The group's title stands on its frame, beside nothing else.
    void tituloDelNivel()
    {
        TSodokuDePrueba ventana(43200000u);
        const auto *nivel = ventana.Control<QGroupBox>("rdNivel");
        QCOMPARE(nivel->title(), QStringLiteral("Nivel"));
        QVERIFY(nivel->fontMetrics().horizontalAdvance(nivel->title()) < nivel->width() / 2);
    }

    void relojDeTresCifras_data()
    {
        QTest::addColumn<int>("horas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("99 h") << 99 << QStringLiteral("99 h : 59 m : 59 s");
        QTest::newRow("100 h") << 100 << QStringLiteral("100 h : 59 m : 59 s");
        QTest::newRow("255 h") << 255 << QStringLiteral("255 h : 59 m : 59 s");
    }

    // The clock's label keeps room for the longest time it can show.
    void relojDeTresCifras()
    {
        QFETCH(int, horas);
        QFETCH(QString, texto);
        TSodokuDePrueba ventana(43200000u);
        QCOMPARE(TextoReloj(horas, 59, 59), texto);
        ComprobarQueCabeEn(ventana.Control<QLabel>("lblReloj"), "lblReloj", texto);
    }

    void dedicatoria_data()
    {
        Filas({{"lblTexto1", QStringLiteral("Dedicado a mi buena amiga...")},
               {"lblTexto2", QStringLiteral("17-04-2006")},
               {"btnOK", QStringLiteral("OK")}});
    }

    void dedicatoria()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        TfrmDedicatoria dialogo(nullptr, QByteArray());
        ComprobarQueCabe(&dialogo, qPrintable(nombre), texto);
    }

    void encajarAchicaLoQueNoCabe_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("achica");
        QTest::newRow("fits") << QStringLiteral("Nuevo") << 400 << false;
        QTest::newRow("a box too narrow") << QStringLiteral("Nuevo") << 20 << true;
        QTest::newRow("a text too wide") << QStringLiteral("Dedicado a mi buena amiga, una y mil veces") << 150 << true;
    }

    // A text too wide for its box gets a smaller face, as far as needed and
    // no further; one that fits keeps the designed face.
    void encajarAchicaLoQueNoCabe()
    {
        QFETCH(QString, texto);
        QFETCH(int, ancho);
        QFETCH(bool, achica);
        QLabel etiqueta(texto);
        QFont letra = etiqueta.font();
        letra.setPixelSize(16);
        etiqueta.setFont(letra);
        etiqueta.resize(ancho, 30);
        EncajarTexto(&etiqueta, texto);
        const int tamano = etiqueta.font().pixelSize();
        if (!achica) {
            QCOMPARE(tamano, 16);
            return;
        }
        QVERIFY2(tamano < 16, qPrintable(QString::number(tamano)));
        if (tamano > 6) {
            QVERIFY(etiqueta.fontMetrics().horizontalAdvance(texto) <= etiqueta.contentsRect().width());
            QFont mayor = etiqueta.font();
            mayor.setPixelSize(tamano + 1);
            QVERIFY(QFontMetrics(mayor).horizontalAdvance(texto) > etiqueta.contentsRect().width());
        }
    }

    // Each window stands whole on the screen (the offscreen one is 800 x
    // 800 logical pixels): the main window at its designed place, 192, 133
    // units, where that leaves it whole, moved just enough where not; on a
    // screen too small for it, its top-left corner shows. The dedication is
    // centred on the screen and whole.
    static void EnPantalla(const QRect &marco, const QPoint &disenado, const QRect &disponible)
    {
        const QString detalle = QStringLiteral("window %1,%2 %3x%4 designed at %5,%6 on %7x%8")
                                    .arg(marco.x()).arg(marco.y()).arg(marco.width()).arg(marco.height())
                                    .arg(disenado.x()).arg(disenado.y())
                                    .arg(disponible.width()).arg(disponible.height());
        // Each axis on its own: the designed start where the window fits
        // there, else the start that ends it at the edge, else the edge.
        auto eje = [](int inicio, int largo, int desde, int hasta) {
            return inicio + largo <= hasta ? inicio : largo <= hasta - desde ? hasta - largo : desde;
        };
        const QPoint esperado(eje(disenado.x(), marco.width(), disponible.left(), disponible.right() + 1),
                              eje(disenado.y(), marco.height(), disponible.top(), disponible.bottom() + 1));
        QVERIFY2(marco.topLeft() == esperado, qPrintable(detalle));
    }

    void ventanasEnteras()
    {
        const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
        TSodokuDePrueba ventana(43200000u);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const double unidad = ventana.width() / 600.0;
        EnPantalla(ventana.frameGeometry(), QPoint(qRound(192 * unidad), qRound(133 * unidad)), disponible);

        TfrmDedicatoria dialogo(&ventana, QByteArray());
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QRect centrado(QPoint(), dialogo.frameGeometry().size());
        centrado.moveCenter(disponible.center());
        EnPantalla(dialogo.frameGeometry(), centrado.topLeft(), disponible);
    }

    // The completion message is wide enough for its caption in a title bar:
    // the caption in a bold face a quarter larger than the box's text, beside
    // an icon and three buttons as wide as the bar is high.
    void mensajeConSuTitulo()
    {
        TCerradorDeModales modales;
        int ancho = 0;
        int necesario = 0;
        modales.AntesDeCerrar = [&](QWidget *caja) {
            ancho = caja->width();
            QFont negrita = caja->font();
            negrita.setBold(true);
            negrita.setPixelSize(QFontInfo(caja->font()).pixelSize() * 5 / 4);
            const QFontMetrics medidas(negrita);
            necesario = medidas.horizontalAdvance(caja->windowTitle()) + 4 * medidas.height() * 3 / 2;
        };
        Mensaje(QStringLiteral("Partida terminada"), QStringLiteral("Tu tiempo ha sido:"),
                QStringLiteral("00 h : 00 m : 00 s"));
        QCOMPARE(modales.Titulos.size(), 1);
        QVERIFY2(ancho >= necesario, qPrintable(QStringLiteral("%1 px wide, needs %2").arg(ancho).arg(necesario)));
    }
};

QTEST_MAIN(TstTextos)
#include "tst_textos.moc"
