#include "sentences/sentences.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kExtraPassThresholds[] = {20, 40, 60, 80, 100, 110, 120, 140, 160, 180, 200};
constexpr int kExtraPassesPerThreshold = 2;

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Calls onItem(QStringView) for every non-empty sentence item of the text, in order. Kept
// as one scanner so that the queue preparation can take its items without first copying
// the whole document into a list.
template <typename OnItem> void ForEachSentence(QStringView text, OnItem &&onItem)
{
    // The text box never holds a NUL, but a pasted or decoded text could: it ends the text.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text = text.first(nul);

    const QChar *d = text.data();
    const qsizetype n = text.size();
    qsizetype pos = 0;
    for (;;) {
        while (pos < n && IsLineBreak(d[pos]))
            ++pos;
        const qsizetype start = pos;
        char16_t open = 0; // the quotation mark that must come again, 0 when none is open
        for (; pos < n; ++pos) {
            const char16_t c = d[pos].unicode();
            if (open != 0) {
                if (c == open)
                    open = 0;
                continue;
            }
            if (c == u'"' || c == u'\'')
                open = c;
            else if (c == u'.' || c == u'\r' || c == u'\n')
                break;
        }
        if (pos > start)
            onItem(text.sliced(start, pos - start));
        if (pos >= n)
            return;
        ++pos; // past the separator
    }
}

// The first 72 characters, one less when the 72nd would split a surrogate pair.
qsizetype CutLength(QStringView s)
{
    if (s.size() <= kPhraseCutLength)
        return s.size();
    if (s[kPhraseCutLength - 1].isHighSurrogate() && s[kPhraseCutLength].isLowSurrogate())
        return kPhraseCutLength - 1;
    return kPhraseCutLength;
}

void DeleteBlankPairs(QString &line)
{
    // Most lines hold no pair: find the first before building anything.
    const QChar *d = line.constData();
    const qsizetype n = line.size();
    qsizetype first = 0;
    while (first + 1 < n && !(d[first] == QLatin1Char(' ') && d[first + 1] == QLatin1Char(' ')))
        ++first;
    if (first + 1 >= n)
        return;
    // Left to right without overlap: of a run of n blanks, n % 2 remain.
    QString out;
    out.reserve(n);
    out.append(d, first);
    for (qsizetype i = first; i < n; ++i) {
        if (d[i] == QLatin1Char(' ') && i + 1 < n && d[i + 1] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        out.append(d[i]);
    }
    line = std::move(out);
}

// Removing short lines one by one from the front of the list would make the preparation
// quadratic in the number of sentences; compacting keeps it to one sweep. origins, when
// given, runs beside lines and loses the same entries.
void RemoveShortLines(QStringList &lines, QList<int> *origins = nullptr)
{
    const bool beside = origins && origins->size() == lines.size();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).size() < kMinPhraseLength)
            continue;
        if (kept != i) {
            lines[kept] = std::move(lines[i]);
            if (beside)
                (*origins)[kept] = origins->at(i);
        }
        ++kept;
    }
    lines.resize(kept);
    if (beside)
        origins->resize(kept);
}

// One last-character step on one line: its last character off, unless it ends in a blank
// (a surrogate pair goes whole).
void ChopLastCharacter(QString &line)
{
    const qsizetype n = line.size();
    if (n == 0 || line.at(n - 1) == QLatin1Char(' '))
        return;
    const bool pair = n >= 2 && line.at(n - 1).isLowSurrogate() && line.at(n - 2).isHighSurrogate();
    line.chop(pair ? 2 : 1);
}

void LastCharacterStepOf(QStringList &lines, QList<int> *origins)
{
    for (QString &line : lines)
        ChopLastCharacter(line);
    RemoveShortLines(lines, origins);
}

