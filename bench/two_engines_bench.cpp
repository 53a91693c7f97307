// A check of 300 sentences (a text of 300 lines: the 15-second pace) on Google alone and on
// Google and Bing in turn, with the run's own timers at a pace of milliseconds (a second of
// the run is secondMs long). Stand-in browsers, one for each engine, answer every search at
// once with that engine's no-results page, so the time to the last verdict is the pace
// alone. Measured: that time, and for each engine the smallest gap between two of its
// searches, which must never be less than the pace.
#include "search/browser.h"
#include "search/check_run.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrlQuery>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kSentences = 300;
constexpr int kSecondMs = 2; // the pace of 15 seconds is 30 ms

// An engine's browser: answers each search on the next turn of the event loop, and notes
// when each search came.
class StandInEngine final : public IBrowser
{
public:
    StandInEngine(Engine engine, const QElapsedTimer &clock) : m_engine(engine), m_clock(clock) {}
    quint64 Navigate(const QString &url) override
    {
        times.append(m_clock.nsecsElapsed());
        const quint64 id = ++m_last;
        const QString q = QUrlQuery(QUrl(url)).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        QTimer::singleShot(0, this, [this, id, q, url] {
            PageSnapshot page;
            page.url = QUrl(url);
            page.bodyRead = true;
            page.text = m_engine == Engine::Bing
                            ? QString(QStringLiteral("There are no results for ") + q +
                                      QStringLiteral("\nCheck your spelling or try different keywords"))
                            : QString(QStringLiteral("No results found for ") + q + QLatin1Char('.'));
            emit DocumentComplete(id, page);
        });
        return id;
    }
    QWidget *Widget() override { return &m_widget; }
    bool Reread(quint64) override { return false; }
    bool IsLoading(quint64) const override { return false; }
    // The smallest gap between two searches, in milliseconds; 0 with fewer than two.
    double SmallestGapMs() const
    {
        qint64 smallest = std::numeric_limits<qint64>::max();
        for (qsizetype i = 1; i < times.size(); ++i)
            smallest = std::min(smallest, times[i] - times[i - 1]);
        return times.size() < 2 ? 0 : smallest / 1e6;
    }
    QList<qint64> times;

private:
    Engine m_engine;
    const QElapsedTimer &m_clock;
    QWidget m_widget;
    quint64 m_last = 0;
};

QString Text()
{
    QStringList lines;
    for (int i = 0; i < kSentences; ++i)
        lines.append(
            QStringLiteral("Sentence number %1 of the long text is written here to be searched on the web.")
                .arg(i));
    return lines.join(QStringLiteral("\r\n"));
}

struct Outcome
{
    double ms = 0;
    int checked = 0;
    int google = 0, bing = 0;
    double googleGapMs = 0, bingGapMs = 0;
};

Outcome Check(EngineChoice choice)
{
    QElapsedTimer clock;
    clock.start();
    StandInEngine google(Engine::Google, clock);
    StandInEngine bing(Engine::Bing, clock);
    CheckRun run(&google, RunTiming{kSecondMs, 0, 3});
    run.SetEngineBrowser(Engine::Bing, &bing);
    run.SetSite(1);
    run.SetEngines(choice);
    QEventLoop loop;
    QObject::connect(&run, &CheckRun::Ended, &loop, &QEventLoop::quit);
    QElapsedTimer took;
    took.start();
    run.Start(Text(), kSentences);
    loop.exec();
    Outcome outcome;
    outcome.ms = took.nsecsElapsed() / 1e6;
    outcome.checked = run.Checked().Count();
    outcome.google = int(google.times.size());
    outcome.bing = int(bing.times.size());
    outcome.googleGapMs = google.SmallestGapMs();
    outcome.bingGapMs = bing.SmallestGapMs();
    return outcome;
}

Outcome g_alone, g_both;

void BM_CheckOnGoogleAlone(benchmark::State &state)
{
    for (auto _ : state)
        g_alone = Check(EngineChoice::GoogleAlone);
    state.counters["searches"] = g_alone.google;
}
BENCHMARK(BM_CheckOnGoogleAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CheckOnGoogleAndBing(benchmark::State &state)
{
    for (auto _ : state)
        g_both = Check(EngineChoice::GoogleAndBing);
    state.counters["searches"] = g_both.google + g_both.bing;
}
BENCHMARK(BM_CheckOnGoogleAndBing)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double pace = 15.0 * kSecondMs;
    std::printf("\n%d sentences, the pace %.0f ms (15 s of %d ms)\n", kSentences, pace, kSecondMs);
    std::printf("Google alone:    %.0f ms, %d verdicts, %d searches, smallest gap %.2f ms\n", g_alone.ms,
                g_alone.checked, g_alone.google, g_alone.googleGapMs);
    std::printf("Google and Bing: %.0f ms, %d verdicts, %d + %d searches, smallest gap %.2f ms (Google), "
                "%.2f ms (Bing)\n",
                g_both.ms, g_both.checked, g_both.google, g_both.bing, g_both.googleGapMs, g_both.bingGapMs);
    const double share = 100.0 * g_both.ms / std::max(1.0, g_alone.ms);
    // Google alone is paced by the run's fixed-interval timer, as it always was: a tick after a
    // late one may come a little early. Two engines wait for each engine's own pace.
    const bool paced = g_both.googleGapMs >= pace && g_both.bingGapMs >= pace;
    std::printf("both engines take %.1f %% of Google alone (aim: at most 55 %%): %s\n", share,
                share <= 55.0 ? "met" : "NOT met");
    std::printf("with both engines, neither searched faster than the pace: %s\n", paced ? "met" : "NOT met");
    return share <= 55.0 && paced && g_both.checked == kSentences && g_alone.checked == kSentences ? 0 : 1;
}
