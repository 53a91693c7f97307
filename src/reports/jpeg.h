#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// JPEG through libjpeg, in memory. Both sides turn libjpeg's fatal errors into an empty
// result instead of letting the library end the process.

// A baseline, sequential, three-component (RGB) JFIF stream of the image at the given
// quality (quantisation tables held to baseline values). Nothing for a null image.
std::optional<QByteArray> EncodeJpeg(const QImage &image, int quality);

// The decoded picture as QImage::Format_RGB888; a null image when the data is not a
// JPEG stream libjpeg can read.
QImage DecodeJpeg(const QByteArray &data);
