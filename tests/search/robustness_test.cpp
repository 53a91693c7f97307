// Faults during a real-time check: the browser's renderer dies, the search site is slow, never
// answers or closes the connection. The run must go on and every sentence must be judged on
// the page of its own search. The real browser is used, at the 2-second pace, against the fake
// search site on loopback; every search host is sent there, so nothing leaves the machine.
#include "app/korvex_window.h"
#include "support/fake_site.h"
#include "support/fakes.h"
#include "support/loopback_browser.h"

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

// Three lines, so the 2-second pace applies; the phrases are what the preparation keeps.
const QString kText =
    QStringLiteral("Every text is checked sentence by sentence in an internet search engine today.\n"
                   "The second sentence of this short text is never found anywhere on the web at all.\n"
                   "A third sentence closes this text and it is found again on several pages of the web.");
const QString kPhrase1 =
    QStringLiteral("Every text is checked sentence by sentence in an internet search engine ");
const QString kPhrase2 =
    QStringLiteral("The second sentence of this short text is never found anywhere on the ");
const QString kPhrase3 =
    QStringLiteral("A third sentence closes this text and it is found again on several ");

// Generous: a fault may cost the run several paces, and the engine restarts a renderer.
constexpr int kRunTimeoutMs = 60000;

FakeSiteRule Rule(const QString &qContains, FakePage page, int delayMs = 0, int times = -1, bool drop = false)
{
    FakeSiteRule rule;
    rule.qContains = qContains;
    rule.page = page;
    rule.delayMs = delayMs;
    rule.times = times;
    rule.dropConnection = drop;
    return rule;
}

QString Quoted(const QString &phrase)
{
    return u'"' + phrase + u'"';
}

class RobustnessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.Listen());
        browser = new LoopbackBrowser(site.Origin());
        messages = std::make_shared<FakeMessages>();
        KorvexServices services;
        services.browser = browser;
        services.messages = messages;
        services.desktop = std::make_shared<FakeDesktop>();
        services.fileChooser = std::make_shared<FakeChooser>();
        QSignalSpy homePage(browser, &IBrowser::DocumentComplete);
        window = std::make_unique<TKorvex1>(services);
        window->show();
        ASSERT_EQ(window->SiteIndex(), 1);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return homePage.count() > 0 && !window->Timer4->isActive(); }, 60000))
            << "the home page never completed";
    }

    void TearDown() override
    {
        if (!browser)
            return;
        EXPECT_TRUE(browser->Blocked().isEmpty()) << qPrintable(browser->Blocked().join(u'\n'));
        for (const FakeRequest &r : site.Requests())
            EXPECT_EQ(r.host, QStringLiteral("127.0.0.1:%1").arg(site.Port())) << qPrintable(r.target);
    }

    QWebEnginePage *Page() const { return static_cast<QWebEngineView *>(browser->Widget())->page(); }

    QStringList SearchedPhrases() const
    {
        QStringList out;
        for (const FakeRequest &r : site.Searches())
            out.append(r.q);
        return out;
    }

    QStringList Findings() const
    {
        QStringList out;
        for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i)
            out.append(window->ListView1->topLevelItem(i)->text(0));
        return out;
    }

    // Starts the check and waits until every sentence has been taken off the queue.
    bool RunToTheEnd()
    {
        window->RichEdit1->setPlainText(kText);
        window->BitBtn4Click();
        const bool done = QTest::qWaitFor(
            [&] {
                return window->memoplagiat.IsEmpty() && window->Memoplagiat2.Count() == 3 &&
                       window->Labellinijki->text() == QLatin1String("0");
            },
            kRunTimeoutMs);
        window->BitBtn1Click();
        return done;
    }

    FakeSite site;
    LoopbackBrowser *browser = nullptr; // owned by the window
    std::shared_ptr<FakeMessages> messages;
    std::unique_ptr<TKorvex1> window;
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
        QObject::connect(browser, &IBrowser::DocumentComplete, [&](quint64, bool, const QString &text) {
            if (text.contains(kPhrase2.trimmed()))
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
    EXPECT_EQ(window->Memoplagiat2.Count(), 3);
    EXPECT_TRUE(messages->informed.isEmpty()) << qPrintable(messages->informed.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, SiteFaultTest,
    ::testing::Values(
        // Its own page says "no results" and comes after two more ticks have passed.
        SiteFaultCase{"SlowerThanTwoPaces",
                      {Rule(kPhrase2, FakePage::NoResults, 5000, 1), Rule(kPhrase2, FakePage::NoResults)},
                      FakePage::Results,
                      {kPhrase1, kPhrase3},
                      2},
        // The first search is never answered within the run; a repeated one is.
        SiteFaultCase{"NoAnswerUntilSearchedAgain",
                      {Rule(kPhrase2, FakePage::Results, 120000, 1), Rule(kPhrase2, FakePage::Results)},
                      FakePage::NoResults,
                      {kPhrase2},
                      2},
        // The site closes the connection without a word: the browser's error page is what
        // answered this search, and it finds nothing.
        SiteFaultCase{"ConnectionClosed",
                      {Rule(kPhrase2, FakePage::Results, 0, -1, true)},
                      FakePage::Results,
                      {kPhrase1, kPhrase3},
                      1},
        // The site never answers this sentence: after three searches it is given up as
        // checked and not found, and the run goes on.
        SiteFaultCase{"NeverAnswered",
                      {Rule(kPhrase2, FakePage::Results, 120000)},
                      FakePage::Results,
                      {kPhrase1, kPhrase3},
                      3},
        // Every search of it ends with the connection closed after a while.
        SiteFaultCase{"ClosedLateEveryTime",
                      {Rule(kPhrase2, FakePage::Results, 1500, -1, true)},
                      FakePage::Results,
                      {kPhrase1, kPhrase3},
                      1}),
    [](const ::testing::TestParamInfo<SiteFaultCase> &info) { return std::string(info.param.name); });

} // namespace
