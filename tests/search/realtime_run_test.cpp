// Check runs in real time: the main window with the real browser, at the 2-second pace,
// against the fake search site on loopback. The browser sends every search host to the
// fake site, so nothing leaves the machine.
#include "app/korvex_window.h"
#include "support/fake_site.h"
#include "support/fakes.h"
#include "support/loopback_browser.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Three lines, so the short-text pace of 2 seconds applies. Each line is longer than the
// 72-character cut; the phrases below are what the preparation leaves of them.
const QString kText =
    QStringLiteral("Every text is checked sentence by sentence in an internet search engine today.\n"
                   "The second sentence of this short text is never found anywhere on the web at all.\n"
                   "A third sentence closes this text and it is found again on several pages of the web.");
// The cut ends on a blank: nothing more is removed.
const QString kPhrase1 =
    QStringLiteral("Every text is checked sentence by sentence in an internet search engine ");
// The cut ends inside "web": the cut word goes.
const QString kPhrase2 =
    QStringLiteral("The second sentence of this short text is never found anywhere on the ");
const QString kPhrase3 =
    QStringLiteral("A third sentence closes this text and it is found again on several ");

constexpr int kRunTimeoutMs = 40000;

FakeSiteRule Rule(const QString &qContains, FakePage page)
{
    FakeSiteRule rule;
    rule.qContains = qContains;
    rule.page = page;
    return rule;
}

QString Quoted(const QString &phrase)
{
    return u'"' + phrase + u'"';
}

class RealtimeRunTest : public ::testing::Test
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
        homePage.emplace(browser, &IBrowser::DocumentComplete);
        window = std::make_unique<TKorvex1>(services);
        window->show(); // the English edition picks the international site on first show
        ASSERT_EQ(window->SiteIndex(), 1);
        // A user presses Start once the home page is there and the start-up guard, which
        // stops the pacing timer once, has passed. The engine's first start can take seconds.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return homePage->count() > 0 && !window->Timer4->isActive(); }, 60000))
            << "the home page never completed";
    }

    void TearDown() override
    {
        if (!browser)
            return;
        // Whatever the run did, no request went anywhere but the fake site.
        EXPECT_TRUE(browser->Blocked().isEmpty()) << qPrintable(browser->Blocked().join(u'\n'));
        static const QRegularExpression searchHost(
            QStringLiteral("^http://www\\.google\\.(pl|com|de|it|co\\.uk|fr|es)/"));
        for (const QString &url : browser->asked)
            EXPECT_TRUE(searchHost.match(url).hasMatch()) << qPrintable(url);
        for (const FakeRequest &r : site.Requests())
            EXPECT_EQ(r.host, QStringLiteral("127.0.0.1:%1").arg(site.Port())) << qPrintable(r.target);
    }

    QStringList SearchedPhrases() const
    {
        QStringList out;
        for (const FakeRequest &r : site.Searches()) {
            EXPECT_EQ(r.hl, QStringLiteral("en")) << qPrintable(r.target);
            out.append(r.q);
        }
        return out;
    }

    QStringList Findings() const
    {
        QStringList out;
        for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i)
            out.append(window->ListView1->topLevelItem(i)->text(0));
        return out;
    }

    bool WaitForRunToEmptyTheQueue(int checked)
    {
        return QTest::qWaitFor(
            [&] {
                return window->memoplagiat.IsEmpty() && window->Memoplagiat2.Count() == checked &&
                       window->Labellinijki->text() == QLatin1String("0");
            },
            kRunTimeoutMs);
    }

    FakeSite site;
    LoopbackBrowser *browser = nullptr; // owned by the window
    std::optional<QSignalSpy> homePage;
    std::shared_ptr<FakeMessages> messages;
    std::unique_ptr<TKorvex1> window;
};

TEST_F(RealtimeRunTest, ShortTextSendsOneSearchPerPaceInQueueOrder)
{
    site.AddRule(Rule(QString(), FakePage::Results));

    // At each pacing tick, how many searches the site has had: the previous tick's search
    // has arrived, this tick's not yet. The first search goes out one pace after Start.
    QList<qsizetype> searchesAtTick;
    QObject::connect(window->Timer3, &QTimer::timeout,
                     [&] { searchesAtTick.append(site.Searches().size()); });

    window->RichEdit1->setPlainText(kText);
    window->BitBtn4Click();
    EXPECT_EQ(window->Timer3->interval(), 2000);
    EXPECT_TRUE(site.Searches().isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return searchesAtTick.size() >= 4; }, kRunTimeoutMs));
    ASSERT_TRUE(WaitForRunToEmptyTheQueue(3));
    EXPECT_EQ(searchesAtTick.mid(0, 4), (QList<qsizetype>{0, 1, 2, 3}))
        << "the tick after the last sentence must send nothing";
    EXPECT_EQ(SearchedPhrases(), (QStringList{Quoted(kPhrase1), Quoted(kPhrase2), Quoted(kPhrase3)}));
}

// Consecutive searches of the same phrase as one: a head whose page has not been read when
// the next tick comes is searched again, which is right, and a busy machine decides how often.
QStringList Collapsed(const QStringList &searches)
{
    QStringList out;
    for (const QString &q : searches)
        if (out.isEmpty() || out.last() != q)
            out.append(q);
    return out;
}

struct SlowPageCase
{
    const char *name;
    int delayMs;           // for the first request of the second phrase only
    int minSecondSearches; // how often the second phrase must at least be searched
};

class SlowPageTest : public RealtimeRunTest, public ::testing::WithParamInterface<SlowPageCase>
{
};

// A result page that comes late is still the verdict on its own sentence, never on the
// sentence searched after it, and a sentence is not passed over because its page was slow.
TEST_P(SlowPageTest, ClassifiedForItsOwnSentence)
{
    const SlowPageCase &c = GetParam();
    site.AddRule(Rule(kPhrase1, FakePage::Results));
    FakeSiteRule slowMiss = Rule(kPhrase2, FakePage::NoResults);
    slowMiss.delayMs = c.delayMs;
    slowMiss.times = 1;
    site.AddRule(slowMiss);
    site.AddRule(Rule(kPhrase2, FakePage::NoResults));
    site.AddRule(Rule(kPhrase3, FakePage::Results));

    window->RichEdit1->setPlainText(kText);
    window->BitBtn4Click();
    ASSERT_TRUE(WaitForRunToEmptyTheQueue(3));
    window->BitBtn1Click();

    const QStringList searches = SearchedPhrases();
    EXPECT_EQ(Collapsed(searches), (QStringList{Quoted(kPhrase1), Quoted(kPhrase2), Quoted(kPhrase3)}))
        << qPrintable(searches.join(u'\n'));
    EXPECT_GE(searches.count(Quoted(kPhrase2)), c.minSecondSearches) << qPrintable(searches.join(u'\n'));
    // The second sentence's own page says "no results"; the page before it said "results"
    // and must not be taken for it.
    EXPECT_EQ(Findings(), (QStringList{kPhrase1, kPhrase3}));
    EXPECT_EQ(window->Memoplagiat2.Count(), 3);
    EXPECT_TRUE(messages->informed.isEmpty()) << qPrintable(messages->informed.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(RealtimeRun, SlowPageTest,
                         ::testing::Values(
                             // Later than the analysis step, before the next tick.
                             SlowPageCase{"AfterTheAnalysisStep", 1400, 1},
                             // Later than the next tick: the head has not moved, so that tick
                             // searches it again.
                             SlowPageCase{"AfterTheNextTick", 3000, 2}),
                         [](const ::testing::TestParamInfo<SlowPageCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
