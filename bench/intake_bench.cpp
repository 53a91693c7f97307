// Reading documents: our RTF reader against LibreOffice converting the same file, the
// reader's growth with the input, and a .docx load through the converter with the share
// that is LibreOffice's start-up. LibreOffice parts are skipped when it is not installed.
#include "app/text_box.h"
#include "intake/libreoffice_converter.h"
#include "intake/plain_reading.h"
#include "intake/rtf_reader.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include "bench_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// A Word-like body: justified paragraphs in a Polish code page, runs of bold, italic,
// colour and size, \u escapes with fallbacks, a line break now and then.
QByteArray MakeRtf(qsizetype targetBytes)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\froman\\fcharset238 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset238 Arial;}}{\\colortbl;\\red192\\green0\\blue0;\\red255\\green255\\blue0;}"
        "{\\*\\generator bench;}{\\info{\\title Praca}}\\uc1\n";
    const QByteArray paragraph =
        "\\pard\\qj\\f0\\fs24 Zdanie pierwsze tej pracy opisuje \\'bf\\'f3\\'b3w i jego \\'9cwiat, "
        "a {\\b pogrubiony fragment} prowadzi do {\\i kursywy} oraz {\\cf1 koloru}. "
        "W drugim zdaniu pojawia si\\'ea \\u322?\\u243?d\\u378? i {\\f1\\fs20 inna czcionka}, "
        "po czym {\\highlight2 zaznaczenie} ko\\'f1czy my\\'9cl\\line a nowa linia zaczyna "
        "kolejn\\'b9.\\par\n";
    while (rtf.size() < targetBytes)
        rtf += paragraph;
    rtf += '}';
    return rtf;
}

