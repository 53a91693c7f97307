#pragma once

#include <QString>

#include <QFont>
#include <QTextOption>

#include <functional>
#include <memory>

class QTextDocument;
class QTextEdit;

// What a document of the text box carries besides its content, so that a new document
// made for the box (on any thread) looks like the one it replaces.
struct DocumentSettings
{
    QFont font;
    QTextOption option;
    qreal margin = 4;
    QString styleSheet;
    bool undo = true;
};
DocumentSettings SettingsOf(const QTextDocument &document);

// An empty document with those settings, undo off while it is filled.
std::unique_ptr<QTextDocument> NewDocument(const DocumentSettings &settings);

// Hands a filled document to the box, which shows it from the start and owns it from now
// on; the document it replaces goes. The box emits one change.
void InstallDocument(QTextEdit *edit, std::unique_ptr<QTextDocument> document, bool undo);

// Fills an empty document from a file's bytes as the text box reads a file: Rich Text
// Format through our reader, anything else as decoded plain text, which goes in a piece
// of about pieceChars characters at a time. stopped is asked between pieces; once it says
// yes, the rest is skipped and false returned.
inline constexpr qsizetype kDocumentPieceChars = 1 << 20;
bool FillFromFileBytes(QTextDocument &document, const QByteArray &bytes, const std::function<bool()> &stopped,
                       qsizetype pieceChars = kDocumentPieceChars);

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
