// Reading a 300-page PDF: our load (Poppler's words, our layout, the document for the text
// box) beside pdftotext reading the same file, in one run; and how long the event loop ever
// waited meanwhile, since the window must go on answering. The PDF is printed by LibreOffice
// on first use from a generated thesis (hyphenation on, two columns every third chapter, a
// running head, page numbers and footnotes); without LibreOffice or pdftotext the parts that
// need them are skipped.
#include "app/text_box.h"
#include "intake/document_loader.h"
#include "intake/libreoffice_converter.h"
#include "intake/pdf_reader.h"
#include "intake/plain_reading.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "bench_reporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace {

constexpr int kPages = 300;

QString Sentence(QRandomGenerator &rng)
{
    static const char *const subjects[] = {"The committee",          "Our laboratory",
                                           "Every municipality",     "The responsible administration",
                                           "A well-known historian", "Independent researchers",
                                           "The regional government"};
    static const char *const verbs[] = {"documented",
                                        "reconsidered",
                                        "investigated",
                                        "underestimated",
                                        "systematically examined",
                                        "carefully reconstructed"};
    static const char *const objects[] = {
        "the unprecedented transformation", "the administrative responsibilities",
        "the long-term consequences",       "the environmental implications",
        "the organizational structure",     "the institutional arrangements"};
    static const char *const ofs[] = {
        "of agricultural cooperatives",        "of municipal transportation",
        "of nineteenth-century manufacturing", "of parliamentary representation",
        "of international telecommunications", "of hydroelectric installations"};
    static const char *const tails[] = {
        "during the following decades",    "in the northern provinces",
        "despite considerable opposition", "according to contemporary observers",
        "throughout the interwar period",  "after lengthy negotiations"};
    const auto pick = [&rng](const auto &list) {
        return QString::fromLatin1(list[rng.bounded(int(std::size(list)))]);
    };
    return pick(subjects) + QLatin1Char(' ') + pick(verbs) + QLatin1Char(' ') + pick(objects) +
           QLatin1Char(' ') + pick(ofs) + QLatin1Char(' ') + pick(tails) + QLatin1Char('.');
}

// A flat OpenDocument thesis of about kPages pages.
QByteArray Thesis()
{
    QRandomGenerator rng(20261216);
    QByteArray body;
    int note = 0;
    for (int chapter = 0; chapter < 30; ++chapter) {
        // LibreOffice does not print footnotes in a section of columns: those chapters have none.
        const bool columns = chapter % 3 == 2;
        body += "<text:section text:style-name=\"" + QByteArray(columns ? "Columns" : "Plain") +
                "\" text:name=\"s" + QByteArray::number(chapter) +
                "\"><text:h text:outline-level=\"1\" text:style-name=\"Heading\">Chapter " +
                QByteArray::number(chapter + 1) + "</text:h>\n";
        for (int p = 0; p < 70; ++p) {
            QString paragraph;
            const int sentences = 3 + rng.bounded(4);
            for (int s = 0; s < sentences; ++s) {
                paragraph += Sentence(rng) + QLatin1Char(' ');
                if (s == 1 && p % 5 == 0 && !columns)
                    paragraph +=
                        QStringLiteral("<text:note text:id=\"n%1\" text:note-class=\"footnote\">"
                                       "<text:note-citation>%1</text:note-citation><text:note-body>"
                                       "<text:p text:style-name=\"Footnote\">%2</text:p></text:note-body>"
                                       "</text:note> ")
                            .arg(++note)
                            .arg(Sentence(rng));
            }
            body += "<text:p text:style-name=\"Body\">" + paragraph.trimmed().toUtf8() + "</text:p>\n";
        }
        body += "</text:section>\n";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:styles>
<style:default-style style:family="paragraph"><style:text-properties fo:font-size="12pt" fo:language="en" fo:country="US" fo:hyphenate="true" fo:hyphenation-remain-char-count="2" fo:hyphenation-push-char-count="2"/></style:default-style>
<style:style style:name="Body" style:family="paragraph"><style:paragraph-properties fo:text-align="justify" fo:margin-bottom="0.2cm" fo:text-indent="0.6cm"/></style:style>
<style:style style:name="Heading" style:family="paragraph"><style:text-properties fo:font-size="16pt" fo:font-weight="bold"/></style:style>
<style:style style:name="Footnote" style:family="paragraph"><style:text-properties fo:font-size="9pt"/></style:style>
</office:styles>
<office:automatic-styles>
<style:style style:name="Plain" style:family="section"><style:section-properties/></style:style>
<style:style style:name="Columns" style:family="section"><style:section-properties><style:columns fo:column-count="2" fo:column-gap="0.8cm"/></style:section-properties></style:style>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" fo:margin-left="2.5cm" fo:margin-right="2.5cm"/><style:header-style/><style:footer-style/></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"><style:header><text:p>A Thesis on Municipal Reform</text:p></style:header><style:footer><text:p>Page <text:page-number text:select-page="current">1</text:page-number></text:p></style:footer></style:master-page></office:master-styles>
<office:body><office:text>
)" + body + "</office:text></office:body></office:document>\n";
}

