#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <QFont>
#include <QTextOption>

#include <functional>
#include <memory>

class QTextDocument;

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

// Fills an empty document from a file's bytes as the text box reads a file: Rich Text
// Format through our reader, anything else as decoded plain text, which goes in a piece
// of about pieceChars characters at a time. stopped is asked between pieces; once it says
// yes, the rest is skipped and false returned.
inline constexpr qsizetype kDocumentPieceChars = 1 << 20;
bool FillFromFileBytes(QTextDocument &document, const QByteArray &bytes, const std::function<bool()> &stopped,
                       qsizetype pieceChars = kDocumentPieceChars);

// Puts a plain text into an empty document the same way, a piece at a time.
bool FillFromText(QTextDocument &document, const QString &text, const std::function<bool()> &stopped,
                  qsizetype pieceChars = kDocumentPieceChars);

// The text of a document as the other parts read it: lines (paragraphs and line breaks)
// joined by CR LF, and every other character as the document holds it. Unlike Qt's own
// plain text, a no-break space stays a no-break space: it is not a blank, neither for the
// character count nor for the sentence preparation.
QString TextWithCrLf(const QTextDocument &document);

// The document's positions and the offsets of its TextWithCrLf text, both ways: every
// break that text writes as CR LF takes two characters there and one in the document.
class CrLfOffsets final
{
public:
    explicit CrLfOffsets(const QTextDocument &document);
    int OffsetOf(int position) const;
    // An offset between a CR and its LF gives the break's own position.
    int PositionOf(int offset) const;

private:
    QList<int> m_breaks; // the document positions that become CR LF, in order
};

// The whole content of a file. When it cannot be read, puts the reason into *error (the
// file's name and the system's explanation) and returns false.
bool ReadFileBytes(const QString &path, QByteArray *bytes, QString *error);
