// Check runs in real time: the main window with the real browser, at the 2-second pace,
// against the fake search site on loopback. The browser sends every search host to the
// fake site, so nothing leaves the machine.
#include "support/loopback_run.h"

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

const QString &kText = kRunText;
const QString &kPhrase1 = kRunPhrase1;
const QString &kPhrase2 = kRunPhrase2;
const QString &kPhrase3 = kRunPhrase3;

constexpr int kRunTimeoutMs = 40000;

class RealtimeRunTest : public LoopbackRunTest
{
protected:
    RealtimeRunTest() { timing = RunTiming{}; }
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
    int delayMs;           // on the real clock, for the first request of the second phrase only
    int minSecondSearches; // how often the second phrase must at least be searched
};

// On the fixture's quicker clock.
class SlowPageTest : public LoopbackRunTest, public ::testing::WithParamInterface<SlowPageCase>
{
protected:
    bool WaitForRunToEmptyTheQueue(int checked)
    {
        return LoopbackRunTest::WaitForRunToEmptyTheQueue(checked, kRunTimeoutMs);
    }
};

// A result page that comes late is still the verdict on its own sentence, never on the
// sentence searched after it, and a sentence is not passed over because its page was slow.
TEST_P(SlowPageTest, ClassifiedForItsOwnSentence)
{
    const SlowPageCase &c = GetParam();
    site.AddRule(Rule(kPhrase1, FakePage::Results));
    FakeSiteRule slowMiss = Rule(kPhrase2, FakePage::NoResults);
    slowMiss.delayMs = Scaled(c.delayMs);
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
    EXPECT_EQ(window->Run().Checked().Count(), 3);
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
