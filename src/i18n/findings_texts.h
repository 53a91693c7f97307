#pragma once

#include <QString>

// The findings table's menu and the HTML report, in the language of the search site
// (index 0..6, clamped; 1 and 4 share the English texts).
namespace i18n {

struct FindingsTexts
{
    // the findings table's context menu
    const char *openSource, *openSearch, *copyAddress, *saveReport;
    // the report
    const char *reportTitle, *madeOn, *lines, *words, *sentencesChecked, *sentencesFound, *plagiarized,
        *checkedText, *foundSentences, *sources, *noSources, *searchResults;
    // %1 the file, %2 the system's reason
    const char *saveError;
    // the report's figures: sentences settled without a search, how long the check ran
    const char *searchesSaved, *duration;
    // %1 the file written
    const char *saved;
    // the name the save dialog offers
    const char *fileName;
};

const FindingsTexts &FindingsTextsFor(int index);

} // namespace i18n
