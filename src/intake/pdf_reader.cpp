#include "intake/pdf_reader.h"

#include "intake/dictionaries.h"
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

constexpr Language kLanguages[] = {Language::Polish,  Language::English, Language::German,
                                   Language::Italian, Language::French,  Language::Spanish};

QStringList WordsOf(const PdfPage &page)
{
    QStringList words;
    words.reserve(page.words.size());
    for (const PdfWord &word : page.words)
        if (!word.text.trimmed().isEmpty())
            words.append(word.text);
    return words;
}

// The dictionary of the document's language: told by its commonest words, or, where those
// are of no language, the dictionary that knows most of its words. Null without any.
const Dictionary *DocumentDictionary(const QList<PdfPage> &pages)
{
    constexpr qsizetype kSample = 4000;
    // Letters set apart would read as the one-letter words of some language.
    QStringList all;
    for (const PdfPage &page : pages) {
        QStringList words = WordsOf(page);
        if (ReadsAsWords(MeasureText(words, nullptr)))
            all += std::move(words);
    }
    QStringList sample;
    const qsizetype step = std::max<qsizetype>(1, all.size() / kSample);
    for (qsizetype i = 0; i < all.size(); i += step)
        sample.append(all[i]);
    if (const std::optional<Language> language = GuessLanguage(sample))
        if (const Dictionary *dictionary = Dictionary::Of(*language))
            return dictionary;
    const Dictionary *best = nullptr;
    int most = -1;
    for (const Language language : kLanguages) {
        const Dictionary *dictionary = Dictionary::Of(language);
        if (!dictionary)
            continue;
        const int known = MeasureText(sample, dictionary).known;
        if (known > most) {
            most = known;
            best = dictionary;
        }
    }
    return best;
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
    QList<PdfPage> read;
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
        read.append(std::move(text));
        if (progress)
            progress(i + 1, pages);
    }
    // Pages that only look like text (fonts that keep their letters to themselves, a text
    // layer of letters set apart) would be searched as nonsense: they are left out, and a
    // document of nothing else is refused.
    // A page in another of the six languages (an abstract in English) is words too.
    PdfLayout layout;
    const Dictionary *dictionary = DocumentDictionary(read);
    for (qsizetype i = 0; i < read.size(); ++i) {
        const QStringList words = WordsOf(read[i]);
        bool readable = ReadsAsWords(MeasureText(words, dictionary));
        for (const Language language : kLanguages)
            if (!readable && Dictionary::Of(language) && Dictionary::Of(language) != dictionary)
                readable = ReadsAsWords(MeasureText(words, Dictionary::Of(language)));
        if (readable)
            layout.AddPage(read[i]);
        else
            reading.leftOut.append(int(i + 1));
    }
    layout.SetDictionary(dictionary);
    if (!layout.HasText()) {
        reading.outcome =
            reading.leftOut.isEmpty() ? PdfReading::Outcome::NoText : PdfReading::Outcome::NotWords;
        reading.leftOut.clear();
        return reading;
    }
    for (PdfParagraph &paragraph : layout.Read()) {
        reading.paragraphs.append(std::move(paragraph.text));
        reading.looks.append({paragraph.setIn, paragraph.size});
    }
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
