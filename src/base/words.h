#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Texts compared as words, as a reader would compare them: letters and digits, letter case
// fully folded ("ß" reads as "ss"), each letter taken with its combining marks and made
// plain (NFKC: composed and decomposed letters, ligatures, full-width letters read alike),
// soft hyphens and zero-width characters left out. Apostrophes are
// dropped ("don’t" reads as "dont"); quotes, dashes and every other punctuation mark or
// symbol part words. An ellipsis ("…" or "...") parts a text into pieces, as a snippet
// marks where it was cut.

// A span of a text: start and length in characters.
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// The words of a text as they are compared.
QStringList ComparableWords(const QString &text);

// A word of a text as it is compared, with where it stands: its span in the text, and the
// piece between two ellipses that holds it (0 before the first).
struct TextWord
{
    QString text;
    TextSpan span;
    int piece = 0;
};
QList<TextWord> TextWords(const QString &text);

// The text around a span, about limit characters of it, cut at blanks, on one line, with an
// ellipsis where it was cut; the span itself is never cut.
QString TextAround(const QString &text, TextSpan span, int limit);
