#include "app/widgets.h"
#include "search/address.h"
#include "i18n/run_messages.h"
#include "search/check_run.h"
#include "support/fakes.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QComboBox>
#include <QUrl>

#include <gtest/gtest.h>

namespace {
int SearchCount(const FakeBrowser &b)
{
    return b.SearchCount();
}
} // namespace

TEST(RunControl, FirstSearchGoesOutOnePaceAfterStart)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show(); // the English start-up picks the international site
    w.RichEdit1->setPlainText(Sentences(3));
    w.BitBtn4Click();

    EXPECT_TRUE(w.Timer3->isActive());
    EXPECT_EQ(w.Timer3->interval(), 2000); // fewer than 50 lines
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.Timerodliczanie->isActive());
    EXPECT_EQ(SearchCount(*t.browser), 0);
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Label23->text(), QStringLiteral("3"));
    EXPECT_TRUE(w.Timercertyfikat->isActive());
    EXPECT_FALSE(w.BitBtn4->isVisibleTo(&w));
    EXPECT_TRUE(w.BitBtn1->isVisibleTo(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Please wait, analyzing the text may take a few minutes"));

    const QString head = w.Run().Queue().Line(0);
    w.Timer3Timer();
    ASSERT_EQ(SearchCount(*t.browser), 1);
    EXPECT_EQ(t.browser->urls.last(), SearchAddress(1, head));
    EXPECT_EQ(w.Run().CurrentSentence(), head);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("2"));
}

TEST(RunControl, StopAndStartResumeAtTheHeadWithoutSplittingAgain)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.RichEdit1->setPlainText(Sentences(4));
    w.BitBtn4Click();
    ASSERT_EQ(w.Run().Queue().Count(), 4);
    CheckHead(t, kNoResultsPage);
    w.BitBtn1Click();
    EXPECT_FALSE(w.Timer3->isActive());
    EXPECT_FALSE(w.Timerodliczanie->isActive());
    EXPECT_TRUE(w.BitBtn4->isEnabled());

    w.BitBtn4Click();
    EXPECT_EQ(w.Run().Queue().Count(), 3);
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("3"));
    // The countdown goes on from the label's value (Start resets it to 2 for a short text).
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("1"));

    // After Clear the next Start cuts the text again.
    w.Button8Click();
    w.RichEdit1->setPlainText(Sentences(4));
    w.BitBtn4Click();
    EXPECT_EQ(w.Run().Queue().Count(), 4);
}

TEST(RunControl, ShortTextsRunAtTheTwoSecondPace)
{
    struct Row
    {
        int lines;
        int pace;
        const char *countdown;
    };
    for (const Row &row : {Row{49, 2000, "1"}, Row{50, 15000, "14"}}) {
        SCOPED_TRACE(row.lines);
        TestWindow t;
        TKorvex1 &w = *t.window;
        w.RichEdit1->setPlainText(Sentences(row.lines));
        w.BitBtn4Click();
        EXPECT_EQ(w.Timer3->interval(), row.pace);
        EXPECT_EQ(w.Labelodliczanie->text(), QLatin1String(row.countdown));
        w.Timer3Timer();
        EXPECT_EQ(w.Labelodliczanie->text(), row.lines < 50 ? QStringLiteral("2") : QStringLiteral("15"));
    }
}

TEST(RunControl, CountdownStopsAtZeroAndRunsIntoNegativesFromZero)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.RichEdit1->setPlainText(Sentences(2));
    w.BitBtn4Click(); // "2" -> "1", countdown on
    w.TimerodliczanieTimer();
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.Timerodliczanie->isActive());
    EXPECT_EQ(w.windowTitle(), EditionTitle(true));

    // Stop at 0, and a Start that does not reset the label (50 lines or more) counts on
    // into negative numbers until the next pacing tick.
    w.BitBtn1Click();
    w.RichEdit1->setPlainText(Sentences(60));
    w.Run().SetCountdown(0);
    w.BitBtn4Click();
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("-1"));
    EXPECT_TRUE(w.Timerodliczanie->isActive());
    w.TimerodliczanieTimer();
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("-2"));
    w.Timer3Timer();
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("15"));
}

TEST(RunControl, SpeedChangeDuringARunAppliesAtOnce)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.RichEdit1->setPlainText(Sentences(3));
    w.BitBtn4Click();
    ASSERT_EQ(w.Timer3->interval(), 2000);
    w.RadioButton3->setChecked(true);
    EXPECT_EQ(w.Timer3->interval(), 60000); // even for a short text
    EXPECT_TRUE(w.Timer3->isActive());
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("60"));
    w.RadioButton2->setChecked(true);
    EXPECT_EQ(w.Timer3->interval(), 30000);
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("30"));
}

