// Feeds made-up pages of words to the PDF layout, and any text to the joining of wrapped
// lines, and checks what both promise.
#include "intake/pdf_layout.h"
#include "intake/wrapped_lines.h"

#include <QString>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "pdf_layout_fuzz: %s: [%s]\n", what, text.toUtf8().constData());
    std::abort();
}

// What joining may take away: blanks, line breaks, and the hyphens that break words (the
// soft ones always). Listed here apart from the code, so that the two are held to each other.
bool MayGo(QChar c)
{
    static const QString hyphens = QStringLiteral("-\u00AD\u1806\u2010\u058A\u2E17\uFE63\uFF0D");
    return c.isSpace() || hyphens.contains(c);
}

// Joining takes away what MayGo says, and puts blanks in; nothing else.
QString Letters(const QString &text)
{
    QString letters;
    for (const QChar c : text)
        if (!MayGo(c))
            letters += c;
    return letters;
}

// Every line break Unicode has, CR LF one.
qsizetype LineBreaks(const QString &text)
{
    static const QString breaks = QStringLiteral("\n\r\u000B\u000C\u0085\u2028\u2029");
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            continue;
        count += breaks.contains(text[i]);
    }
    return count;
}

// The letters of a text, sorted: words may change their order between columns, never their
// letters.
QString SortedLetters(const QString &text)
{
    QString letters;
    for (const QChar c : text)
        if (c.isLetter())
            letters += c;
    std::sort(letters.begin(), letters.end());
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
                                     QStringLiteral(" "),          QString(),
                                     QStringLiteral("1."),         QStringLiteral("3.1.4"),
                                     QStringLiteral("Figure 2:"),  QStringLiteral("infor\u2010"),
                                     QStringLiteral("-mation"),    QStringLiteral("go\u2011")};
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
    const QList<PdfPage> pages = Pages(data, size);
    QString printed;
    for (const PdfPage &page : pages) {
        layout.AddPage(page);
        for (const PdfWord &word : page.words)
            printed += PlainLetters(word.text);
    }
    const QStringList paragraphs = layout.Paragraphs();
    for (const QString &paragraph : paragraphs) {
        if (paragraph.trimmed().isEmpty())
            Fail("an empty paragraph", paragraph);
        if (paragraph.contains(QLatin1Char('\n')))
            Fail("a paragraph of more than one line", paragraph);
    }
    // Every word in once: running heads (which need three pages) and note numbers (no
    // letters) are all a reader leaves out.
    const QString read = SortedLetters(paragraphs.join(QString()));
    const QString all = SortedLetters(printed);
    if (pages.size() < 3 ? read != all : !std::includes(all.begin(), all.end(), read.begin(), read.end()))
        Fail("a word lost or read twice", paragraphs.join(QLatin1Char('|')));

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString joined = JoinWrappedLines(text);
    if (LineBreaks(joined) > LineBreaks(text))
        Fail("more lines than before", joined);
    if (joined.contains(QLatin1Char('\r')) || joined.contains(QChar(0x2028)) || joined.contains(QChar(0x2029)))
        Fail("a line break other than LF", joined);
    if (Letters(joined) != Letters(text))
        Fail("letters changed", joined);
    return 0;
}
