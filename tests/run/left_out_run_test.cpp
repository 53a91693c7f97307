// A check that leaves quotations or the bibliography out: the switches decide what the next
// cut searches, and switching them never throws away a verdict given.
#include "search/check_run.h"
#include "support/fake_browser.h"

#include <gtest/gtest.h>

namespace {

const QString kFirst =
    QStringLiteral("The first sentence is long enough to become a search phrase of its own ");
const QString kQuoted =
    QString::fromUtf8("“A quoted sentence that is long enough to be searched as a phrase of its own” ");
const QString kLast = QStringLiteral("The last sentence of the text is long enough to be searched as well ");
const QString kText = QStringList{kFirst, kQuoted, kLast}.join(QStringLiteral("\r\n"));

LeftOutSpan QuotedSpan()
{
    const int start = int(kText.indexOf(kQuoted));
    return {start, start + int(kQuoted.trimmed().size()), LeftOutReason::Quotation};
}

struct LeftOutCheck
{
    FakeBrowser browser;
    CheckRun run{&browser, RunTiming{1, 1, 10}};
    LeftOutCheck() { run.SetSite(1); }
    void Check(const QString &page)
    {
        run.PaceTick();
        browser.Complete(page);
        run.AnalysisTick();
    }
};

TEST(LeftOutRun, SwitchingQuotationsBackOnSearchesThemAndKeepsTheVerdicts)
{
    LeftOutCheck r;
    r.run.SetLeaveOut({true, true}, {QuotedSpan()});
    ASSERT_TRUE(r.run.Start(kText, 3));
    ASSERT_EQ(r.run.Queue().Count(), 2);
    EXPECT_EQ(r.run.QueuedCount(), 2);
    ASSERT_EQ(r.run.LeftOut().size(), 1);
    EXPECT_EQ(r.run.LeftOut().first().reason, LeftOutReason::Quotation);
    EXPECT_EQ(r.run.LeftOut().first().sentence, kQuoted.trimmed());
    r.Check(kFoundPage);
    ASSERT_EQ(r.run.Findings().size(), 1);
    r.run.Stop();

    // The user wants the quotations searched after all.
    r.run.SetLeaveOut({false, true}, {});
    ASSERT_TRUE(r.run.Start(kText, 3));
    EXPECT_TRUE(r.run.LeftOut().isEmpty());
    EXPECT_EQ(r.run.QueuedCount(), 3);
    EXPECT_EQ(r.run.Checked().Count(), 1);
    ASSERT_EQ(r.run.Queue().Count(), 2);
    // In the text's order: the quotation comes before the last sentence.
    EXPECT_TRUE(r.run.Queue().Line(0).startsWith(QString::fromUtf8("“A quoted")))
        << qPrintable(r.run.Queue().Line(0));
    EXPECT_TRUE(r.run.Queue().Line(1).startsWith(QStringLiteral("The last")));
    // The finding stays, and the first sentence is not searched again.
    ASSERT_EQ(r.run.Findings().size(), 1);
    EXPECT_EQ(r.run.Findings().first().sentence, r.run.Checked().Line(0));
    const qsizetype searches = r.browser.urls.size();
    r.Check(QStringLiteral("No results found for this phrase."));
    r.Check(QStringLiteral("No results found for this phrase."));
    EXPECT_TRUE(r.run.IsFinished());
    EXPECT_EQ(r.browser.urls.size(), searches + 2);
    EXPECT_EQ(r.run.Findings().size(), 1);
}

TEST(LeftOutRun, SwitchingOnAfterTheEndKeepsEveryVerdict)
{
    LeftOutCheck r;
    r.run.SetLeaveOut({false, false}, {});
    ASSERT_TRUE(r.run.Start(kText, 3));
    for (int i = 0; i < 3; ++i)
        r.Check(kFoundPage);
    ASSERT_TRUE(r.run.IsFinished());
    ASSERT_EQ(r.run.Findings().size(), 3);

    r.run.SetLeaveOut({true, true}, {QuotedSpan()});
    EXPECT_FALSE(r.run.Start(kText, 3)); // nothing is left to search
    EXPECT_EQ(r.run.Findings().size(), 3);
    EXPECT_EQ(r.run.Checked().Count(), 3);
    EXPECT_EQ(r.run.LeftOutChoice(), (LeaveOut{true, true}));
}

// Kept across a restart: what was left out, and the switches the check was cut with.
TEST(LeftOutRun, RestoredCheckGoesOnWithItsOwnCut)
{
    LeftOutCheck first;
    first.run.SetLeaveOut({true, false}, {QuotedSpan()});
    first.run.Start(kText, 3);
    first.Check(kFoundPage);
    first.run.Stop();
    const RunState kept = first.run.State();
    EXPECT_EQ(kept.leaveOut, (LeaveOut{true, false}));
    EXPECT_EQ(kept.leftOutSpans, QList<LeftOutSpan>{QuotedSpan()});

    LeftOutCheck second;
    second.run.Restore(kept);
    EXPECT_EQ(second.run.LeftOut(), first.run.LeftOut());
    // Start with the same switches goes on at the head: nothing is cut again.
    second.run.SetLeaveOut({true, false}, {QuotedSpan()});
    ASSERT_TRUE(second.run.Start(kText, 3));
    EXPECT_EQ(second.run.Queue().Lines(), first.run.Queue().Lines());
}

// A hit on a sentence with a straight double quote is only marked while quotations are
// searched; when they are left out, the sentence searched is the writer's own words.
TEST(LeftOutRun, StraightQuoteRuleOnlyWhileQuotationsAreSearched)
{
    const QString stray =
        QStringLiteral("A screen of 12\" is what this long sentence talks about, and nothing more ");
    for (const bool leaveOut : {false, true}) {
        LeftOutCheck r;
        r.run.SetLeaveOut({leaveOut, false}, {});
        ASSERT_TRUE(r.run.Start(stray, 1));
        r.Check(kFoundPage);
        EXPECT_EQ(r.run.Findings().size(), leaveOut ? 1 : 0) << leaveOut;
        EXPECT_EQ(r.run.QuotedHits().size(), leaveOut ? 0 : 1) << leaveOut;
    }
}

} // namespace
