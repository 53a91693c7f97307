#pragma once

#include "search/page_snapshot.h"

#include <QStringList>

// What a page that came back for a search says. Only a page that shows the search site's
// own "nothing found" wording is NotFound: anything Korvex cannot read for sure is Unknown,
// so that no sentence is ever reported as not found without the site having said so.
enum class PageKind {
    Found,     // the site lists web results for the phrase
    NotFound,  // the site says it found nothing for the phrase
    Challenge, // the site wants to know the user is no robot, or blocks automated queries
    Consent,   // the site asks about cookies before it searches
    HttpError, // the site answered with an error status
    NoAnswer,  // no page at all: refused, closed, timed out
    Unknown,   // a page that is none of the above, or nothing could be read
};

struct PageReading
{
    PageKind kind = PageKind::Unknown;
    // The messages of the challenge table whose triggers occur on the page, in table order;
    // empty for every other page, and for a robot check recognised by other signs.
    QStringList challengeMessages;
};

// Reads the page with the phrases of the search site at siteIndex (0..6, clamped).
PageReading ReadPage(const PageSnapshot &page, int siteIndex);

// A web result on a found sentence's page: where the sentence may have come from.
struct Source
{
    QString title;   // the result's heading as the page shows it; may be empty
    QString address; // where the title leads, past the site's own redirect
};

// The page's first web results, in its order: title links that lead off the search site
// (siteIndex as for ReadPage), each address once, at most max of them.
QList<Source> WebResultSources(const PageSnapshot &page, int siteIndex, int max = 3);
