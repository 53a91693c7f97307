#pragma once

#include <QColor>
#include <QList>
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

// Characters of a stretch the check leaves out carry this property, set to true, and in
// kLeftOutColourProperty the text colour they had before (none when they had their own).
inline constexpr int kLeftOutProperty = QTextFormat::UserProperty + 2;
inline constexpr int kLeftOutColourProperty = QTextFormat::UserProperty + 3;

// The grey that left-out text is drawn in.
QColor LeftOutColour();

// A stretch of the document, [from, to) in its positions, that the check leaves out.
struct LeftOutMark
{
    int from = 0;
    int to = 0;
    QString why; // the tooltip
};

// Draws the stretches in grey, each with its tooltip, over whatever marks of the check they
// hold (a found sentence keeps its own colours). One undo step.
void MarkLeftOut(QTextDocument *document, const QList<LeftOutMark> &marks);
// Every left-out stretch gets the colour it had back and loses its tooltip.
void UnmarkLeftOut(QTextDocument *document);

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
