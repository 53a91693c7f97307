#pragma once

#include <QString>

// Messages of a check run in the language of the search site (index 0..6, clamped; 1 and 4
// share the English texts). Each stop message says what the site showed and what the user
// does next; all of them end by pressing Start again.
namespace i18n {

enum class StopReason {
    Challenge, // the site wants to make sure the user is no robot
    Consent,   // the site asks about cookies
    HttpError, // the site answered with an error status
    Unknown,   // a page Korvex cannot read
    NoAnswer,  // the site could not be reached
};

// httpStatus is shown in the HttpError message and not used by the others.
QString RunStopMessage(int index, StopReason reason, int httpStatus = 0);

// Yes/No question when the text was edited after its check began: Yes checks the new text
// from the beginning, No goes on with the earlier check.
QString TextChangedQuestion(int index);
QString TextChangedCaption(int index);

} // namespace i18n
