#include "reports/certificate.h"

#include "reports/jpeg.h"
#include "reports/results_file.h"

bool WriteCertificate(const QImage &picture, const QString &path)
{
    const std::optional<QByteArray> jpeg = EncodeJpeg(picture, kCertificateQuality);
    return jpeg && ReplaceFile(path, *jpeg, nullptr);
}
