#pragma once

#include "base/words.h"

#include <QList>
#include <QString>

// Whether a text the search site shows (a result's title or snippet) shows a search phrase.
//
// Both are compared as words (base/words.h). A snippet shows only a stretch of its page and marks each cut
// with an ellipsis ("…" or
// "..."), so it is read as pieces between ellipses, and the phrase counts as shown when
// runs of its words, each unbroken in one piece, each at least kMinRunWords long, follow
// one another in the phrase's order and in the pieces' order, and hold together the whole
// phrase, or at least kShownShare of its words and no fewer than kMinShownWords. A word
// at the edge of a piece may be cut: it counts when it is the end (first word) or the
// beginning (last word) of the phrase's word. The phrase's own last word may be cut too
// (the phrase is a sentence cut to its first characters): it counts when it begins the
// text's word.

inline constexpr int kMinRunWords = 3;
inline constexpr int kMinShownWords = 5;
inline constexpr double kShownShare = 0.6;

// How much of the phrase the text shows: the number of the phrase's words held by the
// best chain of runs described above (0 when none), and the span of the text from the
// chain's first word to its last.
struct PhraseMatch
{
    int words = 0;
    TextSpan span;
};
PhraseMatch MatchPhrase(const QString &phrase, const QString &text);
int WordsShown(const QString &phrase, const QString &text);

// The text shows the phrase by the rule above.
bool ShowsPhrase(const QString &phrase, const QString &text);

// The words of text that are words of the phrase, in text order, as spans of text: what a
// reader is shown in bold.
QList<TextSpan> PhraseWordSpans(const QString &phrase, const QString &text);
