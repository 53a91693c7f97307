// The check run on its own, with the stand-in browser answering in any order. Each
// scenario is a way a run could move on without a true verdict.
#include "search/address.h"
#include "search/check_run.h"
#include "support/fake_browser.h"
#include "support/wait.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kFound = kFoundPage;
const QString kNotFound = QStringLiteral("No results found for this phrase.");

const QString kPolish = U("Zażółć gęślą jaźń, rzekł Łukasz do swoich przyjaciół w lesie ");
const QString kSecond = QStringLiteral("The second sentence is long enough to become a search phrase too ");
const QString kOther = QStringLiteral("A different text with a sentence long enough to be searched as well ");

struct RunUnderTest
{
    FakeBrowser browser;
    CheckRun run{&browser, RunTiming{1, 1, 10}};

    RunUnderTest() { run.SetSite(1); }
    void Start(const QString &text, bool newCheck = false) { run.Start(text, 3, newCheck); }
    // One whole step: tick, the search's own page, the analysis.
    void Check(const QString &page)
    {
        run.PaceTick();
        browser.Complete(page);
        run.AnalysisTick();
    }
    QStringList FindingSentences() const
    {
        QStringList out;
        for (const Finding &f : run.Findings())
            out.append(f.sentence);
        return out;
    }
};

struct Scenario
{
    const char *name;
    std::function<void(RunUnderTest &)> act;
    QStringList findings;   // sentences found, as the text holds them
    QStringList checked;    // sentences with a verdict
    QStringList queue;      // sentences still to search
    QString lastSearchedQ;  // the phrase of the last search sent (empty: not checked)
};

class CheckRunScenario : public ::testing::TestWithParam<Scenario>
{
};

TEST_P(CheckRunScenario, EveryVerdictComesFromTheSentencesOwnPage)
{
    const Scenario &s = GetParam();
    RunUnderTest r;
    s.act(r);
    EXPECT_EQ(r.FindingSentences(), s.findings);
    EXPECT_EQ(r.run.Checked().Lines(), s.checked);
    EXPECT_EQ(r.run.Queue().Lines(), s.queue);
    // Every scenario searches on site 1; a finding keeps the address of its search's site.
    for (const Finding &f : r.run.Findings())
        EXPECT_EQ(f.address, SearchAddress(1, EncodePolishLetters(f.sentence)));
    if (!s.lastSearchedQ.isEmpty()) {
        ASSERT_FALSE(r.browser.urls.isEmpty());
        EXPECT_EQ(r.browser.urls.last(), SearchAddress(r.run.Site(), EncodePolishLetters(s.lastSearchedQ)));
    }
}

const QString kTwo = kPolish + QStringLiteral("\r\n") + kSecond;

