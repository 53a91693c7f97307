// Precision of the evidence rule: original sentences of real public-domain prose, each
// searched on a results page where the site dropped the quotes, once with its notice and
// once without. The results' snippets are real sentences of other texts in the same
// language, chosen to share the most words and the longest runs with the phrase, and
// snippets made to hold 60 to 90 % of its words in runs of three to five. Not one of them
// may make the phrase "found". Then each phrase is put into a result as a copy would be
// shown (whole, cut where a snippet starts, where it ends, at both), and every copy must be
// found. The pages are judged by the same reading the program uses.
//
//   build/bench/evidence_bench                 (the figures, then the timing of one page)
#include "bench_texts.h"

#include "base/words.h"
#include "search/page_verdict.h"
#include "sentences/sentences.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Sentences of a text, whole, as a snippet would quote them.
QStringList Sentences(const QString &text)
{
    QStringList out;
    for (const QString &s : SplitSentences(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))))
        if (ComparableWords(s).size() >= 4)
            out.append(s.simplified());
    return out;
}

int LongestRun(const QStringList &a, const QStringList &b)
{
    int best = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        for (qsizetype j = 0; j < b.size(); ++j) {
            int k = 0;
            while (i + k < a.size() && j + k < b.size() && a.at(i + k) == b.at(j + k))
                ++k;
            best = std::max(best, k);
        }
    return best;
}

int Shared(const QStringList &a, const QStringList &b)
{
    int n = 0;
    for (const QString &w : a)
        n += b.contains(w) ? 1 : 0;
    return n;
}

// The other texts' sentences that come closest to the phrase: the longest run first, then
// the most words shared.
QStringList Closest(const QString &phrase, const QStringList &pool, int count)
{
    const QStringList p = ComparableWords(phrase);
    struct Scored
    {
        int run;
        int shared;
        QString text;
    };
    std::vector<Scored> scored;
    for (const QString &s : pool) {
        const QStringList w = ComparableWords(s);
        scored.push_back({LongestRun(p, w), Shared(p, w), s});
    }
    std::sort(scored.begin(), scored.end(), [](const Scored &a, const Scored &b) {
        return a.run != b.run ? a.run > b.run : a.shared > b.shared;
    });
    QStringList out;
    for (size_t i = 0; i < scored.size() && int(out.size()) < count; ++i)
        out.append(scored[i].text);
    return out;
}

// The words of b stand in a in one piece, in order, one after another.
bool HoldsInOrder(const QStringList &a, const QStringList &b)
{
    if (b.isEmpty() || b.size() > a.size())
        return false;
    for (qsizetype i = 0; i + b.size() <= a.size(); ++i)
        if (a.mid(i, b.size()) == b)
            return true;
    return false;
}

// Snippets made to fool a loose rule: 60 to 90 % of the phrase's words, in two runs or more
// of three to five, parted by other words, by ellipses, or standing each alone in a piece.
// The words left out between runs are words, never punctuation, and no filler puts back the
// word it stands for: each snippet misses words of the phrase inside it.
QStringList Crafted(const QString &phrase, const QStringList &fillers)
{
    QStringList w;
    for (const QString &token : phrase.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!ComparableWords(token).isEmpty())
            w.append(token);
    const int n = int(w.size());
    QStringList out;
    if (n < 6)
        return out;
    const QStringList whole = ComparableWords(phrase);
    for (const int runLength : {3, 4, 5}) {
        for (const double share : {0.6, 0.75, 0.9}) {
            const int wanted = std::max(runLength, int(share * n + 0.5));
            QStringList runs;
            QStringList skipped;
            int taken = 0;
            for (int at = 0; at < n && taken < wanted; at += runLength + 1) {
                const int len = std::min({runLength, n - at, wanted - taken});
                runs.append(w.mid(at, len).join(QLatin1Char(' ')));
                if (at + len < n)
                    skipped += ComparableWords(w.at(at + len));
                taken += len;
            }
            if (runs.size() < 2)
                continue; // one run is a copy cut short, not words scattered over a snippet
            QString filler;
            for (int f = 0; f < fillers.size() && filler.isEmpty(); ++f) {
                const QString &candidate = fillers.at((runLength * 7 + int(share * 10) + f) % fillers.size());
                bool clash = false;
                for (const QString &word : ComparableWords(candidate))
                    clash = clash || skipped.contains(word);
                if (!clash)
                    filler = candidate;
            }
            const QStringList made = {
                runs.join(QStringLiteral(" ") + filler + QStringLiteral(" ")),
                QStringLiteral("… ") + runs.join(QStringLiteral(" … ")) + QStringLiteral(" …"),
                runs.join(QStringLiteral(" and then ")) + QStringLiteral("."),
            };
            for (const QString &snippet : made)
                if (!HoldsInOrder(ComparableWords(snippet), whole))
                    out.append(snippet);
        }
    }
    return out;
}

PageLink Result(int i, const QString &snippet)
{
    const QString title = QStringLiteral("Result %1").arg(i);
    return {QStringLiteral("https://site%1.example/page").arg(i), true, title,
            title + QStringLiteral(" site") + QString::number(i) +
                QStringLiteral(".example › page Mar 4, 2024 — ") + snippet};
}

PageSnapshot Page(const QString &phrase, const QList<PageLink> &results, bool notice)
{
    PageSnapshot page;
    page.url = QUrl(QStringLiteral("http://www.google.com/search?q=x"));
    page.bodyRead = true;
    QString site = QStringLiteral("About 4,210 results (0.41 seconds)");
    if (notice)
        site += QStringLiteral("\nNo results found for \"") + phrase.trimmed() +
                QStringLiteral("\".\nResults for ") + phrase.trimmed() + QStringLiteral(" (without quotes):");
    page.siteText = site.simplified();
    page.siteTextRead = true;
    page.text = site;
    for (const PageLink &link : results)
        page.text += QLatin1Char('\n') + link.blockText;
    page.links = results;
    return page;
}

