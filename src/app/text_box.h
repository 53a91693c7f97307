#pragma once

#include "reports/highlight.h"

#include <QTextDocument>
#include <QString>

#include <functional>
#include <memory>

class QTextDocument;
class QTextEdit;

// Hands a filled document to the box, which shows it from the start and owns it from now
// on; the document it replaces goes. The box emits one change.
void InstallDocument(QTextEdit *edit, std::unique_ptr<QTextDocument> document, bool undo);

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

// Marks every occurrence of text in the box with the style (see HighlightInDocument) and
// leaves the box's selection on the last occurrence marked.
void HighlightText(QTextEdit *edit, const QString &text, const HighlightStyle &style);
