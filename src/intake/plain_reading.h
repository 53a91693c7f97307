#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// The whole content of a file. When it cannot be read, puts the reason into *error (the
// file's name and the system's explanation) and returns false.
bool ReadFileBytes(const QString &path, QByteArray *bytes, QString *error);

// The plain reading of a file's bytes into an empty document: Rich Text Format through
// our reader, anything else as plain text (see DecodePlainText).
void FillPlainReading(QTextDocument &document, const QByteArray &bytes);
