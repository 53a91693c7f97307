// The grey marks of what a check leaves out, in the real window: finding and drawing them
// over a thesis of 75, 300 and 1200 pages with a quotation in every paragraph and a
// bibliography at its end, beside drawing the same text with both switches off. Run with
// QT_QPA_PLATFORM=offscreen.
#include "app/korvex_window.h"
#include "search/browser.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>

namespace {

// A browser that never loads anything: the window's text box is what is measured.
class NoBrowser final : public IBrowser
{
public:
    quint64 Navigate(const QString &) override { return ++m_next; }
    // The window takes the widget into its own and deletes it with itself.
    QWidget *Widget() override { return m_widget; }
    bool Reread(quint64) override { return false; }
    bool IsLoading(quint64) const override { return false; }

private:
    QWidget *m_widget = new QWidget;
    quint64 m_next = 0;
};

QString Thesis(int pages)
{
    QStringList blocks;
    for (int page = 0; page < pages; ++page) {
        for (int p = 0; p < 5; ++p)
            blocks << QStringLiteral(
                          "Badania prowadzone na stronie %1 pokazały, jak pisze autor, „że każda teoria "
                          "jest tylko przybliżeniem rzeczywistości”, a wnioski z nich potwierdzają "
                          "późniejsze prace w regionie i poza nim, w latach %2.")
                          .arg(page)
                          .arg(1990 + p);
    }
    blocks << QStringLiteral("Bibliografia");
    for (int entry = 0; entry < pages; ++entry)
        blocks << QStringLiteral("Kowalski J., Metody badań społecznych, tom %1, Wydawnictwo Naukowe PWN, "
                                 "Warszawa 2010, s. 15–20.")
                      .arg(entry + 1);
    blocks << QStringLiteral("Aneks")
           << QStringLiteral("Kwestionariusz wywiadu obejmował czterdzieści pytań.");
    return blocks.join(QLatin1Char('\n'));
}

struct Window
{
    QTemporaryDir dir;
    std::unique_ptr<TKorvex1> window;
    explicit Window(int pages)
    {
        KorvexServices services;
        services.browser = new NoBrowser;
        services.preferencesPath = dir.filePath(QStringLiteral("Korvex.conf"));
        services.runStatePath = dir.filePath(QStringLiteral("check.json"));
        window = std::make_unique<TKorvex1>(services);
        window->show();
        window->RichEdit1->setPlainText(Thesis(pages));
    }
};

// Finding what is left out and putting the grey over it.
void BM_FindAndMark(benchmark::State &state)
{
    Window w(int(state.range(0)));
    for (auto _ : state) {
        w.window->SetTextBlocks(TextBlocks::Guess); // forget what is drawn
        w.window->ShowLeftOut();
    }
    state.counters["marks"] = double(w.window->RichEdit1->extraSelections().size());
    state.counters["left out"] = w.window->LeftOutCount();
}

// Drawing one screenful of the text box, scrolled to the middle, with the marks or without.
void Draw(benchmark::State &state, bool marks)
{
    Window w(int(state.range(0)));
    if (!marks) {
        w.window->LeaveOutQuotations1->trigger();
        w.window->LeaveOutBibliography1->trigger();
    }
    w.window->ShowLeftOut();
    QScrollBar *bar = w.window->RichEdit1->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QWidget *viewport = w.window->RichEdit1->viewport();
    for (auto _ : state)
        benchmark::DoNotOptimize(viewport->grab());
    state.counters["marks"] = double(w.window->RichEdit1->extraSelections().size());
}

void BM_DrawWithMarks(benchmark::State &state)
{
    Draw(state, true);
}

void BM_DrawWithoutMarks(benchmark::State &state)
{
    Draw(state, false);
}

BENCHMARK(BM_FindAndMark)->Arg(75)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWithMarks)->Arg(75)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWithoutMarks)->Arg(75)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
