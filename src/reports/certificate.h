#pragma once

#include <QImage>
#include <QString>

inline constexpr char kCertificateFileName[] = "certyfikat.bmp";
inline constexpr int kCertificateQuality = 90;

// Encodes the picture as JPEG and puts it at path through a temporary file beside it, so
// a failed write keeps the previous certificate whole. False when either step fails.
bool WriteCertificate(const QImage &picture, const QString &path);
