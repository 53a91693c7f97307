#include "search/evidence.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

using Word = TextWord;

struct Run
{
    int piece;
    int textStart; // index into the text's words
    int phraseStart;
    int length;
};

} // namespace

PhraseMatch MatchPhrase(const QString &phrase, const QString &text)
{
    const QStringList p = ComparableWords(phrase);
    const QList<Word> t = TextWords(text);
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
    for (const Word &word : TextWords(text))
        if (set.contains(word.text) || (!last.isEmpty() && word.text.startsWith(last)))
            spans.append(word.span);
    return spans;
}
