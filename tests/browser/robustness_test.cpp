// Faults during a real-time check: the browser's renderer dies, the search site is slow, never
// answers or closes the connection. The run must go on and every sentence must be judged on
// the page of its own search. The real browser is used against the fake search site on
// loopback, at a quick pace; every search host is sent there, so nothing leaves the machine.
#include "i18n/run_messages.h"
#include "search/check_run.h"
#include "support/loopback_run.h"
#include "support/wait.h"

#include <QLabel>
#include <QPushButton>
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
// Searches of one sentence without an answer before the run stops. More than the program's
// own: the search sent as a renderer dies is lost, and a new renderer's first page on a busy
// machine can take more than a pace, so only a lost verdict, never a slow machine, fails.
constexpr int kTries = 6;

class RobustnessTest : public LoopbackRunTest
{
protected:
    RobustnessTest() { UseQuickClock(kTries); }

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
    // The engine may carry a page held back at the kill over to the new renderer, or lose it
    // and the sentence is searched again: either way it is judged on a page of its own.
    site.AddRule(Rule(kPhrase2, FakePage::Results, c.when == KillAt::RequestServed ? 400 : 0, 1));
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
    EXPECT_EQ(Findings(), QStringList{kPhrase2}) << qPrintable(searches.join(u'\n'));
    EXPECT_TRUE(messages->informed.isEmpty()) << qPrintable(messages->informed.join(u'\n'));

    // The browser is usable again: a renderer of its own shows the last search's page.
    const qint64 now = Page()->renderProcessPid();
    EXPECT_GT(now, 0);
    EXPECT_NE(now, killed);
}

INSTANTIATE_TEST_SUITE_P(Robustness, RendererCrashTest,
                         ::testing::Values(RendererCase{"WhileItsPageIsServed", KillAt::RequestServed},
                                           RendererCase{"AfterItsPageWasRead", KillAt::PageShown}),
                         [](const ::testing::TestParamInfo<RendererCase> &info) {
                             return std::string(info.param.name);
                         });

// What the second sentence's first searches meet, and what the run must then say.
struct StopCase
{
    const char *name;
    FakeSiteRule rule; // for the second phrase, taken its first `times` searches
    i18n::StopReason reason;
    int status;
};

class StopTest : public RobustnessTest, public ::testing::WithParamInterface<StopCase>
{
protected:
    // A page on loopback takes milliseconds; one that never comes is given up on soon.
    StopTest() { timing.pageWaitMs = 4000; }
};

// A page that is neither a results page nor a no-results page, or no answer at all, is no
// verdict: the run stops at that sentence with a message in the site's language, shows the
// browser, offers no certificate, and after Start searches the same sentence again.
TEST_P(StopTest, RunStopsAtTheSentenceAndGoesOnAfterStart)
{
    const StopCase &c = GetParam();
    site.AddRule(Rule(kPhrase1, FakePage::Results));
    site.AddRule(c.rule);
    site.AddRule(Rule(kPhrase2, FakePage::Results));
    site.AddRule(Rule(kPhrase3, FakePage::NoResults));

    window->RichEdit1->setPlainText(kText);
    window->BitBtn4Click();
    ASSERT_TRUE(testing_wait::WaitUntil([&] { return !messages->informed.isEmpty(); }, kRunTimeoutMs))
        << qPrintable(SearchedPhrases().join(u'\n'));
    EXPECT_FALSE(window->Timer3->isActive());
    EXPECT_EQ(messages->informed, QStringList{i18n::RunStopMessage(1, c.reason, c.status)});
    EXPECT_EQ(Findings(), QStringList{kPhrase1});
    EXPECT_EQ(window->Run().Checked().Count(), 1);
    EXPECT_EQ(window->Run().Queue().Line(0), kPhrase2);
    EXPECT_EQ(window->Labellinijki->text(), QStringLiteral("2"));
    EXPECT_EQ(window->WebBrowser1Widget->width(), window->width());
    window->TimercertyfikatTimer();
    EXPECT_FALSE(window->Button9->isEnabled());
    EXPECT_FALSE(SearchedPhrases().contains(Quoted(kPhrase3)));

    // The user has looked at the page; Start goes on with the same sentence.
    window->BitBtn4Click();
    ASSERT_TRUE(WaitForRunToEmptyTheQueue(3, kRunTimeoutMs)) << qPrintable(SearchedPhrases().join(u'\n'));
    window->BitBtn1Click();
    EXPECT_EQ(Findings(), (QStringList{kPhrase1, kPhrase2}));
    EXPECT_EQ(messages->informed.size(), 1);
}

FakeSiteRule Times(FakeSiteRule rule, int times)
{
    rule.times = times;
    return rule;
}

FakeSiteRule WithBody(FakeSiteRule rule, const QByteArray &body)
{
    rule.body = body;
    return rule;
}

FakeSiteRule WithStatus(FakeSiteRule rule, int status)
{
    rule.status = status;
    return rule;
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, StopTest,
    ::testing::Values(
        // The site closes the connection without a word, at every try.
        StopCase{"ConnectionClosed", Rule(kPhrase2, FakePage::Results, 0, kTries, true),
                 i18n::StopReason::NoAnswer, 0},
        // The site never answers: the page still on its way is waited for, up to the page
        // wait, and is no try.
        StopCase{"NeverAnswered", Rule(kPhrase2, FakePage::Results, 120000, 1), i18n::StopReason::TooSlow,
                 0},
        // Today's robot check, sent with the status the site uses for it.
        StopCase{"TodaysRobotCheck", WithStatus(Times(Rule(kPhrase2, FakePage::Captcha), 1), 429),
                 i18n::StopReason::Challenge, 0},
        StopCase{"CookieQuestion", Times(Rule(kPhrase2, FakePage::Consent), 1), i18n::StopReason::Consent, 0},
        // An error status on a page that even holds result words, but no result.
        StopCase{"ErrorStatus", WithStatus(Times(WithBody(Rule(kPhrase2, FakePage::Results),
                                                          "<html><body><p>403. That's an error.</p>"
                                                          "<p>About 3 results</p></body></html>"),
                                                 1),
                                           403),
                 i18n::StopReason::HttpError, 403}),
    [](const ::testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

// No search site at all: the run stops at its first sentence with the message, and the
// certificate is not offered.
TEST_F(RobustnessTest, WithoutAnySiteTheRunStopsAtTheFirstSentence)
{
    site.Close();
    window->RichEdit1->setPlainText(kText);
    window->BitBtn4Click();
    ASSERT_TRUE(testing_wait::WaitUntil([&] { return !messages->informed.isEmpty(); }, kRunTimeoutMs));
    EXPECT_EQ(messages->informed, QStringList{i18n::RunStopMessage(1, i18n::StopReason::NoAnswer)});
    EXPECT_TRUE(window->Run().Checked().IsEmpty());
    EXPECT_EQ(window->Run().Queue().Line(0), kPhrase1);
    EXPECT_EQ(window->Labellinijki->text(), QStringLiteral("3"));
    window->TimercertyfikatTimer();
    EXPECT_FALSE(window->Button9->isEnabled());
}

} // namespace
