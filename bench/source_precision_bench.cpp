// Precision of the source rules on a long unrelated page: 2 million characters of an old
// Bible translation (the King James Version, public domain, printed by Debian's `bible`
// program from bible-kjv), read as one source page, and the phrases of real original texts
// of three languages (bench/data) with two famous lines that a search finds but this page
// does not hold. None of them may be found on the page or be a possible match on it. Then
// the page's own sentences, edited as a student would edit them, must be possible matches.
//
//   build/bench/source_precision_bench         (the figures, then the timing)
#include "bench_texts.h"

#include "base/words.h"
#include "sources/source_text.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qsizetype kPageChars = 2'000'000;

// The Bible's text as prose: the book and chapter headings and the verse numbers left out.
QString BiblePage()
{
    QProcess bible;
    bible.start(QStringLiteral("bible"), {QStringLiteral("gen1:1-rev22:21")});
    if (!bible.waitForFinished(120000) || bible.exitCode() != 0) {
        std::fprintf(stderr, "source_precision_bench: needs the `bible` program (package bible-kjv)\n");
        std::exit(2);
    }
    QString text = QString::fromUtf8(bible.readAllStandardOutput());
    static const QRegularExpression heading(QStringLiteral("(?m)^\\S.* \\d+\\s*$"));
    static const QRegularExpression verse(QStringLiteral("(?m)^\\s*\\d+ "));
    text.remove(heading);
    text.replace(verse, QStringLiteral(" "));
    return text.simplified().left(kPageChars);
}

QStringList Originals()
{
    QStringList phrases;
    for (const char *name : {"en_pride_and_prejudice_ch1-3.txt", "en_pride_and_prejudice_ch36-37.txt",
                             "pl_lalka_tom1_rozdz1-2.txt", "pl_pan_tadeusz_ksiega1.txt",
                             "de_verwandlung_kap1_anfang.txt", "de_verwandlung_kap3_teil.txt"})
        phrases += SearchPhrases(ReadBenchText(name));
    phrases += SearchPhrases(QStringLiteral(
        "Four score and seven years ago our fathers brought forth on this continent, a new nation, conceived "
        "in Liberty, and dedicated to the proposition that all men are created equal.\n"
        "It was the best of times, it was the worst of times, it was the age of wisdom, it was the age of "
        "foolishness.\n"));
    return phrases;
}

// Sentences of the page edited as a copy is: a word replaced, two words swapped, a word
// added. Each keeps most of its words in order.
QStringList Edited(const QString &page, int count)
{
    QStringList out;
    const QStringList sentences = SplitSentences(page);
    for (qsizetype i = 0; i < sentences.size() && int(out.size()) < count * 3; i += 97) {
        QStringList w = sentences.at(i).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.size() < 12)
            continue;
        w = w.mid(0, 12);
        QStringList replaced = w;
        replaced[5] = QStringLiteral("certainly");
        QStringList swapped = w;
        swapped.swapItemsAt(4, 5);
        QStringList added = w;
        added.insert(6, QStringLiteral("truly"));
        for (const QStringList &e : {replaced, swapped, added})
            out.append(e.join(QLatin1Char(' ')) + QLatin1Char(' '));
    }
    return out;
}

void PrintFigures()
{
    QElapsedTimer clock;
    const QString text = BiblePage();
    clock.start();
    const SourceText page(text);
    const qint64 indexMs = clock.elapsed();
    const QStringList originals = Originals();
    int found = 0;
    int possible = 0;
    clock.restart();
    for (const QString &phrase : originals) {
        if (!page.PassageHolding(phrase).isEmpty()) {
            ++found;
            std::printf("  found: %s\n", phrase.toUtf8().constData());
            continue;
        }
        const SourceText::Overlap overlap = page.EditedCopy(phrase);
        if (overlap.share >= kEditedCopyShare) {
            ++possible;
            std::printf("  possible (%.2f): %s\n    on: %s\n", overlap.share, phrase.toUtf8().constData(),
                        overlap.passage.toUtf8().constData());
        }
    }
    const qint64 originalsMs = clock.elapsed();
    const QStringList edited = Edited(text, 40);
    int editedPossible = 0;
    for (const QString &phrase : edited)
        if (page.PassageHolding(phrase).isEmpty() && page.EditedCopy(phrase).share >= kEditedCopyShare)
            ++editedPossible;
        else
            std::printf("  edited copy missed: %s\n", phrase.toUtf8().constData());
    std::printf("page: %lld characters, %lld words, indexed in %lld ms\n", (long long)text.size(),
                (long long)TextWords(text).size(), (long long)indexMs);
    std::printf("original phrases: %lld, found %d, possible %d (goal 0 and 0), matched in %lld ms\n",
                (long long)originals.size(), found, possible, (long long)originalsMs);
    std::printf("edited copies of the page's sentences: %d of %lld possible\n", editedPossible,
                (long long)edited.size());
}

void BM_MatchOnePhraseOnTheLongPage(benchmark::State &state)
{
    static const SourceText page(BiblePage());
    const QString phrase =
        QStringLiteral("And the Lord spake unto Moses in the wilderness of Sinai, saying ");
    for (auto _ : state)
        benchmark::DoNotOptimize(page.EditedCopy(phrase).share);
}
BENCHMARK(BM_MatchOnePhraseOnTheLongPage);

} // namespace

int main(int argc, char **argv)
{
    PrintFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
