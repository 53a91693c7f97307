#include "reports/results_file.h"

#include <QSaveFile>
#include <QStringEncoder>

QString ResultsField(const QString &field)
{
    QString out = field;
    static const QString kFormulaStarts = QStringLiteral("=+-@");
    if (!out.isEmpty() && kFormulaStarts.contains(out.front()))
        out.prepend(QLatin1Char('\''));
    const bool needsQuotes = out.contains(QLatin1Char(';')) || out.contains(QLatin1Char('"')) ||
                             out.contains(QLatin1Char('\r')) || out.contains(QLatin1Char('\n'));
    if (needsQuotes) {
        out.replace(QLatin1String("\""), QLatin1String("\"\""));
        out = QLatin1Char('"') + out + QLatin1Char('"');
    }
    return out;
}

QByteArray ResultsFileBytes(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        fields.reserve(row.size());
        for (const QString &field : row)
            fields.append(ResultsField(field));
        text += fields.join(QLatin1Char(';')) + QLatin1String("\r\n");
    }
    // The sentences came from a Windows-1250 world and the spreadsheets our users open the
    // file with still expect it; a character outside the code page becomes the encoder's
    // replacement byte rather than failing the export.
    QStringEncoder encoder("windows-1250");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is the truncated file we avoid.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // The explicit flush matters: commit() renames the temporary file over the target
    // even when flushing its buffer failed (seen with a full disk), which would put a
    // truncated file in place of the good one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}
