#include "search/evidence.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

using Word = TextWord;

bool IsApostrophe(char32_t c)
{
    switch (c) {
    case U'\'':
    case U'\u2019': // ’
    case U'\u2018': // ‘
    case U'\u02BC': // ʼ
    case U'\u0060': // `
    case U'\u00B4': // ´
    case U'\u2032': // ′
        return true;
    default:
        return false;
    }
}

// The words of a text with where they stand, each in the piece between two ellipses
// that holds it.
QList<Word> Words(const QString &text)
{
    QList<Word> words;
    Word current;
    int piece = 0;
    const auto finish = [&] {
        if (!current.text.isEmpty()) {
            current.piece = piece;
            words.append(current);
        }
        current = Word();
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype at = i;
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            i += 2;
        } else {
            i += 1;
        }
        if (c == U'\u2026' || (c == U'.' && text.mid(at, 3) == QLatin1String("..."))) {
            finish();
            ++piece;
            while (c == U'.' && i < text.size() && text.at(i) == QLatin1Char('.'))
                ++i; // the rest of a run of dots
            if (c == U'.')
                i = std::max(i, at + 3);
            continue;
        }
        if (IsApostrophe(c)) {
            if (!current.text.isEmpty())
                current.span.length = i - current.span.start;
            continue; // "don’t" and "dont" are one word
        }
        const QString plain =
            QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC).toCaseFolded();
        bool wordCharacter = !plain.isEmpty();
        for (const QChar ch : plain)
            wordCharacter = wordCharacter && (ch.isLetterOrNumber() || ch.isMark() || ch.isSurrogate());
        if (!wordCharacter) {
            finish();
            continue;
        }
        if (current.text.isEmpty())
            current.span.start = at;
        current.text += plain;
        current.span.length = i - current.span.start;
    }
    finish();
    return words;
}

struct Run
{
    int piece;
    int textStart; // index into the text's words
    int phraseStart;
    int length;
};

} // namespace

QList<TextWord> TextWords(const QString &text)
{
    return Words(text);
}

QStringList ComparableWords(const QString &text)
{
    QStringList out;
    for (const Word &word : Words(text))
        out.append(word.text);
    return out;
}

PhraseMatch MatchPhrase(const QString &phrase, const QString &text)
{
    const QStringList p = ComparableWords(phrase);
    const QList<Word> t = Words(text);
    const int n = int(p.size());
    if (n == 0 || t.isEmpty())
        return {};
    const int minRun = std::min(kMinRunWords, n);

    const auto firstOfPiece = [&](int k) { return k == 0 || t.at(k - 1).piece != t.at(k).piece; };
    const auto lastOfPiece = [&](int k) { return k + 1 == t.size() || t.at(k + 1).piece != t.at(k).piece; };
    const auto same = [&](int i, int k) {
        const QString &pw = p.at(i);
        const QString &tw = t.at(k).text;
        if (pw == tw)
            return true;
        if (i == n - 1 && tw.startsWith(pw))
            return true; // the phrase ends inside a word
        if (firstOfPiece(k) && pw.endsWith(tw))
            return true;                            // the snippet begins inside a word
        return lastOfPiece(k) && pw.startsWith(tw); // the snippet ends inside one
    };

    // Every unbroken run of the phrase's words in one piece, as long as it goes.
    QList<Run> runs;
    for (int k = 0; k < t.size(); ++k) {
        for (int i = 0; i < n; ++i) {
            // Only where a run begins: not where the run one word back would go on.
            if (k > 0 && i > 0 && t.at(k - 1).piece == t.at(k).piece && same(i - 1, k - 1))
                continue;
            int length = 0;
            while (i + length < n && k + length < t.size() && t.at(k + length).piece == t.at(k).piece &&
                   same(i + length, k + length))
                ++length;
            if (length >= minRun)
                runs.append({t.at(k).piece, k, i, length});
        }
    }
    // The best chain: runs that follow one another in the text and in the phrase.
    QList<int> best(runs.size(), 0);
    QList<int> first(runs.size(), 0); // the chain's first run
    int top = -1;
    for (int a = 0; a < runs.size(); ++a) {
        best[a] = runs.at(a).length;
        first[a] = a;
        for (int b = 0; b < a; ++b) {
            const Run &before = runs.at(b);
            const Run &after = runs.at(a);
            if (after.textStart >= before.textStart + before.length &&
                after.phraseStart >= before.phraseStart + before.length &&
                best.at(b) + after.length > best.at(a)) {
                best[a] = best.at(b) + after.length;
                first[a] = first.at(b);
            }
        }
        if (top < 0 || best.at(a) > best.at(top))
            top = a;
    }
    if (top < 0)
        return {};
    const TextSpan from = t.at(runs.at(first.at(top)).textStart).span;
    const TextSpan to = t.at(runs.at(top).textStart + runs.at(top).length - 1).span;
    return {std::min(best.at(top), n), {from.start, to.start + to.length - from.start}};
}

int WordsShown(const QString &phrase, const QString &text)
{
    return MatchPhrase(phrase, text).words;
}

bool ShowsPhrase(const QString &phrase, const QString &text)
{
    const int n = int(ComparableWords(phrase).size());
    if (n == 0)
        return false;
    const int needed = n <= kMinShownWords ? n : std::max(kMinShownWords, int(std::ceil(kShownShare * n)));
    return WordsShown(phrase, text) >= needed;
}

QList<TextSpan> PhraseWordSpans(const QString &phrase, const QString &text)
{
    const QStringList p = ComparableWords(phrase);
    const QSet<QString> set(p.begin(), p.end());
    const QString last = p.isEmpty() ? QString() : p.last();
    QList<TextSpan> spans;
    for (const Word &word : Words(text))
        if (set.contains(word.text) || (!last.isEmpty() && word.text.startsWith(last)))
            spans.append(word.span);
    return spans;
}

QString TextAround(const QString &text, TextSpan span, int limit)
{
    const qsizetype start = span.start;
    const qsizetype end = span.start + span.length;
    const qsizetype room = std::max<qsizetype>(0, (limit - (end - start)) / 2);
    qsizetype from = std::max<qsizetype>(0, start - room);
    qsizetype to = std::min<qsizetype>(text.size(), end + room);
    while (from > 0 && from < start && !text.at(from - 1).isSpace())
        ++from;
    while (to < text.size() && to > end && !text.at(to).isSpace())
        --to;
    QString around = text.mid(from, to - from).simplified();
    if (!around.isEmpty() && around.back().isHighSurrogate())
        around.chop(1);
    return (from > 0 ? QString(QChar(0x2026)) : QString()) + around +
           (to < text.size() ? QString(QChar(0x2026)) : QString());
}