// Calls onLine(QStringView) for each line of the text, cut at CR and LF (an empty one
// between the two of CR LF too).
template <typename OnLine> void ForEachLine(QStringView text, OnLine &&onLine)
{
    for (qsizetype i = 0; i <= text.size();) {
        qsizetype j = i;
        while (j < text.size() && !IsLineBreak(text[j]))
            ++j;
        onLine(text.sliced(i, j - i));
        i = j + 1;
    }
}

enum class BlankPairs { Possible, NoneLeft };

// One trimming pass. A pass leaves no line longer than 72 characters and no blank pair
// (a run of blanks keeps at most one, and neither the cut, the filtering nor the
// last-character step joins two runs), so a caller that knows every line has been
// through a pass since may skip the blank scan, which is the only costly part.
void TrimLines(QStringList &lines, BlankPairs pairs, QList<int> *origins = nullptr)
{
    for (QString &line : lines) {
        const qsizetype cut = CutLength(line);
        if (cut < line.size())
            line.truncate(cut);
    }
    RemoveShortLines(lines, origins);
    if (pairs == BlankPairs::NoneLeft)
        return;
    // The pair deletion is defined over the queue's whole text, but a line break is never
    // a blank, so no pair spans two lines and each line can be treated on its own; the
    // line count does not change, even for a line this leaves empty.
    for (QString &line : lines)
        DeleteBlankPairs(line);
}

} // namespace

QString SplitDoneMarker()
{
    return QStringLiteral("kliknieto juz raz");
}

QStringList SplitSentences(const QString &text)
{
    QStringList items;
    ForEachSentence(text, [&items](QStringView item) { items.append(item.toString()); });
    return items;
}

void TrimPass(LineList &queue)
{
    TrimLines(queue.Lines(), BlankPairs::Possible);
}

void LastCharacterStep(LineList &queue)
{
    LastCharacterStepOf(queue.Lines(), nullptr);
}

namespace {

// An item holds line breaks only inside a quotation; each of its lines becomes a queue
// line, as the queue's append does.
void AppendItem(QStringList &lines, QStringView item, QList<int> *origins = nullptr, int origin = 0)
{
    const bool hasBreak = std::any_of(item.begin(), item.end(), IsLineBreak);
    if (!hasBreak) {
        // The first pass would cut the item to this length anyway and nothing reads it
        // before that, so the rest of a long item is never copied.
        lines.append(item.first(CutLength(item)).toString());
        if (origins)
            origins->append(origin);
        return;
    }
    const QStringList pieces = LineList::SplitLines(item.toString());
    for (const QString &piece : pieces) {
        lines.append(piece.left(CutLength(piece)));
        if (origins)
            origins->append(origin);
    }
}

bool IsBlank(QChar c)
{
    return c.isSpace();
}

QStringView Trimmed(QStringView s)
{
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    return s;
}

// A stretch beside a quotation as a phrase: from its first letter or digit (not the comma
// or dash that followed the quotation) to its last character that is no blank.
QStringView StretchWords(QStringView s)
{
    while (!s.isEmpty() && !s.front().isLetterOrNumber())
        s = s.sliced(1);
    return Trimmed(s);
}

// The parts of the spans that fall in [from, to), clipped, in the order of their starts.
// spans is sorted by start; *first is the first span that can still reach an item at or
// after from, and moves on as the items do.
QList<LeftOutSpan> CoveringSpans(const QList<LeftOutSpan> &spans, qsizetype *first, int from, int to)
{
    while (*first < spans.size() && spans.at(*first).end <= from)
        ++*first;
    QList<LeftOutSpan> out;
    for (qsizetype i = *first; i < spans.size() && spans.at(i).start < to; ++i) {
        const LeftOutSpan &span = spans.at(i);
        if (span.end <= from)
            continue;
        out.append({std::max(span.start, from), std::min(span.end, to), span.reason});
    }
    return out;
}

// The reason of the spans that cover most of the item.
LeftOutReason MainReason(const QList<LeftOutSpan> &covering)
{
    int cover[3] = {0, 0, 0};
    for (const LeftOutSpan &span : covering)
        cover[int(span.reason)] += span.end - span.start;
    const int *most = std::max_element(std::begin(cover), std::end(cover));
    return LeftOutReason(most - std::begin(cover));
}

// Whether any line of the item would make a phrase on its own.
bool MakesPhrase(QStringView item)
{
    bool makes = false;
    ForEachLine(item, [&makes](QStringView line) { makes = makes || PhraseLengthOf(Trimmed(line)) > 0; });
    return makes;
}

QString RunTogether(QStringView item)
{
    return item.toString().simplified();
}

} // namespace

