#pragma once

#include "search/engine.h"
#include "search/page_verdict.h"
#include "sentences/sentences.h"

#include <QList>
#include <QString>
#include <QUrl>

// The report of a check as one HTML page that needs nothing else: its style inline, no
// scripts, no pictures, nothing loaded from anywhere. Whatever came from outside (the text,
// the results' titles and addresses) is escaped; only web addresses become links.

struct ReportFinding
{
    QString sentence;               // as the text holds it
    QString searchAddress;          // the search that found it
    QList<Source> sources;          // the results page's first web results
    Evidence evidence = {};         // the result that shows the sentence; none for a possible match
    bool fromSource = false;        // settled on a source page the program opened, unsearched
    Engine engine = Engine::Google; // named beside the search that found it
};

struct ReportData
{
    int siteIndex = 1; // the language of the report's own words, as the window's
    QString madeOn;    // the date, as the user reads dates
    QString text;      // the checked text, lines joined by CR LF or LF
    int lines = 0;
    int words = 0;
    int sentencesChecked = 0;
    QString percent;       // the share of found sentences as the window's gauge shows it ("12%")
    int searchesSaved = 0; // sentences settled without a search of their own
    qint64 seconds = 0;    // how long the check has run
    QList<ReportFinding> findings;
    QList<ReportFinding> possible;  // possible matches: shown apart, never counted
    QList<LeftOutSentence> leftOut; // not searched, not counted: listed apart
};

// The whole page, found sentences marked in the text wherever they occur (letter case
// ignored, as in the text box), possible matches marked in a style of their own.
QString HtmlReport(const ReportData &data);

// Writes the page as UTF-8, replacing the file only once all of it is written. On failure
// returns false and sets reason to the system's explanation.
bool SaveHtmlReport(const QString &path, const QString &html, QString *reason);

// Words of a text: runs of characters between blanks and line ends.
int CountWords(const QString &text);

// An address the program may open or link to: http or https, with a host.
bool IsWebAddress(const QUrl &url);

// The text with &, <, >, " and ' written as character references.
QString HtmlEscaped(const QString &text);

// A result's text, escaped, with the words of the phrase in bold (<b>).
QString PhraseWordsInBold(const QString &phrase, const QString &text);