struct Inputs
{
    QTemporaryDir dir;
    QString pdf; // empty until made, or when it cannot be
    int pages = 0;
};

Inputs &In()
{
    static Inputs inputs;
    if (inputs.pdf.isEmpty() && !LibreOfficeConverter::FindProgram().isEmpty()) {
        const QString source = inputs.dir.filePath(QStringLiteral("thesis.fodt"));
        QFile f(source);
        if (f.open(QIODevice::WriteOnly))
            f.write(Thesis());
        f.close();
        QProcess p;
        p.start(LibreOfficeConverter::FindProgram(),
                {QStringLiteral("-env:UserInstallation=") +
                     QUrl::fromLocalFile(inputs.dir.filePath(QStringLiteral("profile"))).toString(),
                 QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                 QStringLiteral("--outdir"), inputs.dir.path(), source});
        p.waitForFinished(900'000);
        const QString pdf = inputs.dir.filePath(QStringLiteral("thesis.pdf"));
        if (QFileInfo::exists(pdf)) {
            inputs.pdf = pdf;
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {pdf});
            info.waitForFinished();
            for (const QByteArray &line : info.readAllStandardOutput().split('\n'))
                if (line.startsWith("Pages:"))
                    inputs.pages = line.mid(6).trimmed().toInt();
        }
    }
    return inputs;
}

bool HavePdf(benchmark::State &state)
{
    if (In().pdf.isEmpty()) {
        state.SkipWithError("LibreOffice could not print the PDF (is it installed?)");
        return false;
    }
    return true;
}

