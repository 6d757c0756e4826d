#include "plataforma/LectorJpeg.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace
{
// The game only shows small pictures; anything bigger than this is taken for
// a damaged header rather than allocated.
constexpr qint64 PixelesMaximos = qint64(1) << 24;

// libjpeg reports errors through this manager. Its default error_exit ends the
// program, so ours jumps back to the decoder instead.
struct TErrorJpeg
{
    jpeg_error_mgr base;
    std::jmp_buf salto;
};

// Everything the decoder shares with libjpeg. Plain C data only: a longjmp may
// cross the frames that use it, and nothing here needs a destructor.
struct TDescompresor
{
    jpeg_decompress_struct info;
    TErrorJpeg error;
};

[[noreturn]] void SaltarAlDecodificador(j_common_ptr info)
{
    auto *error = reinterpret_cast<TErrorJpeg *>(info->err);
    std::longjmp(error->salto, 1);
}

// Warnings are counted by libjpeg itself; the text is not wanted on stderr.
void CallarMensaje(j_common_ptr) {}

bool TamanoRazonable(const jpeg_decompress_struct &info)
{
    const qint64 pixeles = qint64(info.image_width) * qint64(info.image_height);
    return pixeles > 0 && pixeles <= PixelesMaximos;
}

// Copies the decoded rows straight into the image. With a memory source
// libjpeg never suspends, so a call that returns no row means a broken stream.
bool LeerFilas(jpeg_decompress_struct &info, QImage &imagen)
{
    while (info.output_scanline < info.output_height) {
        JSAMPROW fila = imagen.scanLine(int(info.output_scanline));
        if (jpeg_read_scanlines(&info, &fila, 1) != 1)
            return false;
    }
    return true;
}

// Each libjpeg call below may jump back to the setjmp with an error. This frame
// holds no locals; the image it fills belongs to the caller.
bool Descomprimir(TDescompresor &d, const QByteArray &datos, QImage &imagen)
{
    if (setjmp(d.error.salto) != 0)
        return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char *>(datos.constData()),
                 static_cast<unsigned long>(datos.size()));
    jpeg_read_header(&d.info, TRUE);
    if (!TamanoRazonable(d.info))
        return false;
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    if (d.info.output_components != 3)
        return false;
    imagen = QImage(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB888);
    if (imagen.isNull() || !LeerFilas(d.info, imagen))
        return false;
    jpeg_finish_decompress(&d.info);
    // A truncated file only earns warnings (premature end, a made-up end
    // marker) and would show half a picture: any warning counts as a failure.
    return d.error.base.num_warnings == 0;
}
}

namespace LectorJpeg
{
QImage Decodificar(const QByteArray &datos)
{
    if (datos.isEmpty())
        return {};
    TDescompresor d{};
    d.info.err = jpeg_std_error(&d.error.base);
    d.error.base.error_exit = SaltarAlDecodificador;
    d.error.base.output_message = CallarMensaje;
    QImage imagen;
    const bool correcta = Descomprimir(d, datos, imagen);
    // Safe on every path: the structure starts zeroed and libjpeg frees only
    // what it managed to allocate.
    jpeg_destroy_decompress(&d.info);
    return correcta ? imagen : QImage();
}
}
