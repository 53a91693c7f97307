#pragma once

#include <QByteArray>
#include <QString>

// The text of a plain text file: UTF-8 when its bytes are valid UTF-8 (a byte-order mark
// is dropped), otherwise Windows-1250, the code page of the texts this program checks.
// A UTF-16 file announces itself with its byte-order mark and is read as such.
QString DecodePlainText(const QByteArray &bytes);

// The character count shown on the certificate: every character up to the end (or a NUL)
// except blanks, carriage returns and the line feeds that directly follow a carriage
// return. A character outside the Basic Multilingual Plane counts once.
int CountCharacters(const QString &text);
