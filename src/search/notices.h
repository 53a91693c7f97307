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

// A text that the site puts on an advertisement ("Sponsored", "Anzeige", "Reklama"),
// compared without letter case and trailing punctuation.
bool IsSponsoredLabel(const QString &label);
const QStringList &SponsoredLabels();
