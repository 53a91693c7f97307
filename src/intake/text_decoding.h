#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <optional>

// The text of a plain text file: UTF-8 when its bytes are valid UTF-8 (a byte-order mark
// is dropped), otherwise Windows-1250, the code page of the texts this program checks.
// A UTF-16 file is read as such, whether it starts with a byte-order mark or is known by
// the NUL bytes of its Latin letters, blanks and line breaks.
QString DecodePlainText(const QByteArray &bytes);

// The byte order of UTF-16 text that has no byte-order mark, judged by where its NUL bytes
// fall; nothing when the bytes do not look like UTF-16.
std::optional<QStringConverter::Encoding> Utf16WithoutMark(QByteArrayView bytes);

// The character count shown on the certificate: every character up to the end (or a NUL)
// except blanks, carriage returns and the line feeds that directly follow a carriage
// return. A character outside the Basic Multilingual Plane counts once.
int CountCharacters(const QString &text);
