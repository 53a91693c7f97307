#pragma once

#include "reports/highlight.h"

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
// else as plain text. Replaces the whole content of the box and puts the caret at the
// start. When the file cannot be read, leaves the box as it was, puts the reason into
// *error and returns false.
bool ReadFilePlain(const QString &path, QTextEdit *edit, QString *error);

// Marks every occurrence of text in the box with the style (see HighlightInDocument) and
// leaves the box's selection on the last occurrence marked.
void HighlightText(QTextEdit *edit, const QString &text, const HighlightStyle &style);
