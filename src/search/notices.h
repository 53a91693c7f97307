#pragma once

#include <QString>
#include <QStringList>

// The site's own words about a search: its notice that it had nothing for the quoted phrase,
// and the label it puts on an advertisement, in the six languages of the sites.

// A notice that the site had nothing for the quoted phrase: its wording, and which side of
// it the site echoes the phrase on ("No results found for "…"", "Your search - "…" - did
// not match any documents.", "Results for … (without quotes):").
struct NothingNotice
{
    QString wording;
    bool echoAfter; // the echo follows the wording; otherwise it comes right before it
};

const QList<NothingNotice> &NothingNotices();

// The text holds one of the notices with an echo of the phrase beside it: the site's own
// word that it found nothing for this phrase, wherever on the page it stands. The echo is
// the phrase's words, compared as words, whole.
bool SaysNothingFor(const QString &text, const QString &phrase);

// Bing's notice that it had nothing for a query, in the six languages: the heading of its
// no-results page ("There are no results for "…"", "Es gibt keine Ergebnisse für …"), the
// echo of the query after it.
const QStringList &BingNothingWordings();

// The text holds one of Bing's notices with an echo of exactly this phrase after it, on the
// same line: the phrase's words, whole, then nothing but blanks and punctuation up to the
// end of the line or up to a closing quote. An echo of a longer query, or of other words,
// is about another search.
bool BingSaysNothingFor(const QString &text, const QString &phrase);

// A text that the site puts on an advertisement ("Sponsored", "Anzeige", "Reklama"),
// compared without letter case and trailing punctuation.
bool IsSponsoredLabel(const QString &label);
const QStringList &SponsoredLabels();
