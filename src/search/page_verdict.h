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
