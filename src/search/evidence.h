#pragma once

#include "base/words.h"

#include <QList>
#include <QString>

// Whether a text the search site shows (a result's title or snippet) shows a search phrase.
//
// Both are compared as words (base/words.h). A snippet shows only a stretch of its page and
// marks each cut with an ellipsis ("…" or "..."), so it is read as pieces between ellipses.
// The phrase is shown when its words stand in one piece, in order, one after another:
// - the whole phrase; or
// - a stretch of it that the snippet itself cuts: a stretch that stops before the phrase's
//   last word ends where its piece ends (an ellipsis, or the end of the text), and one that
//   starts after the phrase's first word starts where its piece starts. Such a stretch must
//   hold at least kShownShare of the phrase's words and no fewer than kMinShownWords.
// Runs of the phrase's words with other words between them are never joined.
// An ellipsis of the sentence's own is no cut: its copy shows it in the same place.
//
// A word at the edge of a piece may be cut: it counts when it is the end (first word of a
// piece) or the beginning (last word) of the phrase's word, and is at least two letters
// long. The phrase's own last word may be cut too (the phrase is a sentence cut to its
// first characters): it counts when it begins the text's word; a last word of one letter
// may be missing.

inline constexpr int kMinShownWords = 6;
inline constexpr double kShownShare = 0.75;

// How much of the phrase the text shows: the number of the phrase's words in the best
// stretch by the rule above (0 when none), the span of the text it covers, and whether it
// shows the phrase.
struct PhraseMatch
{
    int words = 0;
    TextSpan span;
    bool shown = false;
};
PhraseMatch MatchPhrase(const QString &phrase, const QString &text);
int WordsShown(const QString &phrase, const QString &text);

// The text shows the phrase by the rule above.
bool ShowsPhrase(const QString &phrase, const QString &text);

// The words of text that are words of the phrase, in text order, as spans of text: what a
// reader is shown in bold.
QList<TextSpan> PhraseWordSpans(const QString &phrase, const QString &text);