INSTANTIATE_TEST_SUITE_P(
    Run, CheckRunScenario,
    ::testing::Values(
        // The head searched again (a tick before its page) is still the sentence as the
        // text holds it, never its encoded form.
        Scenario{"HeadSearchedAgainKeepsItsLetters",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     r.run.AnalysisTick(); // its page has not come
                     r.run.PaceTick();     // so the same sentence goes out again
                     r.browser.Complete(kFound);
                     r.run.AnalysisTick();
                 },
                 {kPolish}, {kPolish}, {kSecond}, kPolish},
        // The same after a challenge page and Start.
        Scenario{"HeadSearchedAgainAfterAChallenge",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     r.browser.Complete(QStringLiteral("To continue, please type the characters below:"));
                     r.run.AnalysisTick();
                     r.Start(kTwo);
                     r.Check(kFound);
                 },
                 {kPolish}, {kPolish}, {kSecond}, kPolish},
        // A site change between the search and its analysis loads the new site's home page;
        // the verdict still comes from the search's own page.
        Scenario{"SiteChangeBeforeTheAnalysis",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     r.browser.Complete(kFound);
                     r.run.SetSite(4);
                     const quint64 home = r.browser.Navigate(QStringLiteral("http://www.google.co.uk/"));
                     r.browser.CompleteFor(home, QStringLiteral("Google Search I'm Feeling Lucky"));
                     r.run.AnalysisTick();
                 },
                 {kPolish}, {kPolish}, {kSecond}, QString()},
        // Clear while the analysis is pending: nothing is recorded from the cleared text.
        Scenario{"ClearWhileTheAnalysisIsPending",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     r.browser.Complete(kFound);
                     r.run.Clear();
                     r.run.AnalysisTick();
                 },
                 {}, {}, {}, QString()},
        // Loading a document while the page is still on its way: its page settles nothing.
        Scenario{"NewDocumentWhileThePageIsOnItsWay",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     r.run.Cancel();
                     r.browser.Complete(kFound);
                     r.run.AnalysisTick();
                 },
                 {}, {}, {}, QString()},
        // Stop, Clear, a new text, Start, and then the old search's page arrives: it is not
        // the new sentence's page.
        Scenario{"OldPageAfterANewTextWasStarted",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     const quint64 old = r.browser.LastId();
                     r.run.Stop();
                     r.run.Clear();
                     r.Start(kOther);
                     r.browser.CompleteFor(old, kFound);
                     r.run.AnalysisTick();
                     r.Check(kNotFound);
                 },
                 {}, {kOther}, {}, kOther},
        // A new text after a finished check is cut and checked as a new check.
        Scenario{"NewTextAfterAFinishedCheck",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.Check(kFound);
                     r.Check(kNotFound);
                     r.Start(kOther);
                     r.Check(kFound);
                 },
                 {kOther}, {kOther}, {}, kOther},
        // The blank page the browser shows after a renderer crash belongs to no search, and
        // a page whose body cannot be read settles nothing: the sentence goes out again.
        Scenario{"BlankPageAfterARendererCrash",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     r.browser.CompleteFor(0, QString()); // about:blank
                     r.run.AnalysisTick();
                     r.browser.CompleteWithoutBody();
                     r.run.PaceTick();
                     r.browser.Complete(QString()); // an empty page of its own: nothing to read
                     r.run.AnalysisTick();
                     r.run.PaceTick();
                     r.browser.Complete(kFound);
                     r.run.AnalysisTick();
                 },
                 {kPolish}, {kPolish}, {kSecond}, kPolish},
        // A page that comes after the next tick: the tick searched the sentence again, and
        // the late page of the first search, saying "found", is not its verdict.
        Scenario{"PageAfterTheNextTick",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     const quint64 first = r.browser.LastId();
                     r.run.AnalysisTick();
                     r.run.PaceTick();
                     r.browser.CompleteFor(first, kFound);
                     r.run.AnalysisTick();
                     r.browser.Complete(kNotFound);
                 },
                 {}, {kPolish}, {kSecond}, kPolish},
        // A late second copy of the previous sentence's page does not judge the next one.
        Scenario{"LatePageOfThePreviousSentence",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     const quint64 first = r.browser.LastId();
                     r.browser.Complete(kNotFound);
                     r.run.AnalysisTick();
                     r.run.PaceTick();
                     r.run.AnalysisTick();
                     r.browser.CompleteFor(first, kFound);
                     r.browser.Complete(kNotFound);
                 },
                 {}, {kPolish, kSecond}, {}, kSecond},
        // A page of 10 MB of text is judged like a small one.
        Scenario{"TenMegabytePage",
                 [](RunUnderTest &r) {
                     r.Start(kTwo);
                     r.run.PaceTick();
                     PageSnapshot page = FakeBrowser::FoundPage(kPolish);
                     const QString filler = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing.\n");
                     page.text.reserve(10'000'000 + filler.size());
                     while (page.text.size() < 10'000'000)
                         page.text += filler;
                     r.browser.CompletePage(r.browser.LastId(), page);
                     r.run.AnalysisTick();
                 },
                 {kPolish}, {kPolish}, {kSecond}, kPolish}),
    [](const ::testing::TestParamInfo<Scenario> &info) { return std::string(info.param.name); });

