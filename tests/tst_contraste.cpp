#include "PaletasDePrueba.h"
#include "SodokuDePrueba.h"
#include "plataforma/Colores.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>
#include <map>
#include <numbers>

// Every cell's digit reads at 4.5:1 on the colour it is painted on, and
// every cell and every level's radio button can be made out: between two
// neighbouring cells of a kind a line contrasts at least 3.3:1 with their
// fill, the 3:1 of the guidelines with a margin that a desktop's rounding of
// its colours does not eat up, and each radio button's ring at least 3:1
// with the background around it (WCAG 2, non-text contrast), in a light, a
// dark and two high-contrast palettes. Measured on the window's pixels; CTest runs this program with a
// scale factor of 1, 1.25 and 2.
class TstContraste : public TPruebaDeVentana
{
    Q_OBJECT

    static constexpr double Minimo = 3.0;
    static constexpr double MinimoDeLinea = 3.3;

    QPalette PaletaDelSistema;

    // The window as it is drawn, in device pixels.
    QImage Foto() const { return w->grab().toImage(); }

    // The rectangle of a control in the pixels of Foto().
    QRect EnFoto(const QWidget *control, const QRect &rect) const
    {
        const qreal escala = w->devicePixelRatioF();
        const QRectF r(QPointF(control->mapTo(w.get(), rect.topLeft())), QSizeF(rect.size()));
        const QPoint arriba(qRound(r.left() * escala), qRound(r.top() * escala));
        return QRect(arriba, QPoint(qRound(r.right() * escala), qRound(r.bottom() * escala)) - QPoint(1, 1));
    }
    QRect EnFoto(const QWidget *control) const { return EnFoto(control, control->rect()); }

    // The commonest colour of a rectangle of the picture.
    static QColor Mayoritario(const QImage &foto, const QRect &rect)
    {
        std::map<QRgb, int> cuentas;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ++cuentas[foto.pixel(x, y)];
        auto mayor = cuentas.begin();
        for (auto i = cuentas.begin(); i != cuentas.end(); ++i)
            if (i->second > mayor->second)
                mayor = i;
        return QColor::fromRgb(mayor->first);
    }

    // The inner half of a rectangle: no outline, no focus and no digit.
    static QRect Centro(const QRect &rect)
    {
        return rect.adjusted(rect.width() / 4, rect.height() / 4, -rect.width() / 4, -rect.height() / 4);
    }

    // The least, over the lines that cross from cell a into cell b (beside or
    // below it) in the middle half of their shared side, of the greatest
    // contrast with the fill on that line between a's inner quarter and b's.
    static double ContrasteEntre(const QImage &foto, const QRect &a, const QRect &b, const QColor &relleno)
    {
        const bool alLado = b.left() > a.center().x();
        const int desde = alLado ? a.left() + 3 * a.width() / 4 : a.top() + 3 * a.height() / 4;
        const int hasta = alLado ? b.left() + b.width() / 4 : b.top() + b.height() / 4;
        const int primera = alLado ? std::max(a.top(), b.top()) + a.height() / 4
                                   : std::max(a.left(), b.left()) + a.width() / 4;
        const int ultima = alLado ? std::min(a.bottom(), b.bottom()) - a.height() / 4
                                  : std::min(a.right(), b.right()) - a.width() / 4;
        double peor = 21;
        for (int linea = primera; linea <= ultima; ++linea) {
            double mejor = 1;
            for (int paso = desde; paso <= hasta; ++paso) {
                const QColor pixel = foto.pixelColor(alLado ? paso : linea, alLado ? linea : paso);
                mejor = std::max(mejor, Colores::Contraste(pixel, relleno));
            }
            peor = std::min(peor, mejor);
        }
        return peor;
    }

    // The least, over 16 rays from the centre of the indicator, of the
    // greatest contrast with the background between 0.6 and 1.3 radii out:
    // the ring, not the dot of a checked button.
    static double ContrasteDeAro(const QImage &foto, const QRect &indicador, const QColor &fondo)
    {
        const QPointF centro = QRectF(indicador).center();
        const double radio = std::min(indicador.width(), indicador.height()) / 2.0;
        double peor = 21;
        for (int n = 0; n < 16; ++n) {
            const double angulo = 2 * std::numbers::pi * n / 16;
            double mejor = 1;
            for (int d = 6; d <= 13; ++d) {
                const QPoint punto = (centro + QPointF(std::cos(angulo), std::sin(angulo)) * radio * d / 10).toPoint();
                mejor = std::max(mejor, Colores::Contraste(foto.pixelColor(punto), fondo));
            }
            peor = std::min(peor, mejor);
        }
        return peor;
    }

private slots:
    void initTestCase() { PaletaDelSistema = QApplication::palette(); }

