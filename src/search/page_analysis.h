#pragma once

#include <QString>
#include <QStringList>

// Reading result pages: the challenge page and the results / no-results phrases that the
// search site prints in the language of its index. Only the no-results phrases decide
// anything today: a result count is no evidence that a sentence stands on the web.

struct ChallengeRow
{
    QString trigger; // a phrase of the site's challenge page
    QString message; // what the user is told, in the trigger's language
};

// The six challenge rows in test order.
const QList<ChallengeRow> &ChallengeTable();

// The messages of every challenge row whose trigger occurs in the page text, in table
// order (case-sensitive substring tests).
QStringList ChallengeMessages(const QString &pageText);

struct PhraseRow
{
    QStringList results;
    QStringList noResults;
};

const PhraseRow &PhrasesFor(int index);
