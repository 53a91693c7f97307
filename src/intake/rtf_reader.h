#pragma once

#include <QByteArray>
#include <QTextBlockFormat>
#include <QTextDocumentFragment>

#include <functional>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// Our own reader of Rich Text Format. It understands what a text box shows (paragraphs,
// line breaks, tabs, bold, italic, underline, strike-out, sub/superscript, hidden text,
// font face and size, text and background colour, paragraph alignment) and passes over
// everything else. It runs in time linear in the input and never fails: malformed input
// (unbalanced braces, cut-off escapes, huge numbers, deep nesting) gives whatever text
// could be recovered.

// True when the content is Rich Text Format, i.e. begins with "{\rtf" (leading blanks and
// a UTF-8 byte-order mark are tolerated, as other readers do).
bool LooksLikeRtf(const QByteArray &data);

// Where the reader puts what it reads: runs of text that share one format (paragraph
// breaks inside them as '\n', line breaks as U+2028) and the formatting of the paragraph
// being written (its alignment, its left margin and first-line indent).
class RtfSink
{
public:
    virtual ~RtfSink() = default;
    virtual void InsertText(const QString &text, const QTextCharFormat &format) = 0;
    virtual void SetBlockFormat(const QTextBlockFormat &format) = 0;
    // The formatting of the paragraph the text starts in.
    virtual QTextBlockFormat BlockFormat() const = 0;
};

void ReadRtf(const QByteArray &rtf, RtfSink &sink);

// Inserts the formatted text at the cursor, replacing its selection. The insertion is one
// edit block, so one undo step and one change notification.
void ReadRtf(const QByteArray &rtf, QTextCursor &cursor);

// Replaces the whole content of the document. Undo is kept off while filling it, because
// recording ten megabytes of single inserts costs more than reading them.
void LoadRtf(const QByteArray &rtf, QTextDocument *document);
// The same, for a reading that may be called off: once stopped says yes (it is asked now
// and then), nothing more goes into the document.
void LoadRtf(const QByteArray &rtf, QTextDocument *document, const std::function<bool()> &stopped);

// The formatted text as a fragment, for callers that insert it themselves.
QTextDocumentFragment RtfToFragment(const QByteArray &rtf);
