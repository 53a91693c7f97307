// The messages of a stopped run and the changed-text question, kept in step over the seven
// site indices.
#include "i18n/run_messages.h"
#include "i18n/texts.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using i18n::StopReason;

const StopReason kReasons[] = {StopReason::Challenge, StopReason::Consent, StopReason::HttpError,
                               StopReason::Unknown, StopReason::NoAnswer};

// One language per index, English once.
const int kLanguages[] = {0, 1, 2, 3, 5, 6};

// Every text a run shows at index i, with the status a 429 answer would give.
QStringList TextsOf(int index)
{
    QStringList texts;
    for (StopReason reason : kReasons)
        texts.append(i18n::RunStopMessage(index, reason, 429));
    texts.append(i18n::TextChangedQuestion(index));
    texts.append(i18n::TextChangedCaption(index));
    return texts;
}

TEST(RunMessages, EveryIndexHasEveryTextAndTheBritishSiteSharesTheEnglish)
{
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        for (const QString &text : TextsOf(index)) {
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_FALSE(text.contains(QLatin1String("%1"))) << qPrintable(text);
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << qPrintable(text);
        }
    }
    EXPECT_EQ(TextsOf(4), TextsOf(1));
}

// Each language says it in its own words: no text is left in another language's wording.
TEST(RunMessages, LanguagesDifferFromEachOther)
{
    for (int a : kLanguages) {
        for (int b : kLanguages) {
            if (a >= b)
                continue;
            SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
            const QStringList ta = TextsOf(a), tb = TextsOf(b);
            for (qsizetype i = 0; i < ta.size(); ++i)
                EXPECT_NE(ta[i], tb[i]);
        }
    }
}

// Within a language, each reason has its own message: the user is told what happened.
TEST(RunMessages, ReasonsDifferWithinALanguage)
{
    for (int index : kLanguages) {
        SCOPED_TRACE(index);
        const QStringList texts = TextsOf(index).mid(0, qsizetype(std::size(kReasons)));
        for (qsizetype i = 0; i < texts.size(); ++i)
            for (qsizetype j = i + 1; j < texts.size(); ++j)
                EXPECT_NE(texts[i], texts[j]);
    }
}

TEST(RunMessages, HttpErrorShowsTheStatus)
{
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        for (int status : {403, 429, 503}) {
            const QString message = i18n::RunStopMessage(index, StopReason::HttpError, status);
            EXPECT_TRUE(message.contains(QString::number(status))) << qPrintable(message);
        }
        EXPECT_NE(i18n::RunStopMessage(index, StopReason::HttpError, 403),
                  i18n::RunStopMessage(index, StopReason::HttpError, 503));
        // The other messages take no status.
        EXPECT_EQ(i18n::RunStopMessage(index, StopReason::Unknown, 403),
                  i18n::RunStopMessage(index, StopReason::Unknown, 0));
    }
}

// Every stop message ends with pressing Start again, named as the button reads in that
// language, so the two tables cannot drift apart.
TEST(RunMessages, StopMessagesNameTheStartButtonAsItReads)
{
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        const QString start = i18n::Text(i18n::CaptionsFor(index).start);
        for (StopReason reason : kReasons) {
            const QString message = i18n::RunStopMessage(index, reason, 500);
            EXPECT_TRUE(message.contains(start)) << qPrintable(message);
        }
    }
}

// A Yes/No box: the question says what No does, with the No button's word of the language.
TEST(RunMessages, TextChangedQuestionSaysWhatNoDoes)
{
    const char *const no[] = {"Nie", "No", "Nein", "No", "No", "Non", "No"};
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        const QString question = i18n::TextChangedQuestion(index);
        EXPECT_TRUE(question.contains(QChar(u'?'))) << qPrintable(question);
        EXPECT_TRUE(question.contains(QLatin1Char('(') + QLatin1String(no[index]))) << qPrintable(question);
    }
}

// Said at start-up when the kept check cannot be read: where its file is now, in each
// language's own words.
TEST(RunMessages, UnreadableKeptCheckSaysWhereItIsKept)
{
    const QString file =
        QStringLiteral("/home/ola/.local/share/Korvex/unfinished-check.damaged-20270102T040506Z.json");
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        const QString message = i18n::KeptCheckUnreadable(index, file);
        EXPECT_TRUE(message.contains(file)) << qPrintable(message);
        EXPECT_FALSE(message.contains(QChar::ReplacementCharacter)) << qPrintable(message);
        for (int other : kLanguages) {
            if (other != index && !(index == 4 && other == 1)) {
                EXPECT_NE(message, i18n::KeptCheckUnreadable(other, file)) << other;
            }
        }
    }
    EXPECT_EQ(i18n::KeptCheckUnreadable(4, file), i18n::KeptCheckUnreadable(1, file));
}

TEST(RunMessages, IndexOutsideTheSitesIsClamped)
{
    EXPECT_EQ(i18n::RunStopMessage(-1, StopReason::Consent), i18n::RunStopMessage(0, StopReason::Consent));
    EXPECT_EQ(i18n::TextChangedQuestion(99), i18n::TextChangedQuestion(6));
}

} // namespace
