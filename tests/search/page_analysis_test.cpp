#include "app/widgets.h"
#include "i18n/run_messages.h"
#include "search/address.h"
#include "search/check_run.h"
#include "search/page_analysis.h"
#include "support/fakes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
QString U(const char *s)
{
    return QString::fromUtf8(s);
}

const char *const kSentence = "This sentence is long enough to be searched as an exact phrase today.";
} // namespace

TEST(Challenge, EachTriggerGivesItsMessageAndTwoGiveBothInOrder)
{
    const QList<ChallengeRow> &table = ChallengeTable();
    ASSERT_EQ(table.size(), 6);
    for (const ChallengeRow &row : table)
        EXPECT_EQ(ChallengeMessages(QStringLiteral("x\r\n") + row.trigger + QStringLiteral("\r\n")),
                  QStringList{row.message});
    // The grave accent, not an accented letter.
    EXPECT_TRUE(table[4].trigger.contains(QLatin1String("caracte`res")));
    EXPECT_EQ(ChallengeMessages(table[2].trigger + table[1].trigger),
              (QStringList{table[1].message, table[2].message}));
    EXPECT_TRUE(
        ChallengeMessages(QStringLiteral("to continue, please type the characters below:")).isEmpty());
}

class PageAnalysis : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.show(); // the English start-up picks the international site
        w.RichEdit1->setPlainText(
            U(kSentence) + QStringLiteral("\nAnother sentence that is long enough to become a phrase too."));
        w.BitBtn4Click();
        ASSERT_EQ(w.Run().Queue().Count(), 2);
    }
    TestWindow t;
    TKorvex1 &w = *t.window;
};

TEST_F(PageAnalysis, HitIsRecordedAndTheHeadMoves)
{
    const QString head = w.Run().Queue().Line(0);
    w.Timer3Timer();
    t.browser->Complete(kFoundPage);
    w.Timer1Timer();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.Run().Checked().Lines(), QStringList{head});
    EXPECT_EQ(w.Run().Queue().Count(), 1);
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("1"));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), head);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(1), SearchAddress(1, head));
}

// A page answers the search as it was sent: judged with the words of the site it was sent
// to, and a finding keeps that site's search address, whatever is selected meanwhile.
TEST_F(PageAnalysis, SiteChangedBeforeTheAnalysisJudgesWithTheSearchedSite)
{
    const QString head = w.Run().Queue().Line(0);
    w.Timer3Timer();
    t.browser->Complete(kFoundPage);
    w.ComboBox1->setCurrentIndex(2);
    w.Timer1Timer();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(1), SearchAddress(1, head));

    // The English site's own "nothing found" words, which the German site does not print.
    w.ComboBox1->setCurrentIndex(1);
    w.Timer3Timer();
    t.browser->Complete(QStringLiteral("Your search - x - did not match any documents."));
    w.ComboBox1->setCurrentIndex(2);
    w.Timer1Timer();
    EXPECT_TRUE(t.messages->informed.isEmpty());
    EXPECT_EQ(w.Run().Checked().Count(), 2);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
}

TEST_F(PageAnalysis, SlowPageIsClassifiedForItsOwnSentence)
{
    // The previous page says "found"; the current search's page is slow and says "not found".
    w.Timer3Timer();
    const quint64 first = t.browser->LastId();
    t.browser->CompleteFor(first, kFoundPage);
    w.Timer1Timer();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);

    w.Timer3Timer();
    w.Timer1Timer(); // one second on: its page has not come yet
    EXPECT_EQ(w.Run().Checked().Count(), 1);
    EXPECT_EQ(w.Run().Queue().Count(), 1);
    t.browser->CompleteFor(first, kFoundPage); // a late page of the old search
    EXPECT_EQ(w.Run().Checked().Count(), 1);
    t.browser->Complete(QStringLiteral("No results found for that."));
    EXPECT_EQ(w.Run().Checked().Count(), 2);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("0"));
}

