// Feeds made-up pages of words to the PDF layout, and any text to the joining of wrapped
// lines, and checks what both promise.
#include "intake/pdf_layout.h"
#include "intake/wrapped_lines.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "pdf_layout_fuzz: %s: [%s]\n", what, text.toUtf8().constData());
    std::abort();
}

// Joining takes away blanks, line breaks and hyphens, and puts blanks in; nothing else.
QString Letters(const QString &text)
{
    QString letters;
    for (const QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('-') && c != QChar(0x00AD))
            letters += c;
    return letters;
}

// Six bytes a word: where it stands, how big it is, how it ends, and what it says.
QList<PdfPage> Pages(const uint8_t *data, size_t size)
{
    static const QString pieces[] = {QStringLiteral("infor-"),     QStringLiteral("mation"),
                                     QStringLiteral("well-known"), QStringLiteral("1"),
                                     QStringLiteral("23"),         QStringLiteral("Page"),
                                     QStringLiteral("\u2022"),     QStringLiteral("\uFB01ne"),
                                     QStringLiteral("soft\u00AD"), QStringLiteral("the"),
                                     QStringLiteral("Word."),      QStringLiteral("-"),
                                     QStringLiteral("iv"),         QStringLiteral("\u2014"),
                                     QStringLiteral(" "),          QString()};
    QList<PdfPage> pages(1);
    pages.back().size = QSizeF(595, 842);
    for (size_t at = 0; at + 6 <= size; at += 6) {
        const uint8_t *w = data + at;
        if (w[5] & 0x80) {
            pages.append(PdfPage());
            pages.back().size = QSizeF(595 + (w[5] & 0x3) * 100, 842);
        }
        PdfWord word;
        word.text = pieces[w[4] % std::size(pieces)];
        word.box = QRectF(w[0] * 2.5, w[1] * 3.5, 1 + w[2] % 80, 4 + (w[3] % 16));
        word.spaceAfter = w[5] & 1;
        word.lineEnd = w[5] & 2;
        pages.back().words.append(word);
    }
    return pages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PdfLayout layout;
    for (const PdfPage &page : Pages(data, size))
        layout.AddPage(page);
    for (const QString &paragraph : layout.Paragraphs()) {
        if (paragraph.trimmed().isEmpty())
            Fail("an empty paragraph", paragraph);
        if (paragraph.contains(QLatin1Char('\n')))
            Fail("a paragraph of more than one line", paragraph);
    }

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString joined = JoinWrappedLines(text);
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (joined.count(QLatin1Char('\n')) > plain.count(QLatin1Char('\n')) + plain.count(QLatin1Char('\r')))
        Fail("more lines than before", joined);
    if (Letters(joined) != Letters(text))
        Fail("letters changed", joined);
    return 0;
}