QString WriteTemp(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

struct Inputs
{
    QTemporaryDir dir;
    QByteArray rtf1 = MakeRtf(1 << 20);
    QByteArray rtf10 = MakeRtf(10 << 20);
    QString rtf10Path = WriteTemp(dir, QStringLiteral("essay10.rtf"), rtf10);
    QString docxPath; // made on first use
};

Inputs &In()
{
    static Inputs inputs;
    return inputs;
}

// The reading alone: tokens, code pages, groups and formats, with the text dropped instead
// of going into a document.
class CountingSink final : public RtfSink
{
public:
    void InsertText(const QString &text, const QTextCharFormat &) override { characters += text.size(); }
    void SetBlockFormat(const QTextBlockFormat &) override {}
    QTextBlockFormat BlockFormat() const override { return {}; }
    qsizetype characters = 0;
};

void BM_RtfReadAlone(benchmark::State &state)
{
    const QByteArray &rtf = state.range(0) == 1 ? In().rtf1 : In().rtf10;
    for (auto _ : state) {
        CountingSink sink;
        ReadRtf(rtf, sink);
        benchmark::DoNotOptimize(sink.characters);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_RtfReadAlone)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The reading into a document of its own, as the plain reading does before the text box
// shows it.
void BM_RtfParse(benchmark::State &state)
{
    const QByteArray &rtf = state.range(0) == 1 ? In().rtf1 : In().rtf10;
    for (auto _ : state) {
        QTextDocument doc;
        LoadRtf(rtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_RtfParse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// From the file to the text on screen: read, parse into the text box's own document and
// let the box lay out and paint its first screen.
void BM_RtfLoadIntoTextBox(benchmark::State &state)
{
    QTextEdit edit;
    edit.resize(800, 600);
    edit.show();
    for (auto _ : state) {
        QString error;
        if (!ReadFilePlain(In().rtf10Path, &edit, &error))
            state.SkipWithError("cannot read the file");
        edit.viewport()->repaint();
        QApplication::processEvents();
    }
    state.SetBytesProcessed(state.iterations() * In().rtf10.size());
}
BENCHMARK(BM_RtfLoadIntoTextBox)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LibreOfficeConvertRtf(benchmark::State &state)
{
    if (LibreOfficeConverter::FindProgram().isEmpty()) {
        state.SkipWithError("LibreOffice is not installed");
        return;
    }
    LibreOfficeConverter converter({QString(), 900'000});
    for (auto _ : state) {
        const auto html = converter.ToHtml(In().rtf10Path);
        if (!html)
            state.SkipWithError("LibreOffice converted nothing");
    }
}
BENCHMARK(BM_LibreOfficeConvertRtf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A .docx made by LibreOffice itself from generated HTML, once per name.
QString MakeDocx(const QString &name, int paragraphs)
{
    const QString docx = In().dir.filePath(name + QStringLiteral(".docx"));
    if (QFileInfo::exists(docx))
        return docx;
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body>";
    for (int i = 0; i < paragraphs; ++i)
        html += "<p>Akapit " + QByteArray::number(i) +
                " z <b>pogrubieniem</b>, <i>kursyw\xc4\x85</i> i zwyk\xc5\x82ym tekstem pracy.</p>";
    html += "</body></html>";
    const QString source = WriteTemp(In().dir, name + QStringLiteral(".html"), html);
    QProcess p;
    p.start(LibreOfficeConverter::FindProgram(),
            {QStringLiteral("-env:UserInstallation=") +
                 QUrl::fromLocalFile(In().dir.filePath(QStringLiteral("profile"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarWriter)"),
             QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"),
             QStringLiteral("--outdir"), In().dir.path(), source});
    p.waitForFinished(300'000);
    return docx;
}

// What the user waits for after choosing a .docx: conversion and the HTML in the box.
void BM_DocxLoadThroughConverter(benchmark::State &state)
{
    if (LibreOfficeConverter::FindProgram().isEmpty()) {
        state.SkipWithError("LibreOffice is not installed");
        return;
    }
    const QString docx = MakeDocx(QStringLiteral("essay"), 200);
    QTextEdit edit;
    LibreOfficeConverter converter;
    for (auto _ : state) {
        const auto html = converter.ToHtml(docx);
        if (!html) {
            state.SkipWithError("LibreOffice converted nothing");
            break;
        }
        SetTextBoxHtml(&edit, *html);
    }
}
BENCHMARK(BM_DocxLoadThroughConverter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The fixed part of every conversion: LibreOffice starting with a fresh profile, loading
// its Writer and filters, and quitting, measured on a one-paragraph document.
void BM_LibreOfficeStart(benchmark::State &state)
{
    if (LibreOfficeConverter::FindProgram().isEmpty()) {
        state.SkipWithError("LibreOffice is not installed");
        return;
    }
    const QString docx = MakeDocx(QStringLiteral("tiny"), 1);
    LibreOfficeConverter converter;
    for (auto _ : state) {
        if (!converter.ToHtml(docx)) {
            state.SkipWithError("LibreOffice converted nothing");
            break;
        }
    }
}
BENCHMARK(BM_LibreOfficeStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios\n");
    PrintRatio(reporter, "LibreOffice 10 MB RTF / our load into the text box",
               "BM_LibreOfficeConvertRtf/iterations:1/real_time",
               "BM_RtfLoadIntoTextBox/iterations:3/real_time");
    PrintRatio(reporter, "LibreOffice 10 MB RTF / our parse into a document",
               "BM_LibreOfficeConvertRtf/iterations:1/real_time", "BM_RtfParse/10/min_time:3.000/real_time");
    PrintRatio(reporter, "our reading alone 10 MB / 1 MB (linear: 10)",
               "BM_RtfReadAlone/10/min_time:3.000/real_time", "BM_RtfReadAlone/1/min_time:3.000/real_time");
    PrintRatio(reporter, "our parse into a document 10 MB / 1 MB (linear: 10)",
               "BM_RtfParse/10/min_time:3.000/real_time", "BM_RtfParse/1/min_time:3.000/real_time");
    PrintRatio(reporter, "LibreOffice fixed cost / .docx load (share of the wait)",
               "BM_LibreOfficeStart/iterations:3/real_time",
               "BM_DocxLoadThroughConverter/iterations:3/real_time");
    benchmark::Shutdown();
    return 0;
}
