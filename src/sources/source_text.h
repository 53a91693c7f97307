#pragma once

#include "base/words.h"

#include <QHash>
#include <QList>
#include <QString>

// A web page read as the source of a finding: its words, indexed so that every sentence of
// a check can be looked for on it at once. Words are compared as the evidence rule compares
// them (letter case, quotes, dashes and other punctuation aside).
class SourceText
{
public:
    SourceText() = default;
    explicit SourceText(const QString &text);

    // The passage of the page that holds the phrase whole: its words in order, unbroken,
    // the phrase's last word maybe cut (it may begin the page's word). Empty when the page
    // does not hold it.
    QString PassageHolding(const QString &phrase) const;

    // An edited copy of a phrase: how much of it one passage of the page holds in the same
    // order, as the share of the phrase's words (0 to 1), and that passage. The passage is
    // about the phrase's length and holds at least one three-word run of the phrase: words
    // of the phrase scattered over the page, or common words in another order, are no copy.
    // A phrase of fewer than kEditedCopyMinWords words has no share.
    struct Overlap
    {
        double share = 0;
        QString passage;
    };
    Overlap EditedCopy(const QString &phrase) const;

    bool IsEmpty() const { return m_words.isEmpty(); }

private:
    QString Passage(int firstWord, int lastWord) const;

    QString m_text;
    QList<TextWord> m_words;
    QHash<QString, QList<int>> m_at;      // a word, where it stands
    QHash<QString, QList<int>> m_trigram; // three words joined by blanks, where each starts
};

// The share of its words, in order in one passage, from which an unsearched sentence counts
// as an edited copy of a source: a word replaced, two words swapped, a clause dropped or a
// word added keep more than three quarters of them; a sentence of its own keeps few.
inline constexpr double kEditedCopyShare = 0.75;
inline constexpr int kEditedCopyMinWords = 5;

// Passages are cut to about this many characters.
inline constexpr int kPassageLimit = 400;

// What a source page shows of one phrase: the phrase whole (wordForWord), or an edited copy
// of it (a share of at least kEditedCopyShare), with the page's passage.
struct SourceMatch
{
    QString phrase;
    bool wordForWord = false;
    QString passage;
};

// The phrases that the page's text shows, word for word or edited, in the phrases' order.
QList<SourceMatch> MatchOnSource(const QString &text, const QStringList &phrases);
