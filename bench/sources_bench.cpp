// Searches a check sends, and the time to its last verdict at the real pace, with the pages
// of findings read as sources beside a check that searches every sentence (the program as
// it was). The text: 200 sentences, of which 40 % are copied word for word from three source
// pages, 20 % are copies with light edits (a word replaced, two words swapped, a clause
// dropped, a word added) and 40 % are the writer's own, in a fixed shuffled order. The
// stand-in search site answers each exact phrase as the real one would: a result that shows
// the phrase and links to its source page for a copied sentence, the no-results page for the
// rest (an edited copy's exact phrase stands on no page). Pages are answered at once; the
// time at the real pace is the 15-second pace (200 lines) times the searches sent.
#include "search/browser.h"
#include "search/check_run.h"
#include "sources/source_reader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QUrlQuery>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

namespace {

const char *const kWords[] = {
    "the",      "of",      "and",      "to",         "in",       "is",        "was",      "that",
    "for",      "with",    "as",       "on",         "by",       "at",        "from",     "this",
    "house",    "river",   "book",     "people",     "morning",  "evening",   "sentence", "text",
    "search",   "engine",  "source",   "light",      "meadow",   "dense",     "trace",    "yellow",
    "worked",   "wrote",   "showed",   "understood", "would",    "said",      "school",   "university",
    "history",  "war",     "peace",    "family",     "child",    "garden",    "window",   "wall",
    "spring",   "autumn",  "always",   "never",      "often",    "rarely",    "very",     "quickly",
    "London",   "Paris",   "Vienna",   "harbour",    "merchant", "letters",   "archive",  "century",
    "painter",  "village", "bridge",   "council",    "printed",  "travelled", "measured", "silent",
    "northern", "ancient", "careful",  "students",   "teacher",  "chapter",   "evidence", "method",
    "theory",   "results", "question", "answer",     "market",   "country",   "mountain", "forest",
    "winter",   "summer",  "journey",  "museum",     "library",  "doctor",    "machine",  "railway",
    "station",  "harvest", "weather",
};
constexpr int kWordCount = int(std::size(kWords));

QString MakeSentence(std::mt19937 &random)
{
    std::uniform_int_distribution<int> length(12, 17), word(0, kWordCount - 1);
    QStringList words;
    const int n = length(random);
    for (int i = 0; i < n; ++i)
        words.append(QString::fromLatin1(kWords[word(random)]));
    words[0][0] = words[0][0].toUpper();
    return words.join(QLatin1Char(' ')) + QLatin1Char('.');
}

// A light edit near the start, where the searched phrase is: each kind in turn.
QString Edit(const QString &sentence, int kind, std::mt19937 &random)
{
    QStringList words = sentence.chopped(1).split(QLatin1Char(' '));
    std::uniform_int_distribution<int> word(0, kWordCount - 1);
    switch (kind % 4) {
    case 0: // a word replaced
        words[4] = QString::fromLatin1(kWords[word(random)]) + QStringLiteral("s");
        break;
    case 1: // two words swapped: two that differ, or the sentence would stay a copy
        std::swap(words[3], words[words[3] == words[4] ? 5 : 4]);
        break;
    case 2: // a clause dropped
        words.remove(4, 3);
        break;
    default: // a word added
        words.insert(3, QStringLiteral("certainly"));
        break;
    }
    return words.join(QLatin1Char(' ')) + QLatin1Char('.');
}

struct Text
{
    QStringList sources[3];            // each page's sentences
    QStringList lines;                 // the checked text, a sentence a line
    std::map<QString, int> copiedFrom; // a copied line, the page it came from
    QStringList copied, edited, own;
};

Text MakeText()
{
    std::mt19937 random(2026);
    Text t;
    for (QStringList &page : t.sources)
        for (int i = 0; i < 60; ++i)
            page.append(MakeSentence(random));
    for (int i = 0; i < 80; ++i) { // copied word for word: 27, 27 and 26 of the pages
        const int page = i % 3;
        t.copied.append(t.sources[page].at(i / 3));
        t.copiedFrom[t.copied.last()] = page;
    }
    for (int i = 0; i < 40; ++i) // edited, from sentences not copied whole
        t.edited.append(Edit(t.sources[i % 3].at(30 + i / 3), i, random));
    for (int i = 0; i < 80; ++i)
        t.own.append(MakeSentence(random));
    t.lines = t.copied + t.edited + t.own;
    std::shuffle(t.lines.begin(), t.lines.end(), random);
    return t;
}

QString PageAddress(int page)
{
    return QStringLiteral("https://source-%1.example.org/essay").arg(page + 1);
}

// The search site: answers each search on the next turn of the event loop.
class StandInSite final : public IBrowser
{
public:
    explicit StandInSite(const Text &text) : m_text(text)
    {
        // The phrase a copied sentence is searched as, and its page.
        for (const auto &[sentence, page] : text.copiedFrom)
            m_pages.append({sentence, page});
    }
    quint64 Navigate(const QString &url) override
    {
        const quint64 id = ++m_last;
        QString q = QUrlQuery(QUrl(url)).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        q = q.mid(1, q.size() - 2).trimmed(); // the phrase between its quotes
        QTimer::singleShot(0, this, [this, id, q] { emit DocumentComplete(id, Page(q)); });
        return id;
    }
    QWidget *Widget() override { return &m_widget; }
    bool Reread(quint64) override { return false; }
    bool IsLoading(quint64) const override { return false; }

private:
    PageSnapshot Page(const QString &phrase) const
    {
        PageSnapshot page;
        page.url = QUrl(QStringLiteral("http://www.google.com/search"));
        page.bodyRead = true;
        for (const auto &[sentence, source] : m_pages) {
            if (!sentence.startsWith(phrase))
                continue;
            const QString block = QStringLiteral("An essay\n… ") + phrase + QStringLiteral(" …");
            page.text = QStringLiteral("About 3 results\n") + block;
            page.links = {{PageAddress(source), true, QStringLiteral("An essay"), block}};
            return page;
        }
        page.text = QStringLiteral("No results found for \"") + phrase + QStringLiteral("\".");
        return page;
    }
    const Text &m_text;
    QList<QPair<QString, int>> m_pages;
    QWidget m_widget;
    quint64 m_last = 0;
};

class StandInReader final : public ISourceReader
{
public:
    explicit StandInReader(const Text &text) : m_text(text) {}
    void Read(const QString &address, const QStringList &phrases) override
    {
        QTimer::singleShot(0, this, [this, address, phrases] {
            for (int page = 0; page < 3; ++page)
                if (address == PageAddress(page)) {
                    const QString text = m_text.sources[page].join(QLatin1Char(' '));
                    emit PageRead(address, QStringLiteral("An essay"), text, MatchOnSource(text, phrases));
                }
        });
    }

private:
    const Text &m_text;
};

struct Outcome
{
    int searches = 0;
    int copiesFound = 0, ownNotFound = 0, editedPossible = 0, wrongFindings = 0;
};

Outcome Check(const Text &text, bool readSources)
{
    StandInSite site(text);
    StandInReader reader(text);
    // No timer of the run's own fires: the benchmark steps the run itself.
    CheckRun run(&site, RunTiming{100'000, 0, 3});
    run.SetSite(1);
    if (readSources)
        run.SetSourceReader(&reader);
    Outcome outcome;
    QObject::connect(&run, &CheckRun::Searched, [&] { ++outcome.searches; });
    run.Start(text.lines.join(QStringLiteral("\r\n")), int(text.lines.size()));
    while (!run.Queue().IsEmpty()) {
        run.PaceTick();
        QCoreApplication::processEvents(); // the page
        run.AnalysisTick();
        QCoreApplication::processEvents(); // a source page it names
    }
    run.Stop();
    const auto holds = [](const QList<Finding> &list, const QString &sentence) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Finding &f) { return sentence.startsWith(f.sentence); });
    };
    for (const QString &s : text.copied)
        outcome.copiesFound += holds(run.Findings(), s);
    for (const QString &s : text.own)
        outcome.ownNotFound += !holds(run.Findings(), s) && !holds(run.PossibleMatches(), s);
    for (const QString &s : text.edited) {
        outcome.editedPossible += holds(run.PossibleMatches(), s);
        outcome.wrongFindings += holds(run.Findings(), s);
    }
    return outcome;
}

