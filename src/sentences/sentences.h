#pragma once

#include "base/line_list.h"
#include "sentences/left_out.h"

#include <QString>
#include <QStringList>

// Cutting the document into search phrases. Everything here is free of widgets so the
// check run's window, the tests and the benchmarks share one implementation.

inline constexpr int kPhraseCutLength = 72; // a phrase never holds more
inline constexpr int kMinPhraseLength = 44; // a shorter phrase finds too much on the web
inline constexpr int kLastCharacterSteps = 16;

// The caption of the split-done marker once the text has been cut into the queue.
QString SplitDoneMarker();

// The sentence items of a text: cut at full stops and line breaks, except inside a
// quotation opened by a double quote or an apostrophe, which runs to the same mark again
// (or to the end of the text). Line breaks at the start of an item are skipped, blanks
// are not; the separator never belongs to an item; empty items are dropped. A NUL ends
// the text.
QStringList SplitSentences(const QString &text);

// One trimming pass: every line cut to 72 characters, lines under 44 removed, then every
// pair of consecutive blanks deleted (a run of n blanks keeps n % 2). Lines that the pair
// deletion shortens stay until the next filtering.
void TrimPass(LineList &queue);

// One last-character step: every non-empty line that does not end in a blank loses its
// last character, then lines under 44 are removed.
void LastCharacterStep(LineList &queue);

// The whole preparation of the queue from the text box's text (lines joined by CR LF):
// the queue is emptied, filled with the sentence items (an item with line breaks gives
// one line per piece) and trimmed, with two extra passes for every line-count threshold
// the queue still exceeds. Unless the marker already reads SplitDoneMarker(), the marker
// is set and the 16 last-character steps follow; only then does the return value say
// true, and only then do the gauges have to follow the queue's new line count.
bool PrepareQueue(const QString &text, LineList &queue, QString &splitMarker);

// A sentence of the text that the check does not search, and why.
struct LeftOutSentence
{
    QString sentence; // as the text holds it, its blanks and line breaks run together
    LeftOutReason reason = LeftOutReason::Quotation;
    friend bool operator==(const LeftOutSentence &, const LeftOutSentence &) = default;
};

// The length of the phrase that the preparation would make of one sentence item on its
// own, 0 when it would make none (too short once cut and trimmed).
int PhraseLengthOf(QStringView item);

// As above, leaving out of the queue what leftOut covers (stretches of text, in its
// characters; see left_out.h). A sentence wholly inside them is not searched; one that
// is partly inside is searched by its longest stretch outside them when that stretch
// still makes a phrase, and is not searched otherwise. Each sentence not searched for
// that reason, and that would have made a phrase on its own, is added to *leftOutSentences
// with the reason of the stretch that covers most of it. *origins, when given, gets for
// each line of the queue the offset in text where its sentence item begins.
bool PrepareQueue(const QString &text, LineList &queue, QString &splitMarker,
                  const QList<LeftOutSpan> &leftOut, QList<LeftOutSentence> *leftOutSentences,
                  QList<int> *origins = nullptr);
