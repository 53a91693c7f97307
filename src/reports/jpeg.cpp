#include "reports/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, whose default ends the process.
// We jump back to the caller instead; nothing that needs a destructor lives between the
// setjmp and the library calls.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    unsigned char *pixels = nullptr; // decoder's output, freed on every path
    unsigned char *buffer = nullptr; // encoder's output, freed on every path
    unsigned long size = 0;
};

[[noreturn]] void JumpOut(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    std::longjmp(err->jump, 1);
}

void Silent(j_common_ptr, int)
{
}

} // namespace

std::optional<QByteArray> EncodeJpeg(const QImage &image, int quality)
{
    if (image.isNull())
        return std::nullopt;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JumpOut;

    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(err.buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &err.buffer, &err.size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto *row = const_cast<JSAMPLE *>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray out(reinterpret_cast<const char *>(err.buffer), qsizetype(err.size));
    std::free(err.buffer);
    return out;
}

QImage DecodeJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JumpOut;
    err.pub.emit_message = Silent; // corrupt-data warnings are not worth a console line
    // Pixels go to a plain buffer owned through err, so the jump back skips no destructor.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(err.pixels);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB; // greyscale and YCbCr alike come out as RGB
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * 3;
    err.pixels = static_cast<unsigned char *>(std::malloc(stride * cinfo.output_height));
    if (!err.pixels)
        err.pub.error_exit(reinterpret_cast<j_common_ptr>(&cinfo));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = err.pixels + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    jpeg_destroy_decompress(&cinfo);

    QImage image(width, height, QImage::Format_RGB888);
    if (!image.isNull()) {
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), err.pixels + stride * size_t(y), stride);
    }
    std::free(err.pixels);
    return image;
}
