#pragma once

#include "base/site_count.h"

#include <QString>

#include <optional>

// Every text and position that depends on the search-site index (0..6), exactly as
// the program shows it. Index 1 and 4 share the English texts.
namespace i18n {

inline constexpr int kIndexCount = kSiteCount;

// The three settings that end the window titles and name the checking system.
extern const char *const kPolishWebAddress;
extern const char *const kInternationalWebAddress;
extern const char *const kProductWebSiteName;

struct Captions
{
    // main window
    const char *start, *stop, *load, *save, *clear, *column0, *column1, *certificate,
        *remaining, *gauge, *speed, *paste;
    // certificate panel
    const char *heading, *productTitle, *workTitle, *checkedBy, *systemName, *sentences,
        *characters, *plagiarism, *issuedOn;
    // certificate-details dialog
    const char *dialogCaption, *titlePrompt, *namePrompt;
};

struct Positions
{
    int label20to22Left;
    int label23Left;
    int label24Left;
    int label25Left;
    int label3Left;
    int label16Left;
    std::optional<int> panel6Left;
    std::optional<int> panel6Width;
    std::optional<int> labellinijkiLeft;
    bool headingPanelsVisible;
};

const Captions &CaptionsFor(int index);
const Positions &PositionsFor(int index);
QString WindowTitle(int index);
QString WaitingTitle(int index);

// Messages and texts of the other operations.
QString SaveConfirmation(int index);
QString CertificateQuestion(int index);
QString CertificateQuestionCaption(int index);
QString CertificateWriteError(int index);


QString Text(const char *utf8); // UTF-8 literal to QString

} // namespace i18n
