#pragma once

#include <QByteArray>
#include <QImage>

namespace LectorJpeg
{
// Decodes a JPEG held in memory. A truncated or corrupt picture gives a null
// image; the decoder never ends the program.
QImage Decodificar(const QByteArray &datos);
}
