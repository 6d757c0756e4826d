/*
 * Loads pictures with format detection off; a failed read gives a null pixmap.
 */
#include "plataforma/Imagenes.h"

#include <QImageReader>

QPixmap CargarImagen(const QString &ruta, const char *formato)
{
    QImageReader lector(ruta, formato);
    lector.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(lector.read());
}
