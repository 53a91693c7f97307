#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextFormat>

class QTextCursor;
class QTextDocument;

// How a found sentence is marked in the text box: the font's face, size in points and
// bold/italic/underline/strikeout set, the text colour, and the background as a Windows
// colour value 0x00BBGGRR.
struct HighlightStyle
{
    QFont font;
    QColor textColour;
    quint32 background = 0;
};

// Characters marked by HighlightInDocument carry this property, set to true: a mark is the
// check's, not the writer's formatting.
inline constexpr int kCheckMarkProperty = QTextFormat::UserProperty + 1;

// The grey that text the check leaves out is drawn in.
QColor LeftOutColour();

// Characters from position from up to to that carry a mark get the document's plain
// format back: text typed or pasted next to a mark takes the mark's format, though it was
// never found. One undo step with the edit before it.
void UnmarkRange(QTextDocument *document, int from, int to);

// 0x00BBGGRR to a colour.
QColor ColourFromBgr(quint32 bgr);

// White bold 8 pt text in the face a new font object starts with, on red (a finding)
// or on green (a hit on a sentence that holds a double quote).
HighlightStyle FindingStyle();
HighlightStyle QuotedHitStyle();
// A possible match, which is no finding and must not look like one: dark italic
// underlined text on pale amber.
HighlightStyle PossibleMatchStyle();

// Marks every occurrence of text in the document with the style: searching forward,
// letter case ignored, not whole words, left to right without overlap (each search starts
// right after the previous match). Empty text marks nothing. Returns a cursor selecting
// the last occurrence marked (a null cursor when there was none).
QTextCursor HighlightInDocument(QTextDocument *document, const QString &text, const HighlightStyle &style);