TEST(CheckRun, ChangedTextInAStoppedCheckAsksAndEitherGoesOnOrStartsAgain)
{
    RunUnderTest r;
    r.Start(kTwo);
    r.Check(kNotFound);
    r.run.Stop();
    EXPECT_FALSE(r.run.TextDiffersFromCheck(kTwo));
    ASSERT_TRUE(r.run.TextDiffersFromCheck(kOther));

    r.Start(kOther, false); // go on with the earlier check
    EXPECT_EQ(r.run.Queue().Lines(), QStringList{kSecond});
    EXPECT_EQ(r.run.CheckedText(), kTwo);
    r.run.Stop();
    r.Start(kOther, true); // check the new text from the beginning
    EXPECT_EQ(r.run.Queue().Lines(), QStringList{kOther});
    EXPECT_TRUE(r.run.Checked().IsEmpty());
    EXPECT_EQ(r.run.CheckedText(), kOther);
    EXPECT_EQ(r.run.CheckedLineCount(), 1);
}

// The last verdict ends the run: its pace and countdown stop and Ended says so, once. A
// check that stopped with a verdict still to come ends when that verdict comes.
TEST(CheckRun, TheLastVerdictEndsTheRun)
{
    RunUnderTest r;
    QSignalSpy ended(&r.run, &CheckRun::Ended);
    r.Start(kPolish + QStringLiteral("\r\n") + kSecond);
    r.Check(kFound);
    EXPECT_TRUE(r.run.IsRunning());
    EXPECT_FALSE(r.run.IsFinished());
    EXPECT_EQ(ended.count(), 0);
    r.run.PaceTick();
    r.run.Stop();
    r.browser.Complete(kNotFound);
    r.run.AnalysisTick();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(r.run.IsFinished());
    EXPECT_FALSE(r.run.PaceTimer()->isActive());
    EXPECT_FALSE(r.run.CountdownTimer()->isActive());

    // Nothing more to search: Start runs nothing and ends nothing again.
    EXPECT_FALSE(r.run.Start(kPolish + QStringLiteral("\r\n") + kSecond, 3));
    EXPECT_FALSE(r.run.IsRunning());
    EXPECT_EQ(ended.count(), 1);
}

TEST(CheckRun, StartWithNothingToSearchRunsNothing)
{
    for (const QString &text : {QString(), QStringLiteral("   \r\n  "), QStringLiteral("Too short.")}) {
        RunUnderTest r;
        r.run.SetCountdown(15);
        EXPECT_FALSE(r.run.Start(text, 1)) << qPrintable(text);
        EXPECT_FALSE(r.run.IsRunning());
        EXPECT_FALSE(r.run.CountdownTimer()->isActive());
        EXPECT_EQ(r.run.Countdown(), 15) << "the countdown was not started";
        EXPECT_FALSE(r.run.IsFinished()) << "nothing was checked";
        EXPECT_EQ(r.run.ElapsedMs(), 0);
    }
}

TEST(CheckRun, ChallengeStopsAndLeavesTheSentenceAtTheHead)
{
    RunUnderTest r;
    QSignalSpy challenge(&r.run, &CheckRun::ChallengeSeen);
    r.Start(kTwo);
    r.run.PaceTick();
    ASSERT_TRUE(r.run.IsRunning());
    r.browser.Complete(QStringLiteral("Geben Sie die folgenden Zeichen ein, um fortzufahren:"));
    EXPECT_FALSE(r.run.IsRunning());
    EXPECT_FALSE(r.run.AnalysisTimer()->isActive());
    ASSERT_EQ(challenge.count(), 1);
    EXPECT_TRUE(challenge.at(0).at(0).toStringList().first().startsWith(QStringLiteral("Gestoppt")));
    EXPECT_EQ(r.run.Queue().Line(0), kPolish);
    EXPECT_FALSE(r.run.WaitingSearch().has_value());
    // A home page that is a challenge page stops the run as well.
    r.Start(kTwo);
    r.browser.CompleteFor(0, QStringLiteral("To continue, please type the characters below:"));
    EXPECT_EQ(challenge.count(), 2);
}