int PhraseLengthOf(QStringView item)
{
    // Per line, the preparation cuts, drops short lines, deletes blank pairs and takes off
    // the last characters; nothing in it joins two items.
    QString line = item.first(CutLength(item)).toString();
    if (line.size() < kMinPhraseLength) // an empty item too
        return 0;
    DeleteBlankPairs(line);
    if (line.size() < kMinPhraseLength)
        return 0;
    for (int i = 0; i < kLastCharacterSteps; ++i) {
        ChopLastCharacter(line);
        if (line.size() < kMinPhraseLength)
            return 0;
    }
    return int(line.size());
}

bool PrepareQueue(const QString &text, LineList &queue, QString &splitMarker)
{
    return PrepareQueue(text, queue, splitMarker, {}, nullptr, nullptr);
}

bool PrepareQueue(const QString &text, LineList &queue, QString &splitMarker,
                  const QList<LeftOutSpan> &leftOut, QList<LeftOutSentence> *leftOutSentences,
                  QList<int> *origins)
{
    queue.Clear();
    if (origins)
        origins->clear();
    if (leftOutSentences)
        leftOutSentences->clear();
    QStringList &lines = queue.Lines();
    QList<LeftOutSpan> spans = leftOut;
    std::sort(spans.begin(), spans.end(),
              [](const LeftOutSpan &a, const LeftOutSpan &b) { return a.start < b.start; });
    qsizetype firstSpan = 0;
    const QChar *const base = text.constData();
    ForEachSentence(text, [&](QStringView item) {
        const int from = int(item.data() - base);
        if (spans.isEmpty()) {
            AppendItem(lines, item, origins, from);
            return;
        }
        const int to = from + int(item.size());
        const QList<LeftOutSpan> covering = CoveringSpans(spans, &firstSpan, from, to);
        if (covering.isEmpty()) {
            AppendItem(lines, item, origins, from);
            return;
        }
        // The stretches outside the spans, each line of them on its own; the longest phrase
        // among them is searched for the sentence.
        QStringView best;
        int bestLength = 0;
        int at = from;
        auto consider = [&](int a, int b) {
            ForEachLine(QStringView(text).sliced(a, b - a), [&](QStringView line) {
                const QStringView piece = StretchWords(line);
                const int length = PhraseLengthOf(piece);
                if (length > bestLength) {
                    bestLength = length;
                    best = piece;
                }
            });
        };
        for (const LeftOutSpan &span : covering) {
            if (span.start > at)
                consider(at, span.start);
            at = std::max(at, span.end);
        }
        if (at < to)
            consider(at, to);
        if (bestLength > 0) {
            AppendItem(lines, best, origins, from);
            return;
        }
        if (leftOutSentences && MakesPhrase(item))
            leftOutSentences->append({RunTogether(item), MainReason(covering)});
    });

    TrimLines(lines, BlankPairs::Possible, origins);
    for (const int threshold : kExtraPassThresholds) {
        if (queue.Count() > threshold) {
            for (int i = 0; i < kExtraPassesPerThreshold; ++i)
                TrimLines(lines, BlankPairs::NoneLeft, origins);
        }
    }

    if (splitMarker == SplitDoneMarker())
        return false;
    splitMarker = SplitDoneMarker();
    for (int i = 0; i < kLastCharacterSteps; ++i)
        LastCharacterStepOf(lines, origins);
    return true;
}
