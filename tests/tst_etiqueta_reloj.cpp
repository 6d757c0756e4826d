#include "SodokuDePrueba.h"
#include "ventana/EtiquetaDeReloj.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

// The game clock's label places the glyphs of each new time itself, from
// what it learnt of the first text of the clock's shape, and the frames of
// the clock picture paint themselves alone. What they draw must be what a
// plain label with the same face, size, text or picture draws, pixel for
// pixel, at every scale, for every time after the first, and in the window
// over what the last repaint left.
class TstEtiquetaReloj : public TPruebaDeVentana
{
    Q_OBJECT

    // The label's pixels over the window's face, as a backing store at the
    // given scale holds them.
    static QImage Pixeles(QLabel *etiqueta, qreal escala)
    {
        QImage imagen(etiqueta->size() * escala, QImage::Format_RGB32);
        imagen.setDevicePixelRatio(escala);
        imagen.fill(etiqueta->palette().color(QPalette::Window));
        etiqueta->render(&imagen, QPoint(), QRegion(), QWidget::RenderFlags());
        return imagen;
    }

    static QString Forma(QString texto)
    {
        return texto.replace(QRegularExpression(QStringLiteral("[0-9]")), QStringLiteral("0"));
    }

    template <typename Etiqueta>
    static void Preparar(Etiqueta &etiqueta, const QFont &letra)
    {
        etiqueta.setFont(letra);
        etiqueta.setGeometry(0, 0, 140, 20);
        etiqueta.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    static void Comparar(const QImage &propia, const QImage &modelo, const QString &texto)
    {
        QVERIFY2(propia == modelo, qPrintable(QStringLiteral("\"%1\" is not drawn as a label draws it").arg(texto)));
        // A label that drew nothing would match another.
        QImage vacia(propia.size(), propia.format());
        vacia.setDevicePixelRatio(propia.devicePixelRatio());
        vacia.fill(propia.pixel(0, 0));
        QVERIFY2(propia != vacia, "nothing was drawn");
    }

private slots:
    void init() { QVERIFY(AbrirVentana()); }
    void cleanup() { CerrarVentana(); }

    void comoUnaEtiqueta_data()
    {
        QTest::addColumn<QString>("cara");
        QTest::addColumn<int>("puntos");
        QTest::addColumn<bool>("negrita");
        QTest::addColumn<qreal>("escala");
        QTest::addColumn<QStringList>("textos");
        const QStringList reloj = {QStringLiteral("00 h : 00 m : 00 s"), QStringLiteral("00 h : 00 m : 01 s"),
                                   QStringLiteral("17 h : 48 m : 29 s"), QStringLiteral("11 h : 11 m : 11 s"),
                                   QStringLiteral("01 h : 10 m : 17 s"), QStringLiteral("93 h : 56 m : 07 s")};
        const QStringList horas = {QStringLiteral("99 h : 59 m : 59 s"), QStringLiteral("100 h : 00 m : 00 s"),
                                   QStringLiteral("111 h : 11 m : 11 s"), QStringLiteral("255 h : 59 m : 59 s"),
                                   QStringLiteral("184 h : 37 m : 16 s")};
        for (const qreal escala : {1.0, 1.25, 2.0}) {
            const QString donde = QStringLiteral(" at %1x").arg(escala);
            QTest::newRow(qPrintable(QStringLiteral("the game's face") + donde))
                << QString() << 0 << false << escala << reloj;
            QTest::newRow(qPrintable(QStringLiteral("three digits of hours") + donde))
                << QString() << 0 << false << escala << horas;
            QTest::newRow(qPrintable(QStringLiteral("DejaVu Sans bold 11") + donde))
                << QStringLiteral("DejaVu Sans") << 11 << true << escala << reloj;
            QTest::newRow(qPrintable(QStringLiteral("Liberation Serif 13") + donde))
                << QStringLiteral("Liberation Serif") << 13 << false << escala << reloj;
            QTest::newRow(qPrintable(QStringLiteral("DejaVu Sans Mono 9") + donde))
                << QStringLiteral("DejaVu Sans Mono") << 9 << false << escala << reloj;
        }
    }

    // Each text in turn on one clock label, against a new plain label.
    void comoUnaEtiqueta()
    {
        QFETCH(QString, cara);
        QFETCH(int, puntos);
        QFETCH(bool, negrita);
        QFETCH(qreal, escala);
        QFETCH(QStringList, textos);
        QFont letra = w->Control<QLabel>("lblReloj")->font();
        if (!cara.isEmpty()) {
            letra.setFamily(cara);
            letra.setPointSize(puntos);
            letra.setBold(negrita);
        }
        TEtiquetaDeReloj reloj(nullptr);
        Preparar(reloj, letra);
        for (qsizetype i = 0; i < textos.size(); ++i) {
            reloj.setText(textos[i]);
            QLabel modelo;
            Preparar(modelo, letra);
            modelo.setText(textos[i]);
            Comparar(Pixeles(&reloj, escala), Pixeles(&modelo, escala), textos[i]);
            // The first repaint of a shape is the label's own. The game's
            // face, which kerns "11", is placed by the label itself from the
            // second on; another face may be left to the label's drawing
            // where a platform's font engine places its glyphs otherwise.
            const bool repetida = i > 0 && Forma(textos[i]) == Forma(textos[i - 1]);
            if (!repetida || cara.isEmpty())
                QVERIFY2(reloj.DibujoPropio() == repetida, qPrintable(textos[i]));
        }
    }

    // A text of another shape, or not a time at all, is drawn as a label
    // draws it, and the clock's shape afterwards as before.
    void otraForma()
    {
        TEtiquetaDeReloj reloj(nullptr);
        const QFont letra = w->Control<QLabel>("lblReloj")->font();
        Preparar(reloj, letra);
        for (const QString &texto : {QStringLiteral("00 h : 00 m : 00 s"), QStringLiteral("<b>12</b>"),
                                     QStringLiteral("Fin"), QString(), QStringLiteral("00 h : 00 m : 02 s"),
                                     QStringLiteral("00 h : 00 m : 03 s")}) {
            reloj.setText(texto);
            QLabel modelo;
            Preparar(modelo, letra);
            modelo.setText(texto);
            QVERIFY2(Pixeles(&reloj, 1) == Pixeles(&modelo, 1), qPrintable(texto));
        }
        QVERIFY(reloj.DibujoPropio());
    }

    // A frame of the clock picture, stretched to its size, as a label with
    // scaled contents shows it, at every scale and disabled too.
    void elCuadroComoUnaEtiqueta()
    {
        auto *cuadro = w->Control<QLabel>("imgReloj1");
        for (const bool activo : {true, false}) {
            cuadro->setEnabled(activo);
            for (const qreal escala : {1.0, 1.25, 2.0}) {
                QLabel modelo;
                modelo.setScaledContents(true);
                modelo.resize(cuadro->size());
                modelo.setPixmap(cuadro->pixmap());
                modelo.setEnabled(activo);
                QVERIFY2(Pixeles(cuadro, escala) == Pixeles(&modelo, escala),
                         qPrintable(QStringLiteral("at %1x, enabled %2").arg(escala).arg(activo)));
            }
        }
    }

    // What the window shows of a control, as its repaints have left it on
    // the screen (the offscreen platform's screen is the window's store).
    QImage EnPantalla(const QWidget *control) const
    {
        const QRect donde(control->mapTo(w.get(), QPoint()), control->size());
        return w->screen()->grabWindow(w->winId(), donde.x(), donde.y(), donde.width(), donde.height()).toImage();
    }

    static QImage Modelo(QLabel &modelo, const QLabel *control)
    {
        modelo.setFont(control->font());
        modelo.setPalette(control->palette());
        modelo.setAlignment(control->alignment());
        modelo.setScaledContents(control->hasScaledContents());
        modelo.resize(control->size());
        modelo.setText(control->text());
        if (!control->pixmap().isNull())
            modelo.setPixmap(control->pixmap());
        return modelo.grab().toImage();
    }

    // The window's clock and picture as the game moves them, tick after
    // tick, each repaint over the last one: what a plain label shows.
    void elRelojDeLaVentana()
    {
        auto *reloj = w->Control<QLabel>("lblReloj");
        for (int tic = 0; tic < 6; ++tic) {
            w->RelojTimer();
            auto *cuadro = w->Control<QLabel>(w->Control<QLabel>("imgReloj1")->isVisible() ? "imgReloj1" : "imgReloj2");
            // What changed is painted now, as the window's next repaint would.
            reloj->repaint();
            cuadro->repaint();
            QLabel modelo;
            Comparar(EnPantalla(reloj), Modelo(modelo, reloj), reloj->text());
            QLabel otro;
            QVERIFY2(EnPantalla(cuadro) == Modelo(otro, cuadro), qPrintable(cuadro->objectName()));
        }
        QCOMPARE(reloj->text(), QStringLiteral("00 h : 00 m : 03 s"));
        QVERIFY(static_cast<TEtiquetaDeReloj *>(reloj)->DibujoPropio());
    }
};

QTEST_MAIN(TstEtiquetaReloj)
#include "tst_etiqueta_reloj.moc"
