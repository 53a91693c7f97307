#include "sources/source_text.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

QString Trigram(const QStringList &words, qsizetype at)
{
    return words.at(at) + QLatin1Char(' ') + words.at(at + 1) + QLatin1Char(' ') + words.at(at + 2);
}

// The words of a phrase as compared; its last word goes when the phrase may end inside it
// (a phrase cut from a sentence ends in a blank unless its last word was cut).
QStringList WholeWords(const QString &phrase)
{
    QStringList words = ComparableWords(phrase);
    if (!words.isEmpty() && !phrase.isEmpty() && !phrase.back().isSpace())
        words.removeLast();
    return words;
}

} // namespace

SourceText::SourceText(const QString &text) : m_text(text), m_words(TextWords(text))
{
    for (int i = 0; i < m_words.size(); ++i)
        m_at[m_words.at(i).text].append(i);
    for (int i = 0; i + 2 < m_words.size(); ++i)
        m_trigram[m_words.at(i).text + QLatin1Char(' ') + m_words.at(i + 1).text + QLatin1Char(' ') +
                  m_words.at(i + 2).text]
            .append(i);
}

QString SourceText::Passage(int firstWord, int lastWord) const
{
    const TextSpan first = m_words.at(firstWord).span;
    const TextSpan last = m_words.at(lastWord).span;
    return TextAround(m_text, {first.start, last.start + last.length - first.start}, kPassageLimit);
}

QString SourceText::PassageHolding(const QString &phrase) const
{
    const QStringList words = ComparableWords(phrase);
    if (words.isEmpty())
        return {};
    const int n = int(words.size());
    for (const int start : m_at.value(words.first())) {
        if (start + n > m_words.size())
            break;
        int k = 1;
        while (k < n && (m_words.at(start + k).text == words.at(k) ||
                         (k == n - 1 && m_words.at(start + k).text.startsWith(words.at(k)))))
            ++k;
        if (k == n)
            return Passage(start, start + n - 1);
    }
    // A phrase of one word that the page only begins.
    if (n == 1)
        for (int i = 0; i < m_words.size(); ++i)
            if (m_words.at(i).text.startsWith(words.first()))
                return Passage(i, i);
    return {};
}

SourceText::Overlap SourceText::EditedCopy(const QString &phrase) const
{
    const QStringList words = WholeWords(phrase);
    const int n = int(words.size());
    if (n < std::max(3, kEditedCopyMinWords))
        return {};
    // Around each place where a three-word run of the phrase stands, a stretch of the page a
    // little longer than the phrase (room for a word or a clause added); the most of the
    // phrase's words it holds in order is the longest common subsequence of the two.
    const int slack = std::max(2, n / 3);
    int best = 0;
    int bestFirst = 0;
    int bestLast = 0;
    QSet<int> tried;
    std::vector<std::vector<int>> table;
    for (int i = 0; i + 2 < n; ++i) {
        const auto at = m_trigram.constFind(Trigram(words, i));
        if (at == m_trigram.cend())
            continue;
        for (const int p : *at) {
            const int from = std::max(0, p - i - slack);
            if (tried.contains(from))
                continue;
            tried.insert(from);
            const int to = std::min(int(m_words.size()), p - i + n + slack);
            const int m = to - from;
            table.assign(size_t(n) + 1, std::vector<int>(size_t(m) + 1, 0));
            for (int a = 1; a <= n; ++a)
                for (int b = 1; b <= m; ++b)
                    table[a][b] = words.at(a - 1) == m_words.at(from + b - 1).text
                                      ? table[a - 1][b - 1] + 1
                                      : std::max(table[a - 1][b], table[a][b - 1]);
            const int held = table[n][m];
            if (held <= best)
                continue;
            // The passage runs from the first to the last page word of that subsequence.
            int a = n, b = m, first = -1, last = -1;
            while (a > 0 && b > 0) {
                if (words.at(a - 1) == m_words.at(from + b - 1).text) {
                    if (last < 0)
                        last = from + b - 1;
                    first = from + b - 1;
                    --a;
                    --b;
                } else if (table[a - 1][b] >= table[a][b - 1]) {
                    --a;
                } else {
                    --b;
                }
            }
            best = held;
            bestFirst = first;
            bestLast = last;
        }
    }
    if (best == 0)
        return {};
    return {double(best) / double(n), Passage(bestFirst, bestLast)};
}

QList<SourceMatch> MatchOnSource(const QString &text, const QStringList &phrases)
{
    const SourceText page(text);
    QList<SourceMatch> matches;
    for (const QString &phrase : phrases) {
        if (const QString passage = page.PassageHolding(phrase); !passage.isEmpty()) {
            matches.append({phrase, true, passage});
            continue;
        }
        const SourceText::Overlap overlap = page.EditedCopy(phrase);
        if (overlap.share >= kEditedCopyShare)
            matches.append({phrase, false, overlap.passage});
    }
    return matches;
}
