#pragma once

#include <QString>

class QTextEdit;

// The text box's own reading of a file: Rich Text Format through our reader, anything
// else as plain text (see DecodePlainText). Replaces the whole content of the box and puts
// the caret at the start. When the file cannot be read, leaves the box as it was, puts
// the reason into *error and returns false.
bool ReadFilePlain(const QString &path, QTextEdit *edit, QString *error);