TEST(CheckRun, StopKeepsTheWaitingSearchAndItsVerdictStillComes)
{
    RunUnderTest r;
    r.Start(kTwo);
    r.run.PaceTick();
    r.run.Stop();
    EXPECT_TRUE(r.run.WaitingSearch().has_value());
    r.browser.Complete(kFound);
    r.run.AnalysisTick();
    EXPECT_EQ(r.FindingSentences(), QStringList{kPolish});
    EXPECT_EQ(r.run.Remaining(), 1);
}

TEST(CheckRun, PaceCountdownAndAnalysisDelayFollowTheTiming)
{
    FakeBrowser browser;
    CheckRun run(&browser, RunTiming{7, 3, 10});
    run.Start(kTwo, 60);
    EXPECT_EQ(run.PaceTimer()->interval(), 15 * 7);
    EXPECT_EQ(run.CountdownTimer()->interval(), 7);
    EXPECT_EQ(run.Countdown(), 14);
    run.Start(kTwo, 3);
    EXPECT_EQ(run.PaceTimer()->interval(), CheckRun::kShortPace * 7);
    run.SelectSpeed(60);
    EXPECT_EQ(run.PaceTimer()->interval(), 60 * 7);
    EXPECT_EQ(run.Countdown(), 60);
    run.PaceTick();
    EXPECT_EQ(run.AnalysisTimer()->interval(), 3);
    EXPECT_TRUE(run.AnalysisTimer()->isActive());
}

// The run's own timers drive it: at a few milliseconds a step, a two-sentence check runs
// through on its own, each sentence judged on the page the stand-in answers with.
TEST(CheckRun, TimersRunACheckOnTheirOwn)
{
    FakeBrowser browser;
    CheckRun run(&browser, RunTiming{5, 2, 10});
    run.SetSite(1);
    QObject::connect(&run, &CheckRun::Searched, &browser, [&](const Search &search) {
        const QString page = search.sentence == kPolish ? kFound : kNotFound;
        const quint64 id = search.id;
        QTimer::singleShot(1, &browser, [&browser, id, page] { browser.CompleteFor(id, page); });
    });
    run.Start(kTwo, 3);
    ASSERT_TRUE(testing_wait::WaitUntil([&] { return run.Remaining() == 0; }, 5000));
    EXPECT_EQ(run.Checked().Lines(), (QStringList{kPolish, kSecond}));
    ASSERT_EQ(run.Findings().size(), 1);
    EXPECT_EQ(run.Findings().first().sentence, kPolish);
}

// What cannot be told is no verdict: the run stops at the sentence and says why.
TEST(CheckRun, NoNetworkStopsAtTheFirstSentenceAfterItsTries)
{
    RunUnderTest r;
    QSignalSpy attention(&r.run, &CheckRun::NeedsAttention);
    r.Start(kTwo);
    for (int i = 0; i < r.run.Timing().maxTries; ++i) {
        r.run.PaceTick();
        r.browser.Fail();
        r.run.AnalysisTick();
    }
    EXPECT_EQ(attention.count(), 0);
    r.run.PaceTick(); // the tick after its last try
    EXPECT_EQ(attention.count(), 1);
    EXPECT_EQ(attention.at(0).at(0).value<PageKind>(), PageKind::NoAnswer);
    EXPECT_FALSE(r.run.IsRunning());
    EXPECT_EQ(r.browser.SearchCount(), r.run.Timing().maxTries);
    EXPECT_TRUE(r.run.Checked().IsEmpty());
    EXPECT_EQ(r.run.Queue().Line(0), kPolish);
    EXPECT_EQ(r.run.Remaining(), 2);
    EXPECT_FALSE(r.run.WaitingSearch().has_value());
}

