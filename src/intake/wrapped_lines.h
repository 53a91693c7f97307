#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Lines that print (or a hard-wrapping editor) broke inside a paragraph, put back together.
// Shared by the PDF reader and the text box's "Join wrapped lines", so that both join the
// same way.

// The words a text uses, as the joining rule asks about them: lower case, without the
// punctuation around them, inner hyphens kept ("well-known"). The text being joined is its
// own dictionary: no word list of any language is needed.
class WordLexicon
{
public:
    // Adds the words of a line as it stands (a word broken at its end counts as written).
    void Add(QStringView line);
    bool Contains(QStringView word) const;

private:
    QSet<QString> m_words;
};

// How the end of one line meets the start of the next one of the same paragraph: the
// characters to take off the end of the line (blanks, and a hyphen that only broke a word),
// those to take off the start of the next line (its indent), and what goes between.
struct LineJoint
{
    qsizetype dropAtEnd = 0;
    qsizetype dropAtStart = 0;
    QString glue;
};

// The joining rule. A soft hyphen at a line's end always goes and the word closes up. A
// hyphen right after a letter, with a letter starting the next line, broke a word in two
// ("infor-" + "mation" gives "information"), and goes, unless it is a real hyphen, which
// stays and closes up ("well-" + "known" gives "well-known"). The text is its own dictionary
// (the lexicon, see above): written whole elsewhere in it, the closed-up word says the hyphen
// only broke it ("społeczno-ekono-" + "miczne"), the hyphenated one says it is real. Where the
// text has neither, the hyphen is real when
//   - the next line starts with a capital letter ("Jean-" + "Paul", "anti-" + "European"):
//     a broken word never goes on in capitals;
//   - the part before it is a single letter ("e-" + "mail"), which no hyphenation leaves;
// and broke a word otherwise, as a hyphen at the end of a printed line mostly does.
// Any other line end is joined with one blank; a dash standing alone keeps its blanks.
LineJoint JoinOf(QStringView line, QStringView next, const WordLexicon &lexicon);

// The two lines as one.
QString Joined(QStringView line, QStringView next, const WordLexicon &lexicon);

// Letters as a reader reads them: the typographic ligatures (ﬁ, ﬂ, ﬀ, ﬃ, ﬄ, ﬅ, ﬆ) spelt out
// and soft hyphens taken out, so that a word searched on the web is the word printed.
QString PlainLetters(QString text);

// Where a plain text's paragraphs end, for text that comes without its layout (copied
// from a PDF viewer, a hard-wrapped e-mail). For each pair of neighbouring lines, the
// joint that makes them one line, or nothing where a paragraph ends between them: at an
// empty line; before a line indented deeper than the one above it; and after a line that
// leaves room on the right (the text's longest line tells the width it was wrapped at)
// for the next line's first word, which a wrapping would have put there, when the line
// ends a sentence, or when it is so short (a heading) that the room left is a quarter of
// the width.
// The lexicon is that of the lines themselves unless one is given (a whole document, when
// only some of its lines are to be joined).
QList<std::optional<LineJoint>> WrappedLineJoints(const QStringList &lines,
                                                  const WordLexicon *lexicon = nullptr);

// The text with the lines of each paragraph joined into one, lines separated by "\n".
QString JoinWrappedLines(const QString &text);
