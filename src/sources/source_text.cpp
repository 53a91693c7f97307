#include "sources/source_text.h"

#include <algorithm>

namespace {

QString Pair(const QStringList &words, qsizetype at)
{
    return words.at(at) + QLatin1Char(' ') + words.at(at + 1);
}

QString Trigram(const QStringList &words, qsizetype at)
{
    return Pair(words, at) + QLatin1Char(' ') + words.at(at + 2);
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
    for (int i = 0; i + 1 < m_words.size(); ++i)
        m_pairs[m_words.at(i).text + QLatin1Char(' ') + m_words.at(i + 1).text].append(i);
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
    if (words.size() < 3)
        return {};
    bool anyTrigram = false;
    for (qsizetype i = 0; i + 2 < words.size() && !anyTrigram; ++i)
        anyTrigram = m_trigram.contains(Trigram(words, i));
    if (!anyTrigram)
        return {};
    const qsizetype total = words.size() - 1;
    // Where the phrase's pairs stand on the page; the passage goes where most of them fall
    // within twice the phrase's length of each other.
    QList<int> starts;
    qsizetype matched = 0;
    for (qsizetype i = 0; i < total; ++i) {
        const auto at = m_pairs.constFind(Pair(words, i));
        if (at == m_pairs.cend())
            continue;
        ++matched;
        starts += *at;
    }
    std::sort(starts.begin(), starts.end());
    const int span = int(words.size()) * 2;
    int best = 0, bestFirst = starts.first();
    for (qsizetype a = 0, b = 0; b < starts.size(); ++b) {
        while (starts.at(b) - starts.at(a) > span)
            ++a;
        if (b - a + 1 > best) {
            best = int(b - a + 1);
            bestFirst = starts.at(a);
        }
    }
    int last = bestFirst;
    for (const int s : starts)
        if (s >= bestFirst && s - bestFirst <= span)
            last = std::max(last, s + 1);
    return {double(matched) / double(total),
            Passage(bestFirst, std::min<int>(last, int(m_words.size()) - 1))};
}
