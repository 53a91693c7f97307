#include "intake/pdf_reader.h"

#include "intake/pdf_layout.h"

#include <QFileInfo>

#include <poppler-qt6.h>

#include <algorithm>
#include <mutex>

namespace {

// Poppler's complaints about a broken file would go to the terminal; the outcome says it.
void Quiet(const QString &, const QVariant &)
{
}

bool AskStopped(const QVariant &closure)
{
    const auto *stopped = reinterpret_cast<const std::function<bool()> *>(closure.value<quintptr>());
    return stopped && *stopped && (*stopped)();
}

bool Raised(const QRectF &c, qreal height, qreal baseline)
{
    return c.height() < 0.8 * height && c.bottom() < baseline - 0.15 * height;
}

// A note marker set smaller and higher at the start or the end of a word ("word1") comes
// apart from it, so that the layout can leave it out as it does a marker that stands alone.
void AppendWord(const Poppler::TextBox &box, QList<PdfWord> &words)
{
    const QString text = box.text();
    PdfWord word{text, box.boundingBox(), box.hasSpaceAfter(), box.nextWord() == nullptr};
    const bool digits = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (!digits || text.size() < 2) {
        words.append(std::move(word));
        return;
    }
    QList<QRectF> chars;
    qreal height = 0, baseline = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        chars.append(box.charBoundingBox(int(i)));
        height = std::max(height, chars.back().height());
    }
    for (const QRectF &c : std::as_const(chars))
        if (c.height() >= 0.9 * height)
            baseline = std::max(baseline, c.bottom());
    qsizetype head = 0, tail = text.size();
    while (head < tail && text[head].isDigit() && Raised(chars[head], height, baseline))
        ++head;
    while (tail > head && text[tail - 1].isDigit() && Raised(chars[tail - 1], height, baseline))
        --tail;
    if (head == tail || (head == 0 && tail == text.size())) {
        words.append(std::move(word));
        return;
    }
    const auto span = [&](qsizetype from, qsizetype to) {
        QRectF r = chars[from];
        for (qsizetype i = from + 1; i < to; ++i)
            r = r.united(chars[i]);
        return r;
    };
    if (head > 0)
        words.append({text.first(head), span(0, head), false, false});
    words.append({text.sliced(head, tail - head), span(head, tail), tail == text.size() && word.spaceAfter,
                  tail == text.size() && word.lineEnd});
    if (tail < text.size())
        words.append({text.sliced(tail), span(tail, text.size()), word.spaceAfter, word.lineEnd});
}

} // namespace

bool IsPdf(const QString &path, const QByteArray &firstBytes)
{
    if (firstBytes.left(1024).contains("%PDF-"))
        return true;
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

namespace {

PdfReading ReadDocument(std::unique_ptr<Poppler::Document> document, const std::function<bool()> &stopped,
                        const std::function<void(int done, int total)> &progress)
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { Poppler::setDebugErrorFunction(Quiet, QVariant()); });

    PdfReading reading;
    const auto cancelled = [&] {
        reading.outcome = PdfReading::Outcome::Cancelled;
        return reading;
    };
    if (!document)
        return reading; // damaged
    if (document->isLocked()) {
        reading.outcome = PdfReading::Outcome::Encrypted;
        return reading;
    }
    const int pages = document->numPages();
    if (pages <= 0)
        return reading;
    const QVariant closure = QVariant::fromValue(reinterpret_cast<quintptr>(&stopped));
    PdfLayout layout;
    for (int i = 0; i < pages; ++i) {
        if (stopped && stopped())
            return cancelled();
        std::unique_ptr<Poppler::Page> page = document->page(i);
        if (!page)
            return reading;
        PdfPage text;
        text.size = page->pageSizeF();
        for (const std::unique_ptr<Poppler::TextBox> &box :
             page->textList(Poppler::Page::Rotate0, AskStopped, closure))
            AppendWord(*box, text.words);
        if (stopped && stopped())
            return cancelled();
        layout.AddPage(text);
        if (progress)
            progress(i + 1, pages);
    }
    if (!layout.HasText()) {
        reading.outcome = PdfReading::Outcome::NoText;
        return reading;
    }
    reading.paragraphs = layout.Paragraphs();
    reading.outcome = PdfReading::Outcome::Read;
    return reading;
}

} // namespace

PdfReading ReadPdf(const QString &path, const std::function<bool()> &stopped,
                   const std::function<void(int done, int total)> &progress)
{
    return ReadDocument(Poppler::Document::load(path), stopped, progress);
}

PdfReading ReadPdfData(const QByteArray &data, const std::function<bool()> &stopped)
{
    return ReadDocument(Poppler::Document::loadFromData(data), stopped, {});
}