TEST(RunControl, AfterACompleteRunStartSendsNothing)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.RichEdit1->setPlainText(Sentences(2));
    w.BitBtn4Click();
    for (int i = 0; i < 2; ++i) {
        w.Timer3Timer();
        t.browser->Complete(kNoResultsPage);
        w.Timer1Timer();
    }
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Run().Checked().Count(), 2);
    const int searches = SearchCount(*t.browser);
    w.BitBtn1Click();
    w.BitBtn4Click();
    w.Timer3Timer();
    EXPECT_EQ(SearchCount(*t.browser), searches);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.Timer3->isActive()); // a finished check stays finished
    EXPECT_TRUE(w.BitBtn4->isVisibleTo(&w));
}

namespace {

// A stop of the site's slows the pace to 30 seconds; the time left jumps with it, so the
// strip says that the pace changed, from what to what, and why, until the user picks a speed.
TEST(RunControl, APaceSlowedByAStopIsSaid)
{
    PageSnapshot captcha = FakeBrowser::Page(QStringLiteral(
        "Our systems have detected unusual traffic from your computer network. This page checks..."));
    captcha.url = QUrl(QStringLiteral("http://www.google.pl/sorry/index?continue=x"));
    const struct
    {
        const char *name;
        int lines;           // 50 and more run at the chosen speed, fewer at the short pace
        QRadioButton *TKorvex1::*speed;
        int before;          // 0: the pace does not change, nothing is said
    } cases[] = {
        {"15 to 30", 60, &TKorvex1::RadioButton1, 15},
        {"60 to 30", 60, &TKorvex1::RadioButton3, 60},
        {"30 stays", 60, &TKorvex1::RadioButton2, 0},
        {"the short pace stays", 10, &TKorvex1::RadioButton1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow t;
        TKorvex1 &w = *t.window;
        w.resize(784, 670);
        w.show(); // the English start-up edition first, then the user's pick
        w.ComboBox1->setCurrentIndex(0);
        w.ComboBox1Change();
        (w.*c.speed)->setChecked(true);
        w.RichEdit1->setPlainText(Sentences(c.lines));
        w.BitBtn4Click();
        const QString said = i18n::PaceChanged(0, 15, 30).right(10); // the words after the figures
        EXPECT_FALSE(w.runClock->text().contains(said));
        w.Timer3Timer();
        t.browser->CompletePage(t.browser->LastId(), captcha);
        w.Timer1Timer();
        ASSERT_TRUE(w.RadioButton2->isChecked());
        if (c.before == 0) {
            EXPECT_FALSE(w.runClock->text().contains(said)) << qPrintable(w.runClock->text());
            continue;
        }
        w.ShowTextPane();
        w.grab().save(QStringLiteral("/tmp/korvex-pace-%1.png").arg(c.before));
        // The time left at the new pace, and why it jumped.
        EXPECT_EQ(w.runClock->text(), i18n::RunClockPaceChanged(0, qint64(c.lines) * 30, c.before, 30));
        // Said in the language picked meanwhile, until the user picks a speed.
        w.ComboBox1->setCurrentIndex(2);
        w.ComboBox1Change();
        EXPECT_EQ(w.runClock->text(), i18n::RunClockPaceChanged(2, qint64(c.lines) * 30, c.before, 30));
        w.RadioButton1->setChecked(true);
        EXPECT_TRUE(w.runClock->text().startsWith(i18n::RunClock(2, qint64(c.lines) * 15, 0).left(12)))
            << qPrintable(w.runClock->text());
        EXPECT_FALSE(w.runClock->text().contains(i18n::PaceChanged(2, c.before, 30)));
        // Or until the check goes on at the slower pace and its next verdict comes.
        w.BitBtn4Click();
        w.Timer3Timer();
        t.browser->CompletePage(t.browser->LastId(), captcha);
        w.Timer1Timer();
        EXPECT_EQ(w.runClock->text(), i18n::RunClockPaceChanged(2, qint64(c.lines) * 30, 15, 30));
        w.BitBtn4Click();
        EXPECT_EQ(w.runClock->text(), i18n::RunClockPaceChanged(2, qint64(c.lines) * 30, 15, 30));
        CheckHead(t, kNoResultsPage);
        EXPECT_FALSE(w.runClock->text().contains(i18n::PaceChanged(2, 15, 30)))
            << qPrintable(w.runClock->text());
    }
}

} // namespace
