#pragma once

// Two readings of one document compared by the phrases a check would search: how many are
// alike, counted with their repeats, and those that only one of them has.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>

struct PhraseMatch
{
    int same = 0;
    QStringList onlyInRead, onlyInSource;
    double share = 0; // of the larger list
};

inline PhraseMatch MatchPhrases(const QStringList &source, const QStringList &read)
{
    PhraseMatch m;
    std::map<QString, int> unmatched;
    for (const QString &phrase : source)
        ++unmatched[phrase];
    for (const QString &phrase : read) {
        auto it = unmatched.find(phrase);
        if (it != unmatched.end() && it->second > 0) {
            --it->second;
            ++m.same;
        } else {
            m.onlyInRead.append(phrase);
        }
    }
    for (const auto &[phrase, count] : unmatched)
        for (int i = 0; i < count; ++i)
            m.onlyInSource.append(phrase);
    m.share = double(m.same) / double(std::max<qsizetype>(1, std::max(source.size(), read.size())));
    return m;
}
