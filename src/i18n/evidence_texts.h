#pragma once

#include <QString>

// What the window and the report say of a verdict's evidence and of possible matches, in
// the language of the search site (index 0..6, clamped; 1 and 4 share the English texts).
namespace i18n {

struct EvidenceTexts
{
    const char *possibleCount;   // beside the gauge; %1 the number of possible matches
    const char *possibleRow;     // a possible match's row in the findings table, as its tooltip
    const char *evidence;        // the report's heading of a finding's evidence
    const char *possibleMatches; // the report's section of possible matches
    const char *possibleNote;    // what a possible match is, under that heading
    const char *firstResults;    // a possible match's first results
    const char *tooSlow;         // the run stopped: the page took too long to load and read
    const char *searchesSaved;   // beside the gauge; %1 sentences settled without a search
    const char *fromSource;      // the report, of a sentence settled on a source page
};

const EvidenceTexts &EvidenceTextsFor(int index);

} // namespace i18n
