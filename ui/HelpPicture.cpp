#include "HelpPicture.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE without including it

#include <jpeglib.h>

namespace ui {
namespace {

struct JpegErrorManager {
    jpeg_error_mgr pub; // first, so libjpeg's err pointer is also a pointer to the manager
    std::jmp_buf escape;
};

[[noreturn]] void leaveDecoder(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->escape, 1);
}

// libjpeg reports corrupt or truncated data as a warning and carries on with grey filler;
// such a picture is refused like any other failure. Trace messages are dropped, keeping
// stderr quiet.
void onJpegMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        leaveDecoder(cinfo);
}

// Everything libjpeg may leave through longjmp runs in this frame, which holds no object with
// a destructor; the image lives in the caller, so a jump skips nothing that needs cleaning up.
bool decompressInto(jpeg_decompress_struct* cinfo, JpegErrorManager* errors,
                    const unsigned char* data, unsigned long size, QImage* image)
{
    if (setjmp(errors->escape))
        return false;

    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, size);
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    if (qint64(cinfo->image_width) * cinfo->image_height > MaxJpegPixels)
        return false;

    cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 3)
        return false;

    *image = QImage(int(cinfo->output_width), int(cinfo->output_height), QImage::Format_RGB888);
    if (image->isNull())
        return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = image->scanLine(int(cinfo->output_scanline));
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

QImage decodeJpeg(QByteArrayView data)
{
    if (data.isEmpty())
        return {};

    JpegErrorManager errors;
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = leaveDecoder;
    errors.pub.emit_message = onJpegMessage;

    QImage image;
    const bool decoded = decompressInto(&cinfo, &errors, reinterpret_cast<const unsigned char*>(data.data()),
                                        static_cast<unsigned long>(data.size()), &image);
    jpeg_destroy_decompress(&cinfo);
    return decoded ? image : QImage();
}

} // namespace ui
