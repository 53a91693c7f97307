#pragma once

#include <QString>

#include <functional>

class QTextDocument;
class QTextEdit;

// Replaces the whole content of the box with what fill writes into an empty document, and
// puts the caret at the start. The box emits one change.
void ReplaceTextBoxContent(QTextEdit *edit, const std::function<void(QTextDocument &)> &fill);

// The box shows the HTML as formatted text.
void SetTextBoxHtml(QTextEdit *edit, const QString &html);

// The text box's own reading of a file: Rich Text Format through our reader, anything
// else as plain text (see DecodePlainText). Replaces the whole content of the box and puts
// the caret at the start. When the file cannot be read, leaves the box as it was, puts
// the reason into *error and returns false.
bool ReadFilePlain(const QString &path, QTextEdit *edit, QString *error);

// The text of a document as the other parts read it: lines (paragraphs and line breaks)
// joined by CR LF, and every other character as the document holds it. Unlike Qt's own
// plain text, a no-break space stays a no-break space: it is not a blank, neither for the
// character count nor for the sentence preparation.
QString TextWithCrLf(const QTextDocument &document);