TEST_F(PageAnalysis, NextTickBeforeThePageSearchesTheSameSentenceAgain)
{
    w.Timer3Timer();
    const QString first = t.browser->urls.last();
    w.Timer1Timer();
    w.Timer3Timer();
    EXPECT_EQ(t.browser->urls.last(), first);
    t.browser->Complete(kFoundPage);
    w.Timer1Timer();
    EXPECT_EQ(w.Run().Checked().Count(), 1);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
}

TEST_F(PageAnalysis, ChallengeStopsTheRunAndKeepsTheSentenceAtTheHead)
{
    const QString head = w.Run().Queue().Line(0);
    w.ComboBox1->setCurrentIndex(0); // Polish site, German challenge page
    w.Timer3Timer();
    const QString searched = t.browser->urls.last();
    t.browser->Complete(U("Geben Sie die folgenden Zeichen ein, um fortzufahren:"));
    EXPECT_FALSE(w.Timer3->isActive());
    EXPECT_FALSE(w.Timerodliczanie->isActive());
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.RadioButton2->isChecked());
    EXPECT_EQ(w.Timer3->interval(), 30000);
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("30"));
    EXPECT_TRUE(w.RadioButton1->isVisibleTo(&w));
    EXPECT_TRUE(w.Label31->isVisibleTo(&w));
    EXPECT_TRUE(w.BitBtn4->isVisibleTo(&w));
    EXPECT_EQ(w.WebBrowser1Widget->width(), w.width());
    ASSERT_EQ(t.messages->informed.size(), 1);
    EXPECT_TRUE(t.messages->informed[0].startsWith(QLatin1String("Gestoppt Programm")));
    EXPECT_EQ(w.Run().Checked().Count(), 0);
    EXPECT_EQ(w.Run().Queue().Line(0), head); // as the text holds it

    // The user answers the challenge and presses Start: the same sentence is searched again.
    w.BitBtn4Click();
    EXPECT_EQ(w.RichEdit1->width(), w.width());
    w.Timer3Timer();
    EXPECT_EQ(t.browser->urls.last(), searched);
    t.browser->Complete(QStringLiteral("Nie znaleziono żadnych wyników"));
    w.Timer1Timer();
    EXPECT_EQ(w.Run().Checked().Count(), 1);
}

TEST_F(PageAnalysis, PageWithTwoTriggersShowsBothMessages)
{
    const QList<ChallengeRow> &table = ChallengeTable();
    t.browser->Complete(table[5].trigger + QStringLiteral("\n") + table[0].trigger);
    ASSERT_EQ(t.messages->informed.size(), 2);
    EXPECT_EQ(t.messages->informed[0], table[0].message);
    EXPECT_EQ(t.messages->informed[1], table[5].message);
}

TEST_F(PageAnalysis, AnalysisAfterClearMovesNothing)
{
    w.Timer3Timer();
    t.browser->Complete(kFoundPage);
    w.Button8Click();
    w.Timer1Timer();
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Run().Checked().Count(), 0);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0); // the cancelled search finds nothing
}

TEST_F(PageAnalysis, PageWithoutABodyKeepsTheStoredTextAndSettlesNothing)
{
    t.browser->Complete(QStringLiteral("About 5 results"));
    w.Timer3Timer();
    const QString searched = t.browser->urls.last();
    t.browser->CompleteWithoutBody();
    EXPECT_EQ(w.Run().PageText().Lines(), QStringList{QStringLiteral("About 5 results")});
    // No box holds the run up while it goes on.
    EXPECT_TRUE(t.messages->errors.isEmpty());
    w.Timer1Timer();
    EXPECT_EQ(w.Run().Checked().Count(), 0);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    // The next tick searches the same sentence again, and its readable page settles it.
    w.Timer3Timer();
    EXPECT_EQ(t.browser->urls.last(), searched);
    t.browser->Complete(kFoundPage);
    w.Timer1Timer();
    EXPECT_EQ(w.Run().Checked().Count(), 1);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);

    // Outside a run an unreadable page is reported.
    w.BitBtn1Click();
    t.browser->CompleteWithoutBody();
    EXPECT_EQ(t.messages->errors.size(), 1);
}

