// Check runs with the main window and the real browser against the fake search site on
// loopback: one at the real 2-second pace, the others at a quick one. The browser sends every
// search host to the fake site, so nothing leaves the machine.
#include "support/loopback_run.h"
#include "support/wait.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString &kText = kRunText;
const QString &kPhrase1 = kRunPhrase1;
const QString &kPhrase2 = kRunPhrase2;
const QString &kPhrase3 = kRunPhrase3;

constexpr int kRunTimeoutMs = 40000;

class RealtimeRunTest : public LoopbackRunTest
{
protected:
    bool WaitForRunToEmptyTheQueue(int checked)
    {
        return LoopbackRunTest::WaitForRunToEmptyTheQueue(checked, kRunTimeoutMs);
    }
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

    ASSERT_TRUE(WaitForRunToEmptyTheQueue(3));
    // The last verdict ends the run: no tick comes after the third search's.
    EXPECT_EQ(searchesAtTick, (QList<qsizetype>{0, 1, 2}));
    EXPECT_FALSE(window->Timer3->isActive());
    EXPECT_EQ(SearchedPhrases(), (QStringList{Quoted(kPhrase1), Quoted(kPhrase2), Quoted(kPhrase3)}));
}

// The runs below test verdicts, not the pace: they run at a quick one.
class QuickRunTest : public RealtimeRunTest
{
protected:
    QuickRunTest() { UseQuickClock(10); }
};

// A found sentence's sources are the result titles of its own page, as the engine shows
// them, and the report saved from the findings table lists them.
TEST_F(QuickRunTest, FindingsListTheResultTitlesOfTheirPages)
{
    site.AddRule(Rule(kPhrase2, FakePage::NoResults));
    site.AddRule(Rule(QString(), FakePage::Results));

    window->RichEdit1->setPlainText(kText);
    window->BitBtn4Click();
    ASSERT_TRUE(WaitForRunToEmptyTheQueue(3));
    window->BitBtn1Click();
    ASSERT_EQ(Findings(), (QStringList{kPhrase1, kPhrase3}));
    for (const Finding &finding : window->Run().Findings()) {
        SCOPED_TRACE(finding.sentence.toStdString());
        ASSERT_EQ(finding.sources.size(), 2);
        EXPECT_EQ(finding.sources[0].title, QStringLiteral("Example article"));
        EXPECT_EQ(finding.sources[0].address, QStringLiteral("http://example.org/a"));
        EXPECT_EQ(finding.sources[1].title, QStringLiteral("Another page"));
        EXPECT_EQ(finding.sources[1].address, QStringLiteral("http://example.net/b"));
    }
    // The evidence: the first result, whose snippet shows the phrase.
    for (const Finding &finding : window->Run().Findings()) {
        EXPECT_EQ(finding.evidence.address, QStringLiteral("http://example.org/a"));
        EXPECT_EQ(finding.evidence.title, QStringLiteral("Example article"));
        EXPECT_TRUE(finding.evidence.snippet.contains(finding.sentence.trimmed())) << qPrintable(finding.evidence.snippet);
    }
    const QString tip = window->ListView1->topLevelItem(1)->toolTip(0);
    EXPECT_TRUE(tip.contains(QStringLiteral("<b>Example article</b>"))) << qPrintable(tip);
    EXPECT_TRUE(tip.contains(QStringLiteral("http://example.org/a"))) << qPrintable(tip);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    saveChooser->next = dir.filePath(QStringLiteral("report.html"));
    window->SaveReport1->trigger();
    QFile file(saveChooser->next);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(messages->errors.join(u'\n'));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_EQ(html.count(QStringLiteral("<a href=\"http://example.org/a\"")), 4); // evidence and first source
    EXPECT_EQ(html.count(QStringLiteral("<a href=\"http://example.net/b\"")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("<mark>") + kPhrase3.trimmed()));
}

