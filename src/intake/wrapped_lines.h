#pragma once

#include <QList>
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
class Dictionary;

class WordLexicon
{
public:
    // Adds the words of a line as it stands (a word broken at its end counts as written).
    void Add(QStringView line);
    bool Contains(QStringView word) const;
    // The words of the text's language, asked where the text itself cannot tell.
    void SetDictionary(const Dictionary *dictionary) { m_dictionary = dictionary; }
    const Dictionary *LanguageDictionary() const { return m_dictionary; }
    // Guesses the language from the words added so far and takes its dictionary.
    void TakeDictionaryOfItsLanguage();

private:
    QSet<QString> m_words;
    QList<QString> m_sample; // words as they came, for the language
    const Dictionary *m_dictionary = nullptr;
};

// What the characters at a line's end and start mean to the joining:
//   - a line ends at LF, CR, CR LF, VT, FF, NEL, U+2028 LINE SEPARATOR and U+2029 PARAGRAPH
//     SEPARATOR alike (each one line break; CR LF one);
//   - a soft hyphen (U+00AD, U+1806) only says where a word may break: it always goes;
//   - a hyphen that may break a word (U+002D, U+2010, U+058A, U+2E17, U+FE63, U+FF0D) goes
//     where it broke one and stays where it is a real one;
//   - U+2011 NON-BREAKING HYPHEN never breaks a word: at a line's end it is a real hyphen;
//   - dashes (U+2012 to U+2015) and the minus sign are no hyphens: a blank joins them.
bool IsLineBreak(QChar c);
bool IsSoftHyphen(QChar c);
bool IsBreakingHyphen(QChar c);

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
// and broke a word otherwise, as a hyphen at the end of a printed line mostly does. Where the
// text has neither form, a dictionary of its language, when the lexicon has one, comes
// before those shapes: the closed-up word known to it joins, and the hyphenated one known
// (both its halves words) keeps its hyphen. A hyphen repeated at the start of the next line
// (as Polish sets a real hyphen at a break: "teoretyczno-" + "-praktyczny") is one hyphen.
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