// A search that gets no page after its tries is no verdict: the run stops at that sentence
// and says so, and nothing after it is searched.
TEST_F(PageAnalysis, SentenceThatNeverGetsItsPageStopsTheRunAfterItsTries)
{
    const QString first = w.Run().Queue().Line(0);
    const int tries = w.Run().Timing().maxTries;
    for (int search = 1; search <= tries; ++search) {
        w.Timer3Timer();
        if (search % 2)
            t.browser->Fail(); // refused or closed: no page at all
        w.Timer1Timer();
        EXPECT_EQ(w.Run().Checked().Count(), 0) << search;
        EXPECT_EQ(w.Run().Queue().Line(0), first);
    }
    EXPECT_TRUE(w.Timer3->isActive());
    w.Timer3Timer();
    EXPECT_FALSE(w.Timer3->isActive());
    EXPECT_EQ(t.browser->SearchCount(), tries);
    EXPECT_EQ(w.Run().Queue().Line(0), first);
    EXPECT_TRUE(w.Run().Checked().IsEmpty());
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("2"));
    EXPECT_EQ(w.WebBrowser1Widget->width(), w.width()); // the browser shows what came
    ASSERT_EQ(t.messages->informed.size(), 1);
    EXPECT_EQ(t.messages->informed[0], i18n::RunStopMessage(1, i18n::StopReason::NoAnswer));
    w.TimercertyfikatTimer();
    EXPECT_FALSE(w.Button9->isEnabled());

    // Start again once the connection is back: the same sentence goes out first.
    w.BitBtn4Click();
    w.Timer3Timer();
    EXPECT_EQ(t.browser->urls.last(), SearchAddress(1, first));
    t.browser->Complete(kFoundPage);
    w.Timer1Timer();
    EXPECT_EQ(w.Run().Checked().Lines(), QStringList{first});
}

// A page that is neither a results page nor a no-results page stops the run with a message
// in the selected site's language; its sentence is searched again at the next Start.
TEST_F(PageAnalysis, APageThatNeedsAPersonStopsTheRunWithItsMessage)
{
    struct Row
    {
        const char *name;
        PageSnapshot page;
        i18n::StopReason reason;
        int status;
    };
    PageSnapshot captcha = FakeBrowser::Page(QStringLiteral(
        "Our systems have detected unusual traffic from your computer network. This page checks..."));
    captcha.url = QUrl(QStringLiteral("http://www.google.com/sorry/index?continue=x"));
    PageSnapshot consent = FakeBrowser::Page(QStringLiteral("Before you continue to Google"));
    consent.url = QUrl(QStringLiteral("https://consent.google.com/ml?continue=x"));
    PageSnapshot forbidden = FakeBrowser::Page(QStringLiteral("403. That's an error. About 3 results"));
    forbidden.httpStatus = 403;
    const Row rows[] = {
        {"captcha", captcha, i18n::StopReason::Challenge, 0},
        {"consent", consent, i18n::StopReason::Consent, 0},
        {"http error", forbidden, i18n::StopReason::HttpError, 403},
        {"unknown page", FakeBrowser::Page(QStringLiteral("Something else entirely")),
         i18n::StopReason::Unknown, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        t.messages->informed.clear();
        w.BitBtn4Click();
        const QString head = w.Run().Queue().Line(0);
        w.Timer3Timer();
        t.browser->CompletePage(t.browser->LastId(), row.page);
        w.Timer1Timer();
        EXPECT_FALSE(w.Timer3->isActive());
        EXPECT_EQ(w.Run().Queue().Line(0), head);
        EXPECT_TRUE(w.Run().Checked().IsEmpty());
        EXPECT_TRUE(w.Run().Findings().isEmpty());
        EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("2"));
        EXPECT_TRUE(w.RadioButton2->isChecked());
        EXPECT_EQ(w.WebBrowser1Widget->width(), w.width());
        EXPECT_EQ(t.messages->informed, QStringList{i18n::RunStopMessage(1, row.reason, row.status)});
    }
}
