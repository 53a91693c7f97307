// What a check leaves out, found in theses of 75, 300 and 1200 pages: quotations and the
// bibliography, each beside one plain scan of the same blocks. The closing lines give the
// growth from 75 to 1200 pages (linear: 16).
#include "sentences/left_out.h"

#include "bench_reporter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// Single words stand beside pieces of citations, such as "(Kowalski" and "2015)". Each is drawn on
// its own, so a bracket opened in a paragraph need not be closed there.
const char *const kWords[] = {
    "jest",   "się",   "nie",       "który",   "przez",  "także",   "szkoła", "uczniowie",  "nauczyciel",
    "metody", "badań", "w",         "z",       "na",     "do",      "że",     "literatury", "przedmiotu",
    "the",    "of",    "and",       "results", "pupils", "teacher", "group",  "learning",   "Kraków",
    "2010",   "s. 15", "(Kowalski", "2015)",   "Smith,", "J.",      "2019",   "tabela",     "Warszawa",
};

// A thesis as a loaded document gives it: a block per paragraph, a numbered heading now and
// then, quotations in several marks, citations in brackets, and at the end a bibliography
// of one entry for every page and an appendix.
QStringList Thesis(int pages)
{
    // The fixed seed repeats the same draws on every run, so runs can be compared: they time the
    // same text.
    std::mt19937 rng(2027);
    QStringList blocks;
    auto word = [&] { return std::string(kWords[rng() % std::size(kWords)]); };
    for (int page = 0; page < pages; ++page) {
        // Headings fall on pages 0, 12, 24 and so on: 75 pages give seven, numbered 1 to 7.
        if (page % 12 == 0)
            blocks << QStringLiteral("%1. Rozdział").arg(page / 12 + 1);
        for (int p = 0; p < 5; ++p) {
            std::string paragraph;
            for (int w = 0; w < 55; ++w) {
                if (w > 0)
                    paragraph += ' ';
                // Four values of 60 give something other than a plain word, three of them a
                // quotation, so a paragraph of 55 draws holds between two and three quotations on
                // average.
                switch (rng() % 60) {
                case 0:
                    paragraph += "\xE2\x80\x9E" + word() + ' ' + word() + "\xE2\x80\x9D"; // „…”
                    break;
                case 1:
                    paragraph += '"' + word() + ' ' + word() + '"';
                    break;
                case 2:
                    paragraph += "\xC2\xAB" + word() + "\xC2\xBB"; // «…»
                    break;
                case 3:
                    // A straight mark with no partner: it can leave a paragraph with an odd number
                    // of them, so they cannot simply be taken in pairs.
                    paragraph += "12\" screen";
                    break;
                default:
                    paragraph += word();
                }
            }
            // The marks above are written as UTF-8 bytes, so the paragraph has to be decoded as
            // UTF-8 here.
            blocks << QString::fromUtf8(paragraph + '.');
        }
    }
    blocks << QStringLiteral("Bibliografia");
    // One arg() call fills both %1 places, so entry 3 also has 3 in its title and no two entries
    // are equal.
    for (int page = 0; page < pages; ++page)
        blocks << QStringLiteral("%1. Kowalski J., Metody badań pedagogicznych %1, Wydawnictwo Naukowe PWN, "
                                 "Warszawa 2010, s. 15–20.")
                      .arg(page + 1);
    blocks << QStringLiteral("Aneks") << QStringLiteral("Załącznik nr 1. Kwestionariusz ankiety");
    return blocks;
}

const QStringList &Blocks(int pages)
{
    // Each size is built once and shared by the benchmarks. A map's elements stay where they are
    // when others are added, so references handed out earlier remain valid.
    static std::map<int, QStringList> cache;
    auto it = cache.find(pages);
    if (it == cache.end())
        it = cache.emplace(pages, Thesis(pages)).first;
    return it->second;
}

// Counts UTF-16 units, not bytes, plus two for each block: "Aneks" counts as 7. The rates reported
// as bytes per second are therefore in these units.
int64_t Characters(const QStringList &blocks)
{
    int64_t n = 0;
    for (const QString &b : blocks)
        n += b.size() + 2;
    return n;
}

void BM_Scan(benchmark::State &state)
{
    const QStringList &blocks = Blocks(int(state.range(0)));
    for (auto _ : state) {
        qsizetype marks = 0;
        for (const QString &b : blocks)
            marks += b.count(QLatin1Char('"'));
        benchmark::DoNotOptimize(marks);
    }
    state.SetBytesProcessed(state.iterations() * Characters(blocks));
}

void BM_Quotations(benchmark::State &state)
{
    const QStringList &blocks = Blocks(int(state.range(0)));
    // Declared outside the loop so that the last pass's count is still there for the counter.
    qsizetype spans = 0;
    for (auto _ : state) {
        spans = QuotationSpans(blocks).size();
        benchmark::DoNotOptimize(spans);
    }
    state.counters["spans"] = double(spans);
    state.SetBytesProcessed(state.iterations() * Characters(blocks));
}

void BM_Bibliography(benchmark::State &state)
{
    const QStringList &blocks = Blocks(int(state.range(0)));
    qsizetype spans = 0;
    for (auto _ : state) {
        spans = BibliographySpans(blocks).size();
        benchmark::DoNotOptimize(spans);
    }
    state.counters["spans"] = double(spans);
    state.SetBytesProcessed(state.iterations() * Characters(blocks));
}

// The arguments become part of the names, as in "BM_Quotations/75", which main looks up. Its
// closing lines print "ms", so the unit here must stay milliseconds.
BENCHMARK(BM_Scan)->Arg(75)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Quotations)->Arg(75)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bibliography)->Arg(75)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const char *name : {"BM_Quotations", "BM_Bibliography"}) {
        const double small = reporter.Time(std::string(name) + "/75");
        const double large = reporter.Time(std::string(name) + "/1200");
        // A time is 0 when its benchmark was filtered out or failed; the line is then dropped
        // instead of dividing by zero.
        if (small > 0 && large > 0)
            std::printf("%s: growth 1200 / 75 pages %.1f (linear: 16), 300 pages %.1f ms\n", name,
                        large / small, reporter.Time(std::string(name) + "/300"));
    }
    benchmark::Shutdown();
    return 0;
}