// A result page of megabytes (a real one with its scripts and styles runs to a few hundred
// kilobytes; some reach several megabytes) is read and judged like a small one at the real
// 2-second pace: the ticks that come while it loads or is read wait for it, none of them is
// a try, and no box holds the run up.
TEST_F(RealtimeRunTest, AResultPageOfMegabytesIsJudgedLikeASmallOne)
{
    QByteArray page = "<html><body><p>About 3 results (0.21 seconds)</p>"
                      "<div class=\"g\"><h3><a href=\"http://example.org/big\">A big page</a></h3><span>... " +
                      kPhrase2.trimmed().toUtf8() + " ...</span></div>";
    const QByteArray filler = "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod.</p>\n";
    while (page.size() < 5'000'000)
        page += filler;
    page += "</body></html>";
    // The middle sentence's page: the sentence after it must still be searched and judged.
    FakeSiteRule large = Rule(kPhrase2, FakePage::Results);
    large.body = page;
    site.AddRule(large);
    site.AddRule(Rule(QString(), FakePage::NoResults));

    window->RichEdit1->setPlainText(kText);
    window->BitBtn4Click();
    // Such pages take seconds each on a busy machine.
    ASSERT_TRUE(LoopbackRunTest::WaitForRunToEmptyTheQueue(3, 150000))
        << qPrintable(messages->informed.join(u'\n')) << " searched: "
                                              << qPrintable(SearchedPhrases().join(u'\n'));
    window->BitBtn1Click();
    EXPECT_EQ(Findings(), QStringList{kPhrase2});
    EXPECT_TRUE(messages->informed.isEmpty()) << qPrintable(messages->informed.join(u'\n'));
    EXPECT_EQ(SearchedPhrases(), (QStringList{Quoted(kPhrase1), Quoted(kPhrase2), Quoted(kPhrase3)}));
    EXPECT_TRUE(messages->errors.isEmpty()) << qPrintable(messages->errors.join(u'\n'));
}

// Results that the page's script draws 300 ms after its load event are on the page when the
// analysis looks at it, and they decide.
class LateResultsTest : public RealtimeRunTest
{
protected:
    LateResultsTest()
    {
        timing.secondMs = 500;
        timing.analysisDelayMs = 800;
        timing.maxTries = 10;
    }
};

TEST_F(LateResultsTest, ResultsDrawnAfterLoadingAreFoundAtTheAnalysis)
{
    FakeSiteRule late = Rule(kPhrase2, FakePage::Results);
    late.body = "<html><body><p>About 1 result</p><div id=\"search\"></div><script>"
                "window.addEventListener('load', function () { setTimeout(function () {"
                "document.getElementById('search').innerHTML = '<div class=\"g\"><h3><a "
                "href=\"http://example.org/late\">Drawn late</a></h3><span>" +
                kPhrase2.trimmed().toUtf8() + "</span></div>'; }, 300); });</script></body></html>";
    site.AddRule(late);
    site.AddRule(Rule(QString(), FakePage::NoResults));

    window->RichEdit1->setPlainText(kText);
    window->BitBtn4Click();
    ASSERT_TRUE(WaitForRunToEmptyTheQueue(3)) << qPrintable(messages->informed.join(u'\n'));
    window->BitBtn1Click();
    EXPECT_TRUE(messages->informed.isEmpty()) << qPrintable(messages->informed.join(u'\n'));
    ASSERT_EQ(Findings(), QStringList{kPhrase2});
    EXPECT_EQ(window->Run().Findings().first().evidence.address, QStringLiteral("http://example.org/late"));
}

// A window closed while a page is being read: the engine answers the read as the page goes,
// when the window's parts are already gone. Nothing may hear of it: no crash, no message box.
TEST_F(QuickRunTest, ClosingTheWindowWhileAPageIsReadIsQuiet)
{
    QList<quint64> completed;
    QObject::connect(browser, &IBrowser::DocumentComplete,
                     [&](quint64 id, const PageSnapshot &) { completed.append(id); });
    const quint64 id = browser->Navigate(QStringLiteral("http://www.google.com/search?hl=en&q=%22x%22"));
    ASSERT_TRUE(testing_wait::WaitUntil([&] { return completed.contains(id); }, 20000));
    ASSERT_TRUE(browser->Reread(id)); // its answer is on its way
    window.reset();
    browser = nullptr; // gone with the window
    EXPECT_TRUE(messages->errors.isEmpty()) << qPrintable(messages->errors.join(u'\n'));
}

// Pages of a real page's make-up (inline styles and scripts that build and measure parts of
// the page, pictures inline and from the site) are judged like the plain ones: what the
// scripts add is neither shown nor a result title.
TEST_F(QuickRunTest, HeavyPagesAreJudgedLikePlainOnes)
{
    const auto heavy = [](FakeSiteRule rule) {
        rule.heavy = true;
        return rule;
    };
    site.AddRule(heavy(Rule(kPhrase2, FakePage::NoResults)));
    site.AddRule(heavy(Rule(QString(), FakePage::Results)));

    window->RichEdit1->setPlainText(kText);
    window->BitBtn4Click();
    ASSERT_TRUE(WaitForRunToEmptyTheQueue(3));
    window->BitBtn1Click();
    EXPECT_EQ(Findings(), (QStringList{kPhrase1, kPhrase3}));
    EXPECT_TRUE(messages->errors.isEmpty()) << qPrintable(messages->errors.join(u'\n'));
    const auto pictures = std::count_if(site.Requests().begin(), site.Requests().end(), [](const FakeRequest &r) {
        return r.path == QLatin1String(FakeSite::kThumbnailPath);
    });
    EXPECT_GE(pictures, 12) << "the pictures of a heavy page come from the site itself";
}

} // namespace