TEST(CheckRun, APageStillLoadingIsWaitedForNotSearchedAgain)
{
    RunUnderTest r;
    r.browser.loadsHang = true;
    r.Start(kTwo);
    r.run.PaceTick();
    r.run.AnalysisTick();
    r.run.PaceTick(); // its page is still on its way
    EXPECT_EQ(r.browser.SearchCount(), 1);
    r.browser.Complete(kFound); // judged as soon as it comes
    EXPECT_EQ(r.FindingSentences(), QStringList{kPolish});

    // Waiting for a page is no try: one still on its way after more ticks than the run has
    // tries is waited for, and searched once.
    QSignalSpy attention(&r.run, &CheckRun::NeedsAttention);
    for (int i = 0; i <= r.run.Timing().maxTries + 1; ++i) // its search, then more ticks than tries
        r.run.PaceTick();
    EXPECT_EQ(r.browser.SearchCount(), 2);
    EXPECT_EQ(attention.count(), 0);
    EXPECT_TRUE(r.run.IsRunning());
}

// A page that takes longer than the page wait stops the run on its sentence, and says so.
TEST(CheckRun, APageLongerThanThePageWaitStopsTheRun)
{
    FakeBrowser browser;
    CheckRun run{&browser, RunTiming{1000, 1000, 3, 20}}; // no timer fires during the wait
    run.SetSite(1);
    browser.loadsHang = true;
    QSignalSpy attention(&run, &CheckRun::NeedsAttention);
    run.Start(kTwo, 3);
    run.PaceTick();
    run.PaceTick();
    EXPECT_EQ(attention.count(), 0);
    testing_wait::Pause(30);
    run.PaceTick();
    ASSERT_EQ(attention.count(), 1);
    EXPECT_EQ(attention.at(0).at(0).value<PageKind>(), PageKind::TooSlow);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(browser.SearchCount(), 1);
    EXPECT_EQ(run.Queue().Line(0), kPolish);
    EXPECT_TRUE(run.Checked().IsEmpty());
}

// Results that a page draws by script after loading count: the page is read again when the
// analysis runs, and that reading decides.
TEST(CheckRun, ThePageIsJudgedAsItStandsWhenTheAnalysisRuns)
{
    RunUnderTest r;
    r.Start(kTwo);
    r.run.PaceTick();
    r.browser.Complete(QStringLiteral("Loading..."));
    r.browser.showsNow = FakeBrowser::FoundPage(kPolish);
    r.run.AnalysisTick();
    EXPECT_EQ(r.browser.rereads, 1);
    EXPECT_EQ(r.FindingSentences(), QStringList{kPolish});
}

TEST(CheckRun, APageThatNeedsAPersonStopsAndTheSentenceIsSearchedAgainAtStart)
{
    RunUnderTest r;
    QSignalSpy attention(&r.run, &CheckRun::NeedsAttention);
    r.Start(kTwo);
    r.run.PaceTick();
    PageSnapshot forbidden = FakeBrowser::Page(QStringLiteral("Forbidden. About 3 results"));
    forbidden.httpStatus = 403;
    r.browser.CompletePage(r.browser.LastId(), forbidden);
    r.run.AnalysisTick();
    ASSERT_EQ(attention.count(), 1);
    EXPECT_EQ(attention.at(0).at(0).value<PageKind>(), PageKind::HttpError);
    EXPECT_EQ(attention.at(0).at(1).toInt(), 403);
    EXPECT_FALSE(r.run.IsRunning());
    EXPECT_TRUE(r.run.Findings().isEmpty());
    EXPECT_TRUE(r.run.Checked().IsEmpty());

    r.Start(kTwo);
    r.Check(kNotFound);
    EXPECT_EQ(r.run.Checked().Lines(), QStringList{kPolish});
    EXPECT_EQ(r.browser.urls.last(), SearchAddress(1, EncodePolishLetters(kPolish)));
}

// Trimming the queue again while a search waits: that search's page no longer judges the
// head, which goes out again.
TEST(CheckRun, TrimmingTheQueueAgainDropsTheWaitingSearch)
{
    RunUnderTest r;
    r.Start(kTwo);
    r.run.PaceTick();
    r.run.LastCharacterStep();
    EXPECT_FALSE(r.run.WaitingSearch().has_value());
    r.browser.Complete(kFound);
    r.run.AnalysisTick();
    EXPECT_TRUE(r.run.Checked().IsEmpty());
    EXPECT_TRUE(r.run.Findings().isEmpty());
}

