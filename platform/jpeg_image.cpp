// Decoding JPEG pictures with libjpeg's decompressor, reading from memory.
#include "jpeg_image.h"

#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace {

// libjpeg ends the process on a fatal error unless the error handler leaves by longjmp.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool damaged;
};

[[noreturn]] void leaveOnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

// Level -1 is a warning about corrupt data, a truncated file among them. libjpeg would go on
// and paint the missing part grey; a damaged picture counts as no picture here.
void noteMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        reinterpret_cast<ErrorManager *>(cinfo->err)->damaged = true;
}

void printNothing(j_common_ptr) {}

// The decoding proper. Nothing here owns a resource with a destructor: a fatal error leaves
// by longjmp through this frame, and the image it fills belongs to the caller.
bool decodeInto(const QByteArray &bytes, QImage &image)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = leaveOnError;
    err.pub.emit_message = noteMessage;
    err.pub.output_message = printNothing;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Colour and grey pictures come out as RGB; libjpeg refuses the conversion from CMYK.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                   QImage::Format_RGB888);
    if (image.isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height && !err.damaged) {
        JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            break;
    }
    bool ok = cinfo.output_scanline == cinfo.output_height && !err.damaged;
    if (ok) {
        jpeg_finish_decompress(&cinfo);
        ok = !err.damaged;
    }
    jpeg_destroy_decompress(&cinfo);
    return ok;
}

} // namespace

QImage decodeJpeg(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QImage image;
    if (!decodeInto(bytes, image))
        return QImage();
    return image.convertToFormat(QImage::Format_RGB32);
}
