#include "ComunDePrueba.h"
#include "plataforma/LectorJpeg.h"

#include <QTest>

namespace
{
quint8 Byte(const QByteArray &datos, qsizetype i)
{
    return static_cast<quint8>(datos.at(i));
}

// Offset of the marker segment `marcador` (the 0xFF byte), walking the header
// segment by segment; -1 if the picture has none before its scan.
qsizetype BuscarSegmento(const QByteArray &datos, quint8 marcador)
{
    qsizetype i = 2;  // after SOI
    while (i + 4 <= datos.size() && Byte(datos, i) == 0xFF) {
        if (Byte(datos, i + 1) == marcador)
            return i;
        if (Byte(datos, i + 1) == 0xDA)
            return -1;
        i += 2 + (Byte(datos, i + 2) << 8 | Byte(datos, i + 3));
    }
    return -1;
}

// First byte of the entropy-coded data, just after the SOS segment.
qsizetype InicioDelBarrido(const QByteArray &datos)
{
    const qsizetype sos = BuscarSegmento(datos, 0xDA);
    return sos < 0 ? -1 : sos + 2 + (Byte(datos, sos + 2) << 8 | Byte(datos, sos + 3));
}

// The picture with its SOF0 width and height replaced.
QByteArray ConDimensiones(QByteArray datos, int ancho, int alto)
{
    const qsizetype sof = BuscarSegmento(datos, 0xC0);
    datos[sof + 5] = char(alto >> 8);
    datos[sof + 6] = char(alto & 0xFF);
    datos[sof + 7] = char(ancho >> 8);
    datos[sof + 8] = char(ancho & 0xFF);
    return datos;
}

// Scan data overwritten with `relleno` from `desde` (relative to the start of
// the scan) for `cuantos` bytes; header and end marker stay intact.
QByteArray BarridoEstropeado(QByteArray datos, qsizetype desde, qsizetype cuantos, char relleno)
{
    const qsizetype inicio = InicioDelBarrido(datos) + desde;
    for (qsizetype i = inicio; i < inicio + cuantos && i < datos.size() - 2; ++i)
        datos[i] = relleno;
    return datos;
}

// The picture with `bytes` written over its scan data at `desde`.
QByteArray ConBytes(QByteArray datos, qsizetype desde, const QByteArray &bytes)
{
    datos.replace(InicioDelBarrido(datos) + desde, bytes.size(), bytes);
    return datos;
}

// Scan data replaced by reproducible noise that never forms a marker.
QByteArray BarridoConRuido(QByteArray datos)
{
    quint32 estado = 12345u;
    for (qsizetype i = InicioDelBarrido(datos); i < datos.size() - 2; ++i) {
        estado = estado * 1103515245u + 12345u;
        datos[i] = char((estado >> 16) % 0xFF);  // 0x00..0xFE
    }
    return datos;
}
}

class TstLectorJpeg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Foto = FotoIncluida();
        QVERIFY(!Foto.isEmpty());
        QVERIFY(InicioDelBarrido(Foto) > 0);
        QVERIFY(BuscarSegmento(Foto, 0xC0) > 0);
    }

    void fotoIncluida()
    {
        const QImage imagen = LectorJpeg::Decodificar(Foto);
        QVERIFY(!imagen.isNull());
        QCOMPARE(imagen.size(), QSize(223, 225));
        QVERIFY(imagen.format() == QImage::Format_RGB888 || imagen.format() == QImage::Format_RGB32);
    }

    // A colour picture, not a grey one: the decoder really converted to RGB.
    void fotoEnColor()
    {
        const QImage imagen = LectorJpeg::Decodificar(Foto);
        QVERIFY(!imagen.isNull());
        int enColor = 0;
        for (int y = 0; y < imagen.height(); y += 4) {
            for (int x = 0; x < imagen.width(); x += 4) {
                const QColor color = imagen.pixelColor(x, y);
                if (qAbs(color.red() - color.blue()) > 24)
                    ++enColor;
            }
        }
        QVERIFY2(enColor > 100, qPrintable(QString::number(enColor)));
    }

    // The decoded rows are the picture's own: the bottom row differs from the
    // top one, as a half-decoded picture padded with grey would not.
    void fotoCompleta()
    {
        const QImage imagen = LectorJpeg::Decodificar(Foto);
        QVERIFY(!imagen.isNull());
        const QColor abajo = imagen.pixelColor(imagen.width() / 2, imagen.height() - 1);
        QVERIFY(abajo != QColor(128, 128, 128));
        QVERIFY(abajo != imagen.pixelColor(imagen.width() / 2, 0));
    }

    void decodificarDosVeces()
    {
        QCOMPARE(LectorJpeg::Decodificar(Foto), LectorJpeg::Decodificar(Foto));
    }

    void datosInvalidos_data()
    {
        QTest::addColumn<QByteArray>("datos");
        const QByteArray foto = FotoIncluida();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray(1, char(0xFF));
        QTest::newRow("just SOI") << QByteArray("\xFF\xD8", 2);
        QTest::newRow("SOI and EOI") << QByteArray("\xFF\xD8\xFF\xD9", 4);
        QTest::newRow("text") << QByteArray("esto no es una foto");
        QTest::newRow("garbage") << QByteArray(4096, char(0x5A));
        QTest::newRow("PNG signature") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
        QTest::newRow("first half") << foto.left(foto.size() / 2);
        QTest::newRow("without the end marker") << foto.left(foto.size() - 2);
        QTest::newRow("last byte missing") << foto.left(foto.size() - 1);
        QTest::newRow("cut inside the header") << foto.left(300);
        QTest::newRow("cut right after the header") << foto.left(InicioDelBarrido(foto));
        QTest::newRow("scan of fill bytes") << BarridoEstropeado(foto, 0, foto.size(), char(0xFF));
        QTest::newRow("SOI inside the scan") << ConBytes(foto, 3000, QByteArray("\xFF\xD8", 2));
        QTest::newRow("restart marker inside the scan") << ConBytes(foto, 3000, QByteArray("\xFF\xD3", 2));
        QTest::newRow("scan of noise") << BarridoConRuido(foto);
        QTest::newRow("zero width") << ConDimensiones(foto, 0, 225);
        QTest::newRow("zero height") << ConDimensiones(foto, 223, 0);
        QTest::newRow("absurd size") << ConDimensiones(foto, 65000, 65000);
        QTest::newRow("too many pixels") << ConDimensiones(foto, 8000, 8000);
    }

    // Every damaged input gives a null image, without a crash, a leak or the
    // program being ended by the library.
    void datosInvalidos()
    {
        QFETCH(QByteArray, datos);
        QVERIFY(LectorJpeg::Decodificar(datos).isNull());
    }

    // After a failure the decoder still works.
    void despuesDeUnFallo()
    {
        QVERIFY(LectorJpeg::Decodificar(Foto.left(Foto.size() / 2)).isNull());
        QCOMPARE(LectorJpeg::Decodificar(Foto).size(), QSize(223, 225));
    }

private:
    QByteArray Foto;
};

QTEST_GUILESS_MAIN(TstLectorJpeg)
#include "tst_lectorjpeg.moc"
