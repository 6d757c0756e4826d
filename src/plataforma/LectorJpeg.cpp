#include "LectorJpeg.h"

namespace LectorJpeg
{
QImage Decodificar(const QByteArray &)
{
    return {};
}
}
