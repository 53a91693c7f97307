#pragma once

#include "search/page_snapshot.h"

#include <QStringList>

enum class Engine : quint8; // search/engine.h

// What a page that came back for a search says. Only a page with a web result that shows
// the phrase is Found, and only a page where the site says it has nothing for the quoted
// phrase is NotFound: anything Korvex cannot read for sure is Unknown, so that no sentence
// is ever reported as found or not found without evidence.
enum class PageKind {
    Found,     // a web result shows the phrase (in its title or its snippet)
    Possible,  // web results are listed, none shows the phrase, and the site does not say it
               // had nothing for the quoted phrase: it dropped the quotes, corrected the
               // words, or matched in a part of the page it does not show
    NotFound,  // the site says it found nothing for the phrase
    Challenge, // the site wants to know the user is no robot, or blocks automated queries
    Consent,   // the site asks about cookies before it searches
    HttpError, // the site answered with an error status
    NoAnswer,  // no page at all: refused, closed, timed out
    Unknown,   // a page that is none of the above, or nothing could be read
    TooSlow,   // not a reading: the page took longer than the run waits to load and read it
};

// A web result on a found sentence's page: where the sentence may have come from.
struct Source
{
    QString title;   // the result's heading as the page shows it; may be empty
    QString address; // where the title leads, past the site's own redirect
};

// The web result that shows a phrase: what the user is shown as the reason for "found".
struct Evidence
{
    QString title;   // the result's heading
    QString address; // where it leads, past the site's own redirect
    QString snippet; // the result's text around the phrase, at most kEvidenceSnippetLimit
};

inline constexpr int kEvidenceSnippetLimit = 400;

struct PageReading
{
    PageKind kind = PageKind::Unknown;
    // The messages of the challenge table whose triggers occur on the page, outside its web
    // results, in table order; empty for every other page, and for a robot check recognised
    // by other signs.
    QStringList challengeMessages;
    Evidence evidence;     // Found: the first result that shows the phrase
    QList<Source> sources; // Found and Possible: the page's first web results
};

// Reads the page that came back for the exact-phrase search of phrase on the search site
// at siteIndex (0..6, clamped), with that site's notices.
PageReading ReadPage(const PageSnapshot &page, int siteIndex, const QString &phrase);

// The challenge messages of a page that answers no search of ours (a home page, a late
// page): the triggers that occur outside its web results, as for ReadPage.
QStringList ChallengeMessagesOf(const PageSnapshot &page, int siteIndex);

// The page's first web results, in its order: title links that lead off the search site
// (siteIndex as for ReadPage), each address once, at most max of them.
inline constexpr int kSourcesKept = 3;
QList<Source> WebResultSources(const PageSnapshot &page, int siteIndex, int max = kSourcesKept);

// The same for the pages of an engine: Google's are read as above; Bing's by the same rule,
// with its hosts, its redirect, its result shape (a list item headed by its title) and its
// own words.
PageReading ReadPageOf(Engine engine, const PageSnapshot &page, int siteIndex, const QString &phrase);
QStringList ChallengeMessagesOf(Engine engine, const PageSnapshot &page, int siteIndex);
QList<Source> WebResultSources(Engine engine, const PageSnapshot &page, int siteIndex,
                               int max = kSourcesKept);
