#include "intake/plain_reading.h"

#include "intake/rtf_reader.h"
#include "intake/text_decoding.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

bool ReadFilePlain(const QString &path, QTextDocument *document, QString *error)
{
    QFile file(path);
    QByteArray bytes;
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        bytes = file.readAll();
        ok = file.error() == QFileDevice::NoError;
    }
    if (!ok) {
        if (error) {
            *error = QStringLiteral("Cannot open file \"%1\". %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        }
        return false;
    }
    if (LooksLikeRtf(bytes)) {
        LoadRtf(bytes, document);
    } else {
        const bool undo = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        document->setPlainText(DecodePlainText(bytes));
        document->setUndoRedoEnabled(undo);
    }
    return true;
}