// A result that quotes the site's old challenge line is a result like any other: the page
// that shows the phrase gets its verdict at the first search, and one whose results show
// none of it is a possible match; neither stops the run.
TEST(CheckRun, AResultQuotingTheChallengeLineIsNoChallenge)
{
    RunUnderTest r;
    QSignalSpy challenge(&r.run, &CheckRun::ChallengeSeen);
    QSignalSpy attention(&r.run, &CheckRun::NeedsAttention);
    r.Start(kTwo);
    const auto quoting = [](const QString &snippet) {
        const QString block = QStringLiteral("Captcha help\nTo continue, please type the characters below: ") + snippet;
        PageSnapshot page = FakeBrowser::Page(block);
        page.links = {{QStringLiteral("https://example.org/captcha"), true, QStringLiteral("Captcha help"), block}};
        return page;
    };
    r.run.PaceTick();
    r.browser.CompletePage(r.browser.LastId(), quoting(kPolish));
    r.run.AnalysisTick();
    r.run.PaceTick();
    r.browser.CompletePage(r.browser.LastId(), quoting(QStringLiteral("then press Submit.")));
    r.run.AnalysisTick();
    EXPECT_EQ(challenge.count(), 0);
    EXPECT_EQ(attention.count(), 0);
    EXPECT_EQ(r.browser.SearchCount(), 2);
    EXPECT_EQ(r.FindingSentences(), QStringList{kPolish});
    ASSERT_EQ(r.run.PossibleMatches().size(), 1);
    EXPECT_EQ(r.run.PossibleMatches().first().sentence, kSecond);
    EXPECT_EQ(r.run.Checked().Lines(), (QStringList{kPolish, kSecond}));
}

// A phrase that stands more than once in the queue is searched once; each of its sentences
// gets that search's verdict, in queue order, and the searches saved are counted.
TEST(CheckRun, ARepeatedPhraseIsSearchedOnce)
{
    RunUnderTest r;
    const QString text = QStringList{kPolish, kPolish, kSecond, kPolish, kSecond}.join(QStringLiteral("\r\n"));
    r.Start(text);
    r.Check(kFound);    // the first kPolish
    r.Check(kNotFound); // the next tick settles the second kPolish unsearched, then searches kSecond
    EXPECT_EQ(r.browser.SearchCount(), 2);
    EXPECT_EQ(r.run.Checked().Lines(), (QStringList{kPolish, kPolish, kSecond}));
    r.run.PaceTick(); // both that are left repeat a phrase searched before
    EXPECT_EQ(r.browser.SearchCount(), 2);
    EXPECT_TRUE(r.run.Queue().IsEmpty());
    EXPECT_EQ(r.run.Checked().Lines(), (QStringList{kPolish, kPolish, kSecond, kPolish, kSecond}));
    EXPECT_EQ(r.FindingSentences(), (QStringList{kPolish, kPolish, kPolish}));
    for (const Finding &f : r.run.Findings())
        EXPECT_EQ(f.evidence.address, QStringLiteral("https://example.org/source"));
    EXPECT_EQ(r.run.SearchesSaved(), 3);

    // A check taken up knows the verdicts it holds.
    RunState kept = r.run.State();
    kept.queue = {kSecond, kPolish};
    kept.checked = {kPolish, kSecond, kPolish};
    kept.findings = {r.run.Findings().first(), r.run.Findings().first()};
    kept.queuedCount = 5;
    RunUnderTest again;
    again.run.Restore(kept);
    again.Start(text);
    again.run.PaceTick();
    EXPECT_EQ(again.browser.SearchCount(), 0);
    EXPECT_TRUE(again.run.Queue().IsEmpty());
    EXPECT_EQ(again.run.Findings().size(), 3);
}

} // namespace
