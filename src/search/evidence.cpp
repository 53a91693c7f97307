#include "search/evidence.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

using Word = TextWord;

} // namespace

PhraseMatch MatchPhrase(const QString &phrase, const QString &text)
{
    const QList<Word> phraseWords = TextWords(phrase);
    QStringList p;
    for (const Word &word : phraseWords)
        p.append(word.text);
    const QList<Word> t = TextWords(text);
    const int n = int(p.size());
    if (n == 0 || t.isEmpty())
        return {};
    // A last word of one letter may be the first letter of a word the phrase cut: a snippet
    // that shows everything before it shows the phrase.
    const int required = n > 1 && p.last().size() == 1 ? n - 1 : n;
    const int needed = std::max(kMinShownWords, int(std::ceil(kShownShare * required)));

    // The sentence's own ellipsis ("zrobi… Dostawy") stands in its copies too: there the
    // snippet's pieces go on with the phrase, and it is no cut.
    const auto phraseBreakBefore = [&](int i) {
        return i > 0 && i < n && phraseWords.at(i - 1).piece != phraseWords.at(i).piece;
    };
    const auto firstOfPiece = [&](qsizetype k) { return k == 0 || t.at(k - 1).piece != t.at(k).piece; };
    const auto lastOfPiece = [&](qsizetype k) {
        return k + 1 == t.size() || t.at(k + 1).piece != t.at(k).piece;
    };
    // Whether text word k can stand for phrase word i, the first word of a run or not.
    const auto same = [&](int i, qsizetype k, bool runStart) {
        const QString &pw = p.at(i);
        const QString &tw = t.at(k).text;
        if (pw == tw)
            return true;
        if (i == n - 1 && pw.size() >= 2 && tw.startsWith(pw))
            return true; // the phrase ends inside a word
        if (tw.size() < 2)
            return false; // a lone letter at a cut could be part of any word
        if (runStart && firstOfPiece(k) && pw.endsWith(tw))
            return true; // the snippet begins inside a word
        // The snippet ends inside one: the run ends there.
        return lastOfPiece(k) && !phraseBreakBefore(i + 1) && pw.startsWith(tw);
    };
    // Text word k goes on from word k - 1 within a run: in the same piece, or across an
    // ellipsis where the phrase has its own.
    const auto goesOn = [&](int i, qsizetype k) {
        return t.at(k).piece == t.at(k - 1).piece || phraseBreakBefore(i);
    };

    PhraseMatch best;
    for (qsizetype k = 0; k < t.size(); ++k) {
        for (int i = 0; i < n; ++i) {
            // A stretch that starts after the phrase's first word starts a piece.
            if (i > 0 && !firstOfPiece(k))
                continue;
            int length = 0;
            while (i + length < n && k + length < t.size() &&
                   (length == 0 || goesOn(i + length, k + length)) &&
                   same(i + length, k + length, length == 0))
                ++length;
            if (length == 0)
                continue;
            const int end = i + length;
            // A stretch that stops before the phrase's end stops where the piece does.
            if (end < required && !lastOfPiece(k + length - 1))
                continue;
            const int words = std::min(end, required) - i;
            const bool shown = (i == 0 && end >= required) || words >= needed;
            if ((shown && !best.shown) || (shown == best.shown && words > best.words)) {
                const TextSpan from = t.at(k).span;
                const TextSpan to = t.at(k + length - 1).span;
                best = {words, {from.start, to.start + to.length - from.start}, shown};
            }
        }
    }
    return best;
}

int WordsShown(const QString &phrase, const QString &text)
{
    return MatchPhrase(phrase, text).words;
}

bool ShowsPhrase(const QString &phrase, const QString &text)
{
    return MatchPhrase(phrase, text).shown;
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
