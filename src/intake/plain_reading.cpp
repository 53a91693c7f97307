#include "intake/plain_reading.h"

#include "intake/rtf_reader.h"
#include "intake/text_decoding.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

bool ReadFileBytes(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        *bytes = file.readAll();
        ok = file.error() == QFileDevice::NoError;
    }
    if (!ok && error) {
        *error = QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return ok;
}

void FillPlainReading(QTextDocument &document, const QByteArray &bytes)
{
    if (LooksLikeRtf(bytes))
        LoadRtf(bytes, &document);
    else
        document.setPlainText(DecodePlainText(bytes));
}