    void cleanup()
    {
        CerrarVentana();
        QApplication::setPalette(PaletaDelSistema);
    }

    // ------------------------------------------------------ the yardstick

    // The measure the checks below use, against the ratios the guidelines'
    // own examples give.
    void contrasteConocido_data()
    {
        QTest::addColumn<QColor>("uno");
        QTest::addColumn<QColor>("otro");
        QTest::addColumn<double>("razon");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(192, 192, 192) << QColor(192, 192, 192) << 1.0;
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("#949494 on white") << QColor(0x94, 0x94, 0x94) << QColor(Qt::white) << 3.03;
        QTest::newRow("red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.25;
    }

    void contrasteConocido()
    {
        QFETCH(QColor, uno);
        QFETCH(QColor, otro);
        QFETCH(double, razon);
        QVERIFY2(std::abs(Colores::Contraste(uno, otro) - razon) < 0.01,
                 qPrintable(QString::number(Colores::Contraste(uno, otro))));
        QCOMPARE(Colores::Contraste(otro, uno), Colores::Contraste(uno, otro));
    }

    // An outline reaches 3.3:1 on every designed fill, also where the ink it
    // is softened from falls short itself (red under white, a text colour
    // like the fill).
    void contornoLegible_data()
    {
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<QColor>("tinta");
        QTest::newRow("black on white") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("light on dark") << QColor(36, 36, 36) << QColor(238, 238, 236);
        QTest::newRow("black on silver") << QColor(192, 192, 192) << QColor(Qt::black);
        QTest::newRow("black on red") << QColor(Qt::red) << QColor(Qt::black);
        QTest::newRow("ink too close") << QColor(Qt::red) << QColor(200, 60, 60);
        QTest::newRow("ink as the fill") << QColor(128, 128, 128) << QColor(128, 128, 128);
    }

    void contornoLegible()
    {
        QFETCH(QColor, fondo);
        QFETCH(QColor, tinta);
        const QColor linea = Colores::Contorno(fondo, tinta);
        QVERIFY2(Colores::Contraste(linea, fondo) >= MinimoDeLinea,
                 qPrintable(QStringLiteral("%1 on %2: %3 : 1")
                                .arg(linea.name(), fondo.name())
                                .arg(Colores::Contraste(linea, fondo))));
    }

    // --------------------------------------------- the cells' colours

    void contrasteDeCadaCasilla_data()
    {
        QTest::addColumn<QPalette>("paleta");
        for (const auto &[nombre, paleta] : PaletasDePrueba::Todas())
            QTest::newRow(qPrintable(nombre)) << paleta;
    }

    // A given, a right entry, and after "Corregir" a corrected wrong entry:
    // each digit reads at 4.5 : 1 or better on the colour it is painted on.
    void contrasteDeCadaCasilla()
    {
        QFETCH(QPalette, paleta);
        QApplication::setPalette(paleta);
        QVERIFY(AbrirVentana());
        const QList<QLineEdit *> abiertas = w->Abiertas();
        QTest::mouseClick(abiertas[0], Qt::LeftButton);
        QTest::keyClicks(abiertas[0], w->DigitoDe(abiertas[0]));
        QTest::mouseClick(abiertas[1], Qt::LeftButton);
        QTest::keyClicks(abiertas[1], w->DigitoDe(abiertas[1]) == QLatin1String("1") ? "2" : "1");
        Pulsar("btnCorregir");

        const struct {
            const char *clase;
            QLineEdit *casilla;
            QColor fondo;
        } casillas[] = {{"given", w->PrimeraFija(), QColor(192, 192, 192)},
                        {"right entry", abiertas[0], paleta.color(QPalette::Base)},
                        {"corrected", abiertas[1], QColor(255, 0, 0)},
                        {"empty", abiertas[2], paleta.color(QPalette::Base)}};
        for (const auto &c : casillas) {
            const QColor fondo = c.casilla->palette().color(QPalette::Base);
            const QColor letra = c.casilla->palette().color(QPalette::Text);
            QVERIFY2(fondo == c.fondo, c.clase);
            QVERIFY2(Colores::Contraste(fondo, letra) >= 4.5,
                     qPrintable(QStringLiteral("%1: %2 on %3").arg(c.clase, letra.name(), fondo.name())));
        }
        // On the desktop's own colour the desktop's text colour stays.
        QCOMPARE(abiertas[0]->palette().color(QPalette::Text), paleta.color(QPalette::Text));
    }


    // ------------------------------------------------------------ cells

    // Open cells, givens, and after "Resolver" the cells the game filled:
    // where two of a kind meet, a line tells them apart, and their fill is
    // the designed one.
    void lineaEntreCasillas_data()
    {
        QTest::addColumn<QPalette>("paleta");
        QTest::addColumn<TClaseDeCasilla>("clase");
        QTest::addColumn<QColor>("relleno");
        for (const auto &[nombre, paleta] : PaletasDePrueba::Todas()) {
            QTest::addRow("%s, open", qPrintable(nombre)) << paleta << TClaseDeCasilla::Abierta
                                                          << paleta.color(QPalette::Base);
            QTest::addRow("%s, given", qPrintable(nombre)) << paleta << TClaseDeCasilla::Fija << QColor(192, 192, 192);
            QTest::addRow("%s, filled by the game", qPrintable(nombre))
                << paleta << TClaseDeCasilla::PuestaVacia << QColor(255, 0, 0);
        }
    }

    void lineaEntreCasillas()
    {
        QFETCH(QPalette, paleta);
        QFETCH(TClaseDeCasilla, clase);
        QFETCH(QColor, relleno);
        QApplication::setPalette(paleta);
        QVERIFY(AbrirVentana());
        if (clase == TClaseDeCasilla::PuestaVacia)
            QTest::mouseClick(w->Control<QPushButton>("btnResolver"), Qt::LeftButton);
        const QImage foto = Foto();
        auto deLaClase = [&](int r, int c) {
            return r <= 9 && c <= 9 && w->Partida().Clase(r, c) == clase && !w->Casilla(r, c)->hasFocus();
        };
        int pares = 0;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                if (!deLaClase(r, c))
                    continue;
                const QRect a = EnFoto(w->Casilla(r, c));
                QCOMPARE(Mayoritario(foto, Centro(a)), relleno);
                for (const auto &[fila, columna] : {std::pair(r, c + 1), std::pair(r + 1, c)}) {
                    if (!deLaClase(fila, columna))
                        continue;
                    ++pares;
                    const double razon = ContrasteEntre(foto, a, EnFoto(w->Casilla(fila, columna)), relleno);
                    QVERIFY2(razon >= MinimoDeLinea, qPrintable(QStringLiteral("between cells %1%2 and %3%4: %5 : 1")
                                                             .arg(r).arg(c).arg(fila).arg(columna).arg(razon)));
                }
            }
        QVERIFY2(pares >= 3, "too few neighbouring cells of the kind to measure");
    }

    // -------------------------------------------------------------- rings

    void aroDeNivel_data() { contrasteDeCadaCasilla_data(); }

    // The ring of each level, checked or not, against the background the
    // group box shows around it.
    void aroDeNivel()
    {
        QFETCH(QPalette, paleta);
        QApplication::setPalette(paleta);
        QVERIFY(AbrirVentana());
        const QImage foto = Foto();
        for (const char *nombre : {"rdNivel0", "rdNivel1", "rdNivel2"}) {
            const auto *nivel = w->Control<QRadioButton>(nombre);
            QStyleOptionButton opcion;
            opcion.initFrom(nivel);
            const QRect indicador =
                EnFoto(nivel, nivel->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opcion, nivel));
            const QColor fondo = Mayoritario(foto, EnFoto(nivel));
            const double razon = ContrasteDeAro(foto, indicador, fondo);
            QVERIFY2(razon >= Minimo, qPrintable(QStringLiteral("%1: %2 : 1 on %3")
                                                     .arg(QLatin1String(nombre)).arg(razon).arg(fondo.name())));
        }
    }
};

QTEST_MAIN(TstContraste)
#include "tst_contraste.moc"