void BM_Pdftotext(benchmark::State &state)
{
    if (!HavePdf(state))
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        state.SkipWithError("pdftotext is not installed (poppler-utils)");
        return;
    }
    const QString out = In().dir.filePath(QStringLiteral("thesis.txt"));
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), In().pdf, out});
        if (!p.waitForFinished(300'000) || p.exitCode() != 0)
            state.SkipWithError("pdftotext failed");
    }
    state.counters["pages"] = In().pages;
}
BENCHMARK(BM_Pdftotext)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The reading alone: words, layout, paragraphs.
void BM_ReadPdf(benchmark::State &state)
{
    if (!HavePdf(state))
        return;
    for (auto _ : state) {
        const PdfReading reading = ReadPdf(In().pdf, [] { return false; });
        if (reading.outcome != PdfReading::Outcome::Read)
            state.SkipWithError("the PDF was not read");
        benchmark::DoNotOptimize(reading.paragraphs.size());
    }
}
BENCHMARK(BM_ReadPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// What the user waits for: the loader's thread reads the PDF into a document, which the text
// box then shows. The event loop ticks every 5 ms while the thread reads; the longest wait
// between two ticks is how long the window would not have answered. Then, untimed, the
// longest wait while the box lays out the rest of the text in the background, in steps
// of its own (Qt's), over the next two seconds.
void BM_LoadPdfIntoTextBox(benchmark::State &state)
{
    if (!HavePdf(state))
        return;
    qint64 reading = 0, showing = 0, layingOut = 0;
    QElapsedTimer sinceTick;
    qint64 *longest = &reading;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] { *longest = std::max(*longest, sinceTick.restart()); });
    for (auto _ : state) {
        QTextEdit edit; // a new one each time: the last one would still be laying out its text
        edit.resize(640, 480);
        edit.show();
        QApplication::processEvents();
        DocumentLoader loader(nullptr);
        QEventLoop loop;
        QObject::connect(&loader, &DocumentLoader::Finished, &loop, &QEventLoop::quit);
        longest = &reading;
        sinceTick.start();
        tick.start(5);
        loader.Start(In().pdf, SettingsOf(*edit.document()));
        loop.exec();
        tick.stop();
        reading = std::max(reading, sinceTick.restart());
        DocumentLoad load = loader.TakeResult();
        if (load.outcome != DocumentLoad::Outcome::Loaded) {
            state.SkipWithError("the PDF was not loaded");
            break;
        }
        InstallDocument(&edit, std::move(load.document), false);
        edit.viewport()->repaint();
        QApplication::processEvents();
        showing = std::max(showing, sinceTick.elapsed());

        state.PauseTiming();
        longest = &layingOut;
        QEventLoop settle;
        QTimer::singleShot(2000, &settle, &QEventLoop::quit);
        sinceTick.start();
        tick.start(5);
        settle.exec();
        tick.stop();
        state.ResumeTiming();
    }
    state.counters["reading_longest_wait_ms"] = double(reading);
    state.counters["showing_ms"] = double(showing);
    state.counters["layout_longest_wait_ms"] = double(layingOut);
}
BENCHMARK(BM_LoadPdfIntoTextBox)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The floor of that measure on this machine: the same ticks while a thread only spins for
// as long as a load takes, so that what the scheduler of a busy machine adds shows apart.
void BM_EventWaitBesideASpinningThread(benchmark::State &state)
{
    qint64 longestWait = 0;
    for (auto _ : state) {
        std::atomic_bool stop = false;
        QThread *spinner = QThread::create([&stop] {
            volatile quint64 n = 0;
            while (!stop)
                n = n + 1;
        });
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longestWait = std::max(longestWait, sinceTick.restart()); });
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        spinner->start();
        sinceTick.start();
        tick.start(5);
        loop.exec();
        stop = true;
        spinner->wait();
        delete spinner;
    }
    state.counters["longest_event_wait_ms"] = double(longestWait);
}
BENCHMARK(BM_EventWaitBesideASpinningThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Every fixture PDF: the PDF fixtures beside the intake tests, and the layouts those tests
// set (in the build folder once they have run). Best of five runs each, our reading beside
// pdftotext's, as the one-off cost of a process (pdftotext starting, our dictionary loading
// once) would otherwise decide for small files.
void PrintFixtureRatios()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return;
    QStringList files;
    for (const QString &dir : {QStringLiteral(KORVEX_BENCH_SOURCE_DIR "/tests/fixtures/intake/pdf"),
                               QStringLiteral(KORVEX_BENCH_BINARY_DIR "/typeset")})
        for (const QFileInfo &info :
             QDir(dir).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            files << info.absoluteFilePath();
    QTemporaryDir out;
    const auto best = [](const std::function<void()> &run) {
        qint64 fastest = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            run();
            fastest = std::min(fastest, timer.nsecsElapsed());
        }
        return double(fastest) / 1e6;
    };
    std::printf("\nfixtures: our reading / pdftotext, best of 5 (goal: at most 3)\n");
    double worst = 0;
    for (const QString &file : std::as_const(files)) {
        if (ReadPdf(file, [] { return false; }).outcome != PdfReading::Outcome::Read)
            continue; // the encrypted and the damaged one
        const double ours = best([&] { ReadPdf(file, [] { return false; }); });
        const double theirs = best([&] {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                                  out.filePath(QStringLiteral("out.txt"))});
            p.waitForFinished(60'000);
        });
        worst = std::max(worst, ours / theirs);
        std::printf("%-34s %8.1f ms %8.1f ms %6.2f\n", qPrintable(QFileInfo(file).fileName()), ours, theirs,
                    ours / theirs);
    }
    std::printf("%-34s %28.2f\n", "worst", worst);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (%d-page PDF)\n", In().pages);
    PrintRatio(reporter, "our load into the text box / pdftotext (goal: at most 3)",
               "BM_LoadPdfIntoTextBox/iterations:5/real_time", "BM_Pdftotext/iterations:5/real_time");
    PrintRatio(reporter, "our reading alone / pdftotext", "BM_ReadPdf/iterations:5/real_time",
               "BM_Pdftotext/iterations:5/real_time");
    PrintFixtureRatios();
    benchmark::Shutdown();
    return 0;
}
