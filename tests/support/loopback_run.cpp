#include "support/loopback_run.h"

#include "search/check_run.h"
#include "support/wait.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

const QString kRunText =
    QStringLiteral("Every text is checked sentence by sentence in an internet search engine today.\n"
                   "The second sentence of this short text is never found anywhere on the web at all.\n"
                   "A third sentence closes this text and it is found again on several pages of the web.");
const QString kRunPhrase1 =
    QStringLiteral("Every text is checked sentence by sentence in an internet search engine ");
const QString kRunPhrase2 =
    QStringLiteral("The second sentence of this short text is never found anywhere on the ");
const QString kRunPhrase3 =
    QStringLiteral("A third sentence closes this text and it is found again on several ");

FakeSiteRule Rule(const QString &qContains, FakePage page, int delayMs, int times, bool drop)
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

void LoopbackRunTest::UseQuickClock(int tries)
{
    timing.secondMs = 250;
    timing.analysisDelayMs = 100;
    timing.maxTries = tries;
}

void LoopbackRunTest::SetUp()
{
    ASSERT_TRUE(site.Listen());
    browser = new LoopbackBrowser(site.Origin());
    messages = std::make_shared<FakeMessages>();
    KorvexServices services;
    services.browser = browser;
    services.messages = messages;
    services.desktop = std::make_shared<FakeDesktop>();
    services.fileChooser = std::make_shared<FakeChooser>();
    saveChooser = std::make_shared<FakeSaveChooser>();
    services.saveChooser = saveChooser;
    services.converter = std::make_shared<NoConverter>();
    services.timing = timing;
    QSignalSpy homePage(browser, &IBrowser::DocumentComplete);
    window = std::make_unique<TKorvex1>(services);
    window->show(); // the English edition picks the international site on first show
    ASSERT_EQ(window->SiteIndex(), 1);
    // A user presses Start once the home page is there and the start-up guard, which
    // stops the pacing timer once, has passed. The engine's first start can take seconds.
    ASSERT_TRUE(
        testing_wait::WaitUntil([&] { return homePage.count() > 0 && !window->Timer4->isActive(); }, 60000))
        << "the home page never completed";
}

void LoopbackRunTest::TearDown()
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

QStringList LoopbackRunTest::SearchedPhrases() const
{
    QStringList out;
    for (const FakeRequest &r : site.Searches()) {
        EXPECT_EQ(r.hl, QStringLiteral("en")) << qPrintable(r.target);
        out.append(r.q);
    }
    return out;
}

QStringList LoopbackRunTest::Findings() const
{
    QStringList out;
    for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i)
        out.append(window->ListView1->topLevelItem(i)->text(0));
    return out;
}

bool LoopbackRunTest::WaitForRunToEmptyTheQueue(int checked, int timeoutMs)
{
    return testing_wait::WaitUntil(
        [&] {
            return window->Run().Queue().IsEmpty() && window->Run().Checked().Count() == checked &&
                   window->Labellinijki->text() == QLatin1String("0");
        },
        timeoutMs);
}
