#include "SodokuDePrueba.h"

#include "Dedicatoria.h"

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
        ventana.Control<QTimer>("Reloj")->stop();
        ventana.Horas = quint8(horas);
        ventana.Minutos = 59;
        ventana.Segundos = 58;
        ventana.Pulsos = 0;
        ventana.RelojTimer();
        ventana.RelojTimer();
        ComprobarQueCabe(&ventana, "lblReloj", texto);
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
};

QTEST_MAIN(TstTextos)
#include "tst_textos.moc"
