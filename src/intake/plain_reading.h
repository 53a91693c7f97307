#pragma once

#include <QString>

class QTextDocument;

// The text box's own reading of a file: Rich Text Format through our reader, anything
// else as plain text (see DecodePlainText). Replaces the whole content of the document.
// When the file cannot be read, leaves the document as it was, puts the reason into
// *error and returns false.
bool ReadFilePlain(const QString &path, QTextDocument *document, QString *error);
