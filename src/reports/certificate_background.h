#pragma once

#include <QImage>

// The certificate's background picture (680 x 483), decoded from the JPEG resource.
// A null image when the resource cannot be decoded.
QImage CertificateBackground();
