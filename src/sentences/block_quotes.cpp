#include "sentences/block_quotes.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace {

// A paragraph set in by less than this (in the document's pixels, 96 to the inch) is set
// in by accident or by a ruler nudge; a quotation style sets in a centimetre or more.
constexpr qreal kLeastSetIn = 15;
// Smaller by a twentieth of the body's size and by three quarters of a point at the least:
// 11 points against 12 is smaller, 11.5 is not.
constexpr qreal kSmallerShare = 0.95;
constexpr qreal kSmallerPoints = 0.75;
// Fewer words than this make a short line: a caption, a title, a line of a poem.
constexpr int kLeastWords = 8;
// The body's own formatting must carry this share of the body text, or there is no body
// to compare with.
constexpr qreal kBodyShare = 1.0 / 3;

struct Paragraph
{
    bool text = false; // running text that may be a body paragraph or a quotation
    bool body = false; // may stand for the body
    qreal left = 0;    // where its lines start, in pixels
    qreal size = 0;    // its characters' size, in points, weighted by their number
    qsizetype chars = 0;
};

// A list's bullet or number that the paragraph itself holds (a reader that keeps list
// labels as text: RTF's \listtext, a plain text list).
bool OpensWithListMarker(const QString &text)
{
    static const QRegularExpression marker(
        QStringLiteral("^\\s*([\\x{2022}\\x{25e6}\\x{25aa}\\x{25cf}\\x{25a0}\\x{2013}\\x{2014}\\-*\\x{f0b7}]|"
                       "\\(?(\\d{1,3}|[a-zA-Z]|[ivxIVX]{1,5})[.)])\\s"));
    return marker.match(text).hasMatch();
}

// A line of a table of contents: its entry's page number at its end, after the leader
// (dots, or the tab that an HTML import makes a blank), often a section's number first.
bool IsContentsLine(const QString &text)
{
    static const QRegularExpression page(
        QStringLiteral("([\\s.\\x{2026}]\\d{1,4}|[.\\x{2026}]\\s*[ivxlc]{1,6})\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression section(QStringLiteral("^\\s*\\d{1,2}(\\.\\d{1,2})+\\.?\\s"));
    return page.match(text).hasMatch() || section.match(text).hasMatch();
}

// A caption under a figure or a table, set smaller as captions are, in the six languages:
// the author's own words.
bool IsCaption(const QString &text)
{
    static const QRegularExpression caption(
        QStringLiteral(
            "^\\s*(Figure|Fig\\.|Table|Tab\\.|Chart|Rysunek|Rys\\.|Rycina|Ryc\\.|Tabela|Wykres|Schemat|"
            "Abbildung|Abb\\.|Tabelle|Grafik|Figura|Tabella|Grafico|Tableau|Graphique|Tabla|Gr\\x{e1}fico)"
            "\\s*([0-9]+(\\.[0-9]+)*|[IVX]+)[.:)\\s\\x{2013}\\x{2014}-]"),
        QRegularExpression::CaseInsensitiveOption);
    return caption.match(text).hasMatch();
}

qreal PointSizeOf(const QTextCharFormat &format, qreal documentSize)
{
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > 0)
        return format.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    // HTML's relative sizes (<font size="2">, small), as Qt's importer scales them.
    if (format.hasProperty(QTextFormat::FontSizeAdjustment))
        return documentSize * std::pow(1.2, format.intProperty(QTextFormat::FontSizeAdjustment));
    return documentSize;
}

Paragraph Measure(const QTextBlock &block, const QTextDocument &document, qreal documentSize)
{
    Paragraph p;
    const QString text = block.text();
    const QTextBlockFormat format = block.blockFormat();
    if (text.trimmed().isEmpty() || block.textList() || format.headingLevel() > 0 ||
        QTextCursor(block).currentTable() || text.contains(QLatin1Char('\t')) || OpensWithListMarker(text) ||
        IsContentsLine(text) || IsCaption(text))
        return p;
    if (text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < kLeastWords)
        return p;
    p.text = true;
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    p.body = !(align & (Qt::AlignHCenter | Qt::AlignRight));
    // A first-line indent sets in one line; a hanging indent brings the first line out.
    p.left = format.leftMargin() + format.indent() * document.indentWidth() +
             std::min<qreal>(0, format.textIndent());
    qreal weighted = 0;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const qsizetype n = fragment.text().trimmed().size();
        weighted += n * PointSizeOf(fragment.charFormat(), documentSize);
        p.chars += n;
    }
    p.size = p.chars > 0 ? weighted / p.chars : documentSize;
    return p;
}

} // namespace

QList<bool> BlockQuotations(const QTextDocument &document)
{
    qreal documentSize = document.defaultFont().pointSizeF();
    if (documentSize <= 0)
        documentSize = 12;
    QList<Paragraph> paragraphs;
    paragraphs.reserve(document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs.append(Measure(block, document, documentSize));

    // The body's formatting: the left edge and the size that most of its text has.
    QHash<std::pair<int, int>, qsizetype> weights; // whole pixels, half points
    qsizetype bodyChars = 0;
    for (const Paragraph &p : std::as_const(paragraphs)) {
        if (!p.body)
            continue;
        weights[{int(std::lround(p.left)), int(std::lround(2 * p.size))}] += p.chars;
        bodyChars += p.chars;
    }
    QList<bool> flags(paragraphs.size(), false);
    std::pair<int, int> usual;
    qsizetype most = 0;
    for (auto it = weights.cbegin(); it != weights.cend(); ++it)
        if (it.value() > most || (it.value() == most && it.key() < usual)) {
            most = it.value();
            usual = it.key();
        }
    if (most == 0 || most < kBodyShare * bodyChars)
        return flags;
    const qreal bodyLeft = usual.first;
    const qreal bodySize = usual.second / 2.0;
    const auto setIn = [&](const Paragraph &p) { return p.left - bodyLeft >= kLeastSetIn; };
    const auto smaller = [&](const Paragraph &p) {
        return p.size <= std::min(kSmallerShare * bodySize, bodySize - kSmallerPoints);
    };
    const auto isBody = [&](const Paragraph &p) { return p.body && !setIn(p) && !smaller(p); };

    // A quotation stands between paragraphs of the body: notes at the end of the text, set
    // smaller, or an abstract before it, are not quotations.
    qsizetype firstBody = -1, lastBody = -1;
    for (qsizetype i = 0; i < paragraphs.size(); ++i)
        if (isBody(paragraphs[i])) {
            if (firstBody < 0)
                firstBody = i;
            lastBody = i;
        }
    for (qsizetype i = firstBody + 1; firstBody >= 0 && i < lastBody; ++i) {
        const Paragraph &p = paragraphs[i];
        if (p.text)
            flags[i] = setIn(p) || smaller(p);
    }
    return flags;
}