Outcome g_before, g_after;

void BM_CheckSearchingEverySentence(benchmark::State &state)
{
    const Text text = MakeText();
    for (auto _ : state)
        g_before = Check(text, false);
    state.counters["searches"] = g_before.searches;
}
BENCHMARK(BM_CheckSearchingEverySentence)->Unit(benchmark::kMillisecond);

void BM_CheckReadingSources(benchmark::State &state)
{
    const Text text = MakeText();
    for (auto _ : state)
        g_after = Check(text, true);
    state.counters["searches"] = g_after.searches;
}
BENCHMARK(BM_CheckReadingSources)->Unit(benchmark::kMillisecond);

QString Minutes(int searches)
{
    const int seconds = searches * 15;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n200 sentences: 80 copied, 40 edited, 80 own, from 3 source pages\n");
    std::printf("searches, every sentence searched: %d (%s at the 15-second pace)\n", g_before.searches,
                qPrintable(Minutes(g_before.searches)));
    std::printf(
        "searches, sources read:            %d (%s), %.1f %% of the above (aim: at most 50 %%; floor %d)\n",
        g_after.searches, qPrintable(Minutes(g_after.searches)),
        100.0 * g_after.searches / std::max(1, g_before.searches), 80 + 3);
    std::printf("copied sentences found:            %d of 80 (before: %d)\n", g_after.copiesFound,
                g_before.copiesFound);
    std::printf("own sentences neither found nor possible: %d of 80 (before: %d)\n", g_after.ownNotFound,
                g_before.ownNotFound);
    std::printf(
        "edited copies shown as possible:   %d of 40 (%.0f %%, aim: at least 80 %%; before: %d), found: %d\n",
        g_after.editedPossible, 100.0 * g_after.editedPossible / 40, g_before.editedPossible,
        g_after.wrongFindings);
    return 0;
}
