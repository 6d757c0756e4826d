#include "ventana/EtiquetaDeReloj.h"

#include <QEvent>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace
{
// A paint engine that draws nothing and notes the texts it is given: where
// each starts, how wide it is and with which pen.
class TMotorQueAnota : public QPaintEngine
{
public:
    TMotorQueAnota() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &punto, const QTextItem &texto) override
    {
        if (Textos++ == 0) {
            Origen = punto;
            Pluma = state->pen();
        }
        Ancho += texto.width();
    }

    int Textos = 0;
    QPointF Origen;
    qreal Ancho = 0;
    QPen Pluma;
};

// A paint device with the measures of a widget, painted on through the
// engine above.
class TDispositivoQueAnota : public QPaintDevice
{
public:
    explicit TDispositivoQueAnota(const QWidget *modelo) : Modelo(modelo) {}
    ~TDispositivoQueAnota() override = default;

    QPaintEngine *paintEngine() const override { return &Motor; }

    mutable TMotorQueAnota Motor;

protected:
    int metric(PaintDeviceMetric medida) const override
    {
        switch (medida) {
        case PdmWidth: return Modelo->width();
        case PdmHeight: return Modelo->height();
        case PdmWidthMM: return Modelo->widthMM();
        case PdmHeightMM: return Modelo->heightMM();
        case PdmNumColors: return Modelo->colorCount();
        case PdmDepth: return Modelo->depth();
        case PdmDpiX: return Modelo->logicalDpiX();
        case PdmDpiY: return Modelo->logicalDpiY();
        case PdmPhysicalDpiX: return Modelo->physicalDpiX();
        case PdmPhysicalDpiY: return Modelo->physicalDpiY();
        case PdmDevicePixelRatio: return Modelo->devicePixelRatio();
        case PdmDevicePixelRatioScaled:
            return qRound(Modelo->devicePixelRatioF() * QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget *Modelo;
};

bool EsCifra(QChar letra)
{
    return letra >= QLatin1Char('0') && letra <= QLatin1Char('9');
}

quint32 Par(QChar primera, QChar segunda)
{
    return (quint32(primera.unicode()) << 16) | segunda.unicode();
}

// The text with each digit taken as a zero.
QString FormaDe(const QString &texto)
{
    QString forma = texto;
    for (QChar &letra : forma)
        if (EsCifra(letra))
            letra = QLatin1Char('0');
    return forma;
}

// One line of text laid out as a label lays out its own, and its glyphs.
struct TLinea
{
    QRawFont Letra;
    QList<quint32> Glifos;
    QList<QPointF> Lugares;
};

bool Disponer(const QString &texto, const QWidget *control, TLinea &linea)
{
    QTextLayout disposicion(texto, control->font(), control);
    disposicion.beginLayout();
    disposicion.createLine();
    disposicion.endLayout();
    const QList<QGlyphRun> tiradas = disposicion.glyphRuns();
    if (tiradas.size() != 1)
        return false;
    linea.Letra = tiradas.first().rawFont();
    linea.Glifos = tiradas.first().glyphIndexes();
    linea.Lugares = tiradas.first().positions();
    // One glyph a letter, in the letters' order.
    if (linea.Glifos.size() != texto.size())
        return false;
    for (qsizetype i = 1; i < linea.Lugares.size(); ++i)
        if (linea.Lugares[i].x() <= linea.Lugares[i - 1].x())
            return false;
    return true;
}

// Every digit beside every digit, and beside each other letter that stands
// next to a digit in the shape, on both sides.
QString MuestraDeVecinos(const QString &forma)
{
    QString muestra;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            muestra += QString::number(a) + QString::number(b);
    for (qsizetype i = 0; i < forma.size(); ++i) {
        const QChar letra = forma[i];
        const bool junto = (i > 0 && EsCifra(forma[i - 1])) || (i + 1 < forma.size() && EsCifra(forma[i + 1]));
        if (EsCifra(letra) || !junto || muestra.contains(QString(letra) + QLatin1Char('0')))
            continue;
        for (int c = 0; c < 10; ++c)
            muestra += QString(letra) + QString::number(c);
        muestra += letra;
    }
    return muestra;
}
}

TEtiquetaDeReloj::TEtiquetaDeReloj(QWidget *padre) : QLabel(padre) {}

void TEtiquetaDeReloj::paintEvent(QPaintEvent *evento)
{
    TColocacion colocacion;
    UltimoPropio = Preparar() && Colocar(text(), colocacion);
    if (UltimoPropio)
        Dibujar(colocacion);
    else
        QLabel::paintEvent(evento);
}

void TEtiquetaDeReloj::changeEvent(QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange:
        Sabida = false;
        break;
    default:
        break;
    }
    QLabel::changeEvent(evento);
}

void TEtiquetaDeReloj::resizeEvent(QResizeEvent *evento)
{
    Sabida = false;
    QLabel::resizeEvent(evento);
}

TEtiquetaDeReloj::TClave TEtiquetaDeReloj::ClaveActual() const
{
    return {FormaDe(text()), size(), logicalDpiY(), devicePixelRatioF()};
}

bool TEtiquetaDeReloj::Preparar()
{
    const TClave clave = ClaveActual();
    if (Sabida && clave == Clave)
        return Apta;
    // The first repaint of a shape is the label's own, and the learning
    // waits for the next: a window's first paint is not made to wait for
    // it, nor is a text of a shape that does not come again.
    if (!(clave == Vista)) {
        Vista = clave;
        return false;
    }
    Sabida = true;
    Clave = clave;
    Apta = !clave.Forma.isEmpty() && frameShape() == QFrame::NoFrame && textFormat() != Qt::RichText
           && !Qt::mightBeRichText(clave.Forma) && AprenderLetra(clave.Forma) && AprenderOrigen();
    return Apta;
}

// Every digit must have one glyph wherever it stands, and the step from a
// glyph to the next must hang on the two letters alone.
bool TEtiquetaDeReloj::AprenderLetra(const QString &forma)
{
    const QString muestra = MuestraDeVecinos(forma);
    TLinea vecinos;
    TLinea propia;
    if (!Disponer(muestra, this, vecinos) || !Disponer(forma, this, propia) || vecinos.Letra != propia.Letra)
        return false;
    Letra = propia.Letra;

    std::array<bool, 10> vista{};
    for (qsizetype i = 0; i < muestra.size(); ++i) {
        if (!EsCifra(muestra[i]))
            continue;
        const int cifra = muestra[i].digitValue();
        if (vista[cifra] && Cifras[cifra] != vecinos.Glifos[i])
            return false;
        vista[cifra] = true;
        Cifras[cifra] = vecinos.Glifos[i];
    }

    Avances.clear();
    for (const TLinea *linea : {&vecinos, &propia}) {
        const QList<QPointF> anchos = Letra.advancesForGlyphIndexes(linea->Glifos);
        for (qsizetype i = 0; i < anchos.size(); ++i)
            Avances.insert(linea->Glifos[i], anchos[i].x());
    }

    Ajustes.clear();
    for (qsizetype i = 0; i + 1 < muestra.size(); ++i) {
        const quint32 par = Par(muestra[i], muestra[i + 1]);
        const qreal ajuste = vecinos.Lugares[i + 1].x() - vecinos.Lugares[i].x() - Avances.value(vecinos.Glifos[i]);
        if (Ajustes.contains(par) && Ajustes.value(par) != ajuste)
            return false;
        Ajustes.insert(par, ajuste);
    }

    Glifos = propia.Glifos;
    Pasos.clear();
    for (qsizetype i = 0; i + 1 < propia.Lugares.size(); ++i)
        Pasos << propia.Lugares[i + 1].x() - propia.Lugares[i].x();
    return true;
}

// Where a label alike starts the text, as it draws it: the same text, face,
// palette, size and alignment, drawn through an engine that notes it.
bool TEtiquetaDeReloj::AprenderOrigen()
{
    QLabel modelo;
    modelo.setAttribute(Qt::WA_DontShowOnScreen);
    modelo.setFont(font());
    modelo.setPalette(palette());
    modelo.setEnabled(isEnabled());
    modelo.setLayoutDirection(layoutDirection());
    modelo.setAlignment(alignment());
    modelo.setIndent(indent());
    modelo.setMargin(margin());
    modelo.setContentsMargins(contentsMargins());
    modelo.setForegroundRole(foregroundRole());
    modelo.resize(size());
    modelo.setText(text());

    TDispositivoQueAnota dispositivo(this);
    modelo.render(&dispositivo, QPoint(), QRegion(), QWidget::RenderFlags());
    const TMotorQueAnota &motor = dispositivo.Motor;
    Origen = motor.Origen;
    AnchoDelOrigen = motor.Ancho;
    Pluma = motor.Pluma;
    TColocacion colocacion;
    // The label's own width of the text must be the one worked out here.
    return motor.Textos > 0 && Colocar(text(), colocacion) && colocacion.Ancho == AnchoDelOrigen;
}

// The glyphs of a text of the learnt shape, each step the face's own for
// its pair of letters; the text starts where the label would start it,
// which for a text aligned right moves with its width.
bool TEtiquetaDeReloj::Colocar(const QString &texto, TColocacion &colocacion) const
{
    if (texto.size() != Glifos.size())
        return false;
    colocacion.Glifos = Glifos;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (EsCifra(texto[i]))
            colocacion.Glifos[i] = Cifras[texto[i].digitValue()];

    QList<qreal> equis{0};
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        qreal paso = Pasos[i];
        if (EsCifra(texto[i]) || EsCifra(texto[i + 1])) {
            const auto ajuste = Ajustes.constFind(Par(texto[i], texto[i + 1]));
            if (ajuste == Ajustes.constEnd())
                return false;
            paso = Avances.value(colocacion.Glifos[i]) + *ajuste;
        }
        equis << equis.last() + paso;
    }
    colocacion.Ancho = equis.last() + Avances.value(colocacion.Glifos.last());

    qreal corrimiento = 0;
    if (colocacion.Ancho != AnchoDelOrigen) {
        const Qt::Alignment lado = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
        if (lado & Qt::AlignRight)
            corrimiento = AnchoDelOrigen - colocacion.Ancho;
        else if (!(lado & Qt::AlignLeft))
            return false;
    }
    colocacion.Lugares.clear();
    for (const qreal x : equis)
        colocacion.Lugares << Origen + QPointF(x + corrimiento, 0);
    return true;
}

void TEtiquetaDeReloj::Dibujar(const TColocacion &colocacion)
{
    QGlyphRun tirada;
    tirada.setRawFont(Letra);
    tirada.setGlyphIndexes(colocacion.Glifos);
    tirada.setPositions(colocacion.Lugares);

    QPainter pintor(this);
    pintor.setPen(Pluma);
    pintor.drawGlyphRun(QPointF(), tirada);
}
