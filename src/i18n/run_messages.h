#pragma once

#include <QString>
#include <QtGlobal>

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
    TooSlow,   // the site's page did not load and read in time
};

// httpStatus is shown in the HttpError message and not used by the others.
QString RunStopMessage(int index, StopReason reason, int httpStatus = 0);

// Yes/No question when the text was edited after its check began: Yes checks the new text
// from the beginning, No goes on with the earlier check.
QString TextChangedQuestion(int index);
QString TextChangedCaption(int index);

// Yes/No question at start-up when an earlier session left a check unfinished: Yes takes
// it up, No discards it.
QString ResumeQuestion(int index, int checked, int total, int found);
QString ResumeCaption(int index);
// Plain message at start-up when the kept check cannot be read: it is not taken up, and its
// file is kept under another name (keptAs) rather than lost.
QString KeptCheckUnreadable(int index, const QString &keptAs);

// A span of seconds as hours, minutes and seconds: "2:05:09", "0:00:30".
QString Duration(qint64 seconds);
// The run's clock: how long the sentences left will take, and how long the check has run.
QString RunClock(int index, qint64 secondsLeft, qint64 secondsElapsed);
// Once a stop of the site's (its robot check, an error) has slowed the pace: the pace before
// and after, in seconds, and why it changed.
QString PaceChanged(int index, int before, int after);
// The clock in the meantime: the time left, which jumped with the pace, and why; the strip has
// no room for the time the check has run beside them.
QString RunClockPaceChanged(int index, qint64 secondsLeft, int before, int after);

} // namespace i18n
