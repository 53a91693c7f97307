#pragma once

#include <QImage>
#include <QString>

class QWidget;

inline constexpr char kCertificateFileName[] = "certyfikat.bmp";
inline constexpr int kCertificateQuality = 90;

// The certificate picture: as large as the window's client area less 90 pixels on the
// right and 155 at the bottom, cut from the client area's top-left corner. That size was
// meant to start above a title bar, which is not ours to draw, so it reaches 11 pixels
// further down than the certificate panel does: the picture shows the window only as far
// as the panel goes (nothing of the progress bar and the controls below it) and the
// panel's white below that. A null image when the client area is too small to leave a
// picture of positive size.
QImage CaptureCertificate(QWidget *window, const QWidget *panel);

// Encodes the picture as JPEG and puts it at path through a temporary file beside it, so
// a failed write keeps the previous certificate whole. False when either step fails.
bool WriteCertificate(const QImage &picture, const QString &path);
