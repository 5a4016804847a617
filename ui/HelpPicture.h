#pragma once

#include <QByteArrayView>
#include <QImage>

namespace ui {

// Decodes a baseline or progressive JPEG into an RGB888 image through libjpeg. Returns a null
// image when the data is not a complete, clean JPEG (corrupt or truncated data included) or is
// larger than MaxJpegPixels; libjpeg's own error handler never gets to end the program.
QImage decodeJpeg(QByteArrayView data);

// Pictures beyond this many pixels are refused rather than allocated from a header's word.
inline constexpr qint64 MaxJpegPixels = 16 * 1024 * 1024;

} // namespace ui