struct Language
{
    const char *name;
    const char *original;
    QStringList others;
};

struct Figures
{
    int phrases = 0;
    int pages = 0;
    int falseFound = 0;
    int copies = 0;
    int copiesFound = 0;
};

void Measure(const char *language, const QStringList &phrases, const QStringList &pool, Figures &f,
             QStringList &misses)
{
    const QStringList fillers = {QStringLiteral("of the"), QStringLiteral("which was"), QStringLiteral("in"),
                                 QStringLiteral("i"),      QStringLiteral("się"),       QStringLiteral("und"),
                                 QStringLiteral("—")};
    for (const QString &phrase : phrases) {
        ++f.phrases;
        const QStringList real = Closest(phrase, pool, 4);
        const QStringList made = Crafted(phrase, fillers);
        QList<PageLink> results;
        int i = 0;
        for (const QString &s : real)
            results.append(Result(++i, s));
        // Two real sentences in one snippet, as the site joins the best passages.
        if (real.size() >= 2)
            results.append(Result(++i, real.at(0) + QStringLiteral(" … ") + real.at(1)));
        for (const QString &s : made)
            results.append(Result(++i, s));
        for (const bool notice : {true, false}) {
            // One page with every snippet, and a page per snippet (a lone result).
            QList<QList<PageLink>> pages = {results};
            for (const PageLink &r : results)
                pages.append({r});
            for (const QList<PageLink> &links : pages) {
                ++f.pages;
                const PageReading reading = ReadPage(Page(phrase, links, notice), 1, phrase);
                if (reading.kind == PageKind::Found) {
                    ++f.falseFound;
                    misses.append(QString::fromUtf8(language) + QStringLiteral(" false found: ") + phrase +
                                  QStringLiteral("  <=  ") + reading.evidence.snippet);
                }
            }
        }
        // Copies, shown as a snippet shows them.
        const QStringList w = phrase.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int n = int(w.size());
        const int cut = std::max(1, n / 5);
        QStringList shown = {QStringLiteral("Mar 4, 2024 — ") + phrase.trimmed() +
                                 QStringLiteral(" and so on."),
                             QStringLiteral("In the text: ") + phrase.trimmed()};
        if (n >= 8) {
            shown.append(QStringLiteral("… ") + w.mid(cut).join(QLatin1Char(' ')) +
                         QStringLiteral(" and so on."));
            shown.append(QStringLiteral("It said ") + w.mid(0, n - cut).join(QLatin1Char(' ')) +
                         QStringLiteral(" …"));
            shown.append(QStringLiteral("… ") + w.mid(1, n - 2).join(QLatin1Char(' ')) +
                         QStringLiteral(" …"));
        }
        for (const QString &s : shown) {
            ++f.copies;
            const PageReading reading =
                ReadPage(Page(phrase, {Result(1, real.value(0)), Result(2, s)}, false), 1, phrase);
            if (reading.kind == PageKind::Found)
                ++f.copiesFound;
            else
                misses.append(QString::fromUtf8(language) + QStringLiteral(" copy missed: ") + phrase +
                              QStringLiteral("  in  ") + s);
        }
    }
}

void PrintFigures()
{
    const Language languages[] = {
        {"English", "en_pride_and_prejudice_ch1-3.txt",
         Sentences(ReadBenchText("en_pride_and_prejudice_ch36-37.txt"))},
        {"Polish", "pl_lalka_tom1_rozdz1-2.txt", Sentences(ReadBenchText("pl_pan_tadeusz_ksiega1.txt"))},
        {"German", "de_verwandlung_kap1_anfang.txt",
         Sentences(ReadBenchText("de_verwandlung_kap3_teil.txt"))},
    };
    Figures all;
    QStringList misses;
    for (const Language &language : languages) {
        Figures f;
        const QString original = ReadBenchText(language.original);
        const QStringList phrases = SearchPhrases(original);
        // The pool is another text of the language: the original's own sentences would hold
        // its phrases.
        Measure(language.name, phrases, language.others, f, misses);
        std::printf("%-8s original phrases %4d, pages %6d, false found %d, copies found %d of %d\n",
                    language.name, f.phrases, f.pages, f.falseFound, f.copiesFound, f.copies);
        all.phrases += f.phrases;
        all.pages += f.pages;
        all.falseFound += f.falseFound;
        all.copies += f.copies;
        all.copiesFound += f.copiesFound;
    }
    std::printf("%-8s original phrases %4d, pages %6d, false found %d, copies found %d of %d\n", "All",
                all.phrases, all.pages, all.falseFound, all.copiesFound, all.copies);
    for (const QString &miss : misses.mid(0, 20))
        std::printf("  %s\n", miss.toUtf8().constData());
}

void BM_ReadQuotesDroppedPage(benchmark::State &state)
{
    const QString phrase =
        QStringLiteral("It is a truth universally acknowledged, that a single man in possess");
    const QStringList pool = Sentences(ReadBenchText("en_pride_and_prejudice_ch36-37.txt"));
    QList<PageLink> results;
    int i = 0;
    for (const QString &s : Closest(phrase, pool, 10))
        results.append(Result(++i, s));
    const PageSnapshot page = Page(phrase, results, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPage(page, 1, phrase).kind);
}
BENCHMARK(BM_ReadQuotesDroppedPage);

} // namespace

int main(int argc, char **argv)
{
    PrintFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
