#include "reports/certificate_background.h"

#include "reports/jpeg.h"

#include <QFile>

QImage CertificateBackground()
{
    // Decoded once; the window asks for it when it builds the certificate panel.
    static const QImage kPicture = [] {
        QFile file(QStringLiteral(":/korvex/certificate_background.jpg"));
        if (!file.open(QIODevice::ReadOnly))
            return QImage();
        return DecodeJpeg(file.readAll());
    }();
    return kPicture;
}
