// The queue preparation on 1, 4 and 16 MB of prose, each beside its floor: one plain scan
// of the same text. The closing lines give the growth from 1 to 16 MB and the cost of the
// preparation in plain scans.
#include "base/line_list.h"
#include "sentences/sentences.h"

#include "bench_reporter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

const char *const kPolish[] = {
    "jest",         "się",          "nie",      "który",       "przez",    "także",
    "może",         "został",       "podczas",  "między",      "w",        "z",
    "na",           "do",           "o",        "że",          "miasto",   "rzeka",
    "książka",      "człowiek",     "dzień",    "wieczór",     "zdanie",   "tekst",
    "wyszukiwarka", "internetowej", "źródło",   "światło",     "łąka",     "gęsty",
    "ślad",         "żółty",        "pracował", "napisał",     "pokazał",  "zrozumiał",
    "chciałbym",    "powiedziała",  "szkoła",   "uniwersytet", "historia", "wojna",
    "pokój",        "rodzina",      "dziecko",  "ogród",       "okno",     "ściana",
    "wiosną",       "jesienią",     "zawsze",   "nigdy",       "często",   "rzadko",
    "bardzo",       "szybko",       "Kraków",   "Warszawa",    "Gdańsk",   "Wisła",
    "Łódź",         "Poznań",       "Śląsk",    "Mazowsze",
};
const char *const kEnglish[] = {
    "the",     "of",     "and",    "to",         "in",        "is",       "was",      "that",
    "for",     "with",   "as",     "on",         "by",        "at",       "from",     "this",
    "house",   "river",  "book",   "people",     "morning",   "evening",  "sentence", "text",
    "search",  "engine", "source", "light",      "meadow",    "dense",    "trace",    "yellow",
    "worked",  "wrote",  "showed", "understood", "would",     "said",     "school",   "university",
    "history", "war",    "peace",  "family",     "child",     "garden",   "window",   "wall",
    "spring",  "autumn", "always", "never",      "often",     "rarely",   "very",     "quickly",
    "London",  "Oxford", "Thames", "however",    "therefore", "although", "because",  "whereas",
};

// Sentences of 6 to 24 words, commas, now and then a quotation or a contraction, and a
// paragraph break every few sentences: the shape of an essay pasted into the text box.
QString Prose(qsizetype chars)
{
    std::mt19937 rng(12345);
    QString text;
    text.reserve(chars + 200);
    while (text.size() < chars) {
        const bool english = rng() % 2 == 0;
        std::string paragraph;
        const int sentences = 3 + int(rng() % 6);
        for (int s = 0; s < sentences; ++s) {
            const int words = 6 + int(rng() % 19);
            std::string sentence;
            for (int w = 0; w < words; ++w) {
                std::string word =
                    english ? kEnglish[rng() % std::size(kEnglish)] : kPolish[rng() % std::size(kPolish)];
                if (w == 0)
                    word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
                if (w > 0)
                    sentence += ' ';
                if (rng() % 40 == 0) {
                    sentence += '"' + word + '"';
                } else if (english && rng() % 150 == 0) {
                    sentence += "don't";
                } else {
                    sentence += word;
                }
                if (w + 1 < words && rng() % 9 == 0)
                    sentence += ',';
            }
            paragraph += sentence + ". ";
        }
        paragraph += "\r\n";
        text += QString::fromUtf8(paragraph);
    }
    text.truncate(chars);
    return text;
}

const QString &Text(int megabytes)
{
    static std::map<int, QString> cache;
    auto it = cache.find(megabytes);
    if (it == cache.end())
        it = cache.emplace(megabytes, Prose(qsizetype(megabytes) << 20)).first;
    return it->second;
}

void BM_Scan(benchmark::State &state)
{
    const QString &text = Text(int(state.range(0)));
    for (auto _ : state) {
        const qsizetype stops = std::count(text.cbegin(), text.cend(), QLatin1Char('.'));
        benchmark::DoNotOptimize(stops);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void BM_Prepare(benchmark::State &state)
{
    const QString &text = Text(int(state.range(0)));
    qsizetype lines = 0;
    for (auto _ : state) {
        LineList queue;
        QString marker = QStringLiteral("Labelkliknieto");
        PrepareQueue(text, queue, marker);
        lines = queue.Count();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["phrases"] = double(lines);
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

BENCHMARK(BM_Scan)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prepare)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

double Time(const TimesReporter &r, const char *name, int mb)
{
    return r.Time(std::string(name) + "/" + std::to_string(mb));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double prepare1 = Time(reporter, "BM_Prepare", 1);
    const double prepare16 = Time(reporter, "BM_Prepare", 16);
    if (prepare1 > 0 && prepare16 > 0) {
        std::printf("\ngrowth 16 MB / 1 MB: %.2f (linear: 16)\n", prepare16 / prepare1);
        for (const int mb : {1, 4, 16}) {
            const double scan = Time(reporter, "BM_Scan", mb);
            if (scan > 0)
                std::printf("%2d MB: preparation %.1f ms = %.1f plain scans (%.2f ms)\n", mb,
                            Time(reporter, "BM_Prepare", mb), Time(reporter, "BM_Prepare", mb) / scan, scan);
        }
    }
    benchmark::Shutdown();
    return 0;
}
