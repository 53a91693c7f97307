// Faults during a real-time check: the browser's renderer dies, the search site is slow, never
// answers or closes the connection. The run must go on and every sentence must be judged on
// the page of its own search. The real browser is used, at the real pace, against the fake
// search site on loopback; every search host is sent there, so nothing leaves the machine.
#include "support/loopback_run.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

const QString &kText = kRunText;
const QString &kPhrase1 = kRunPhrase1;
const QString &kPhrase2 = kRunPhrase2;
const QString &kPhrase3 = kRunPhrase3;

// Generous: a fault may cost the run several paces, and the engine restarts a renderer.
constexpr int kRunTimeoutMs = 60000;

class RobustnessTest : public LoopbackRunTest
{
protected:
    QWebEnginePage *Page() const { return static_cast<QWebEngineView *>(browser->Widget())->page(); }

    // Starts the check and waits until every sentence has been taken off the queue.
    bool RunToTheEnd()
    {
        window->RichEdit1->setPlainText(kText);
        window->BitBtn4Click();
        const bool done = WaitForRunToEmptyTheQueue(3, kRunTimeoutMs);
        window->BitBtn1Click();
        return done;
    }
};

// When, during the second sentence's search, the renderer is killed.
enum class KillAt {
    RequestServed, // its request has reached the site and the answer is still held back
    PageShown,     // its page has been read, before the analysis step judged it
};

struct RendererCase
{
    const char *name;
    KillAt when;
    bool searchedAgain; // the lost search must be repeated at a later tick
};

class RendererCrashTest : public RobustnessTest, public ::testing::WithParamInterface<RendererCase>
{
};

TEST_P(RendererCrashTest, BrowserComesBackAndEverySentenceIsJudgedOnItsOwnPage)
{
    const RendererCase &c = GetParam();
    // Only the middle sentence is found, so a lost page (judged as "not found") and a
    // neighbour judged on the middle sentence's page both change the findings.
    site.AddRule(Rule(kPhrase1, FakePage::NoResults));
    site.AddRule(Rule(kPhrase2, FakePage::Results, c.when == KillAt::RequestServed ? 1500 : 0, 1));
    site.AddRule(Rule(kPhrase2, FakePage::Results));
    site.AddRule(Rule(kPhrase3, FakePage::NoResults));

    qint64 killed = 0;
    const auto kill = [&] {
        if (killed)
            return;
        killed = Page()->renderProcessPid();
        ASSERT_GT(killed, 0);
        ASSERT_NE(killed, qint64(getpid()));
        ASSERT_EQ(::kill(pid_t(killed), SIGKILL), 0);
    };
    if (c.when == KillAt::RequestServed) {
        QObject::connect(&site, &FakeSite::RequestReceived, [&](const FakeRequest &r) {
            if (r.q == Quoted(kPhrase2))
                kill();
        });
    } else {
        QObject::connect(browser, &IBrowser::DocumentComplete, [&](quint64, const PageSnapshot &page) {
            if (page.text.contains(kPhrase2.trimmed()))
                kill();
        });
    }
    QSignalSpy terminated(Page(), &QWebEnginePage::renderProcessTerminated);

    ASSERT_TRUE(RunToTheEnd()) << qPrintable(SearchedPhrases().join(u'\n'));
    ASSERT_NE(killed, 0) << "the renderer was never killed";
    EXPECT_EQ(terminated.count(), 1);

    const QStringList searches = SearchedPhrases();
    EXPECT_EQ(searches.first(), Quoted(kPhrase1));
    EXPECT_EQ(searches.last(), Quoted(kPhrase3)) << qPrintable(searches.join(u'\n'));
    if (c.searchedAgain) {
        EXPECT_GE(searches.count(Quoted(kPhrase2)), 2) << qPrintable(searches.join(u'\n'));
    }
    EXPECT_EQ(Findings(), QStringList{kPhrase2}) << qPrintable(searches.join(u'\n'));
    EXPECT_TRUE(messages->informed.isEmpty()) << qPrintable(messages->informed.join(u'\n'));

    // The browser is usable again: a renderer of its own shows the last search's page.
    const qint64 now = Page()->renderProcessPid();
    EXPECT_GT(now, 0);
    EXPECT_NE(now, killed);
}

INSTANTIATE_TEST_SUITE_P(Robustness, RendererCrashTest,
                         ::testing::Values(RendererCase{"WhileItsPageIsServed", KillAt::RequestServed, true},
                                           RendererCase{"AfterItsPageWasRead", KillAt::PageShown, false}),
                         [](const ::testing::TestParamInfo<RendererCase> &info) {
                             return std::string(info.param.name);
                         });

struct SiteFaultCase
{
    const char *name;
    std::vector<FakeSiteRule> secondPhrase; // tried in order for the second sentence's searches
    FakePage neighbours;                    // the first and third sentences' pages
    QStringList findings;
    int minSecondSearches;
};

class SiteFaultTest : public RobustnessTest, public ::testing::WithParamInterface<SiteFaultCase>
{
};

// The run goes on through the fault, and no sentence is judged on a page that answered
// another sentence: the neighbours' pages differ from the middle sentence's, so a page
// taken for the wrong sentence shows in the findings.
TEST_P(SiteFaultTest, RunGoesOnAndEverySentenceIsJudgedOnItsOwnPage)
{
    const SiteFaultCase &c = GetParam();
    site.AddRule(Rule(kPhrase1, c.neighbours));
    for (const FakeSiteRule &rule : c.secondPhrase)
        site.AddRule(rule);
    site.AddRule(Rule(kPhrase3, c.neighbours));

    ASSERT_TRUE(RunToTheEnd()) << qPrintable(SearchedPhrases().join(u'\n'));

    const QStringList searches = SearchedPhrases();
    EXPECT_EQ(searches.first(), Quoted(kPhrase1));
    EXPECT_EQ(searches.last(), Quoted(kPhrase3)) << qPrintable(searches.join(u'\n'));
    EXPECT_EQ(searches.count(Quoted(kPhrase1)), 1) << qPrintable(searches.join(u'\n'));
    EXPECT_GE(searches.count(Quoted(kPhrase2)), c.minSecondSearches) << qPrintable(searches.join(u'\n'));
    EXPECT_EQ(Findings(), c.findings) << qPrintable(searches.join(u'\n'));
    EXPECT_EQ(window->Run().Checked().Count(), 3);
    EXPECT_TRUE(messages->informed.isEmpty()) << qPrintable(messages->informed.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, SiteFaultTest,
    ::testing::Values(
        // The site closes the connection without a word: the browser's error page is what
        // answered this search, and it finds nothing.
        SiteFaultCase{"ConnectionClosed",
                      {Rule(kPhrase2, FakePage::Results, 0, -1, true)},
                      FakePage::Results,
                      {kPhrase1, kPhrase3},
                      1},
        // The site never answers this sentence: after its tries it is given up as checked
        // and not found, and the run goes on.
        SiteFaultCase{"NeverAnswered",
                      {Rule(kPhrase2, FakePage::Results, 120000)},
                      FakePage::Results,
                      {kPhrase1, kPhrase3},
                      10}),
    [](const ::testing::TestParamInfo<SiteFaultCase> &info) { return std::string(info.param.name); });

} // namespace
