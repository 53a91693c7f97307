#pragma once

#include <QImage>
#include <QString>

class QWidget;

inline constexpr char kCertificateFileName[] = "certyfikat.bmp";
inline constexpr int kCertificateQuality = 90;

// The part of the window the certificate is cut from: its client area less 90 pixels
// on the right and 155 at the bottom, from the top-left corner. A null image when the
// client area is too small to leave a picture of positive size.
QImage CaptureCertificate(QWidget *window);

// Encodes the picture as JPEG and puts it at path through a temporary file beside it, so
// a failed write keeps the previous certificate whole. False when either step fails.
bool WriteCertificate(const QImage &picture, const QString &path);
