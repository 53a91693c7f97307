#include "intake/converted_html.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

qreal PixelsPer(QStringView unit)
{
    if (unit.compare(QLatin1String("in"), Qt::CaseInsensitive) == 0)
        return 96;
    if (unit.compare(QLatin1String("cm"), Qt::CaseInsensitive) == 0)
        return 96 / 2.54;
    if (unit.compare(QLatin1String("mm"), Qt::CaseInsensitive) == 0)
        return 96 / 25.4;
    if (unit.compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0)
        return 96.0 / 72;
    return 16; // pc: 12 points
}

// The text with each match of the expression replaced by what replace makes of it.
template <typename Replace>
QString Replaced(const QString &text, const QRegularExpression &expression, Replace &&replace)
{
    QString result;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = expression.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(text).sliced(from, m.capturedStart() - from);
        result += replace(m);
        from = m.capturedEnd();
    }
    result += QStringView(text).sliced(from);
    return result;
}

QString InPixels(const QString &css)
{
    static const QRegularExpression length(
        QStringLiteral("\\b(margin-left|margin-right|text-indent)(\\s*:\\s*)(-?(?:\\d+\\.?\\d*|\\.\\d+))(in|"
                       "cm|mm|pt|pc)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return Replaced(css, length, [](const QRegularExpressionMatch &m) -> QString {
        const qreal px = m.captured(3).toDouble() * PixelsPer(m.capturedView(4));
        return m.captured(1) + m.captured(2) + QString::number(qRound(px)) + QLatin1String("px");
    });
}

} // namespace

QString HtmlWithPixelIndents(const QString &html)
{
    // Only inside tags' style attributes and the style sheet: the text itself may speak of
    // margins.
    static const QRegularExpression styled(
        QStringLiteral("(<style\\b[^>]*>.*?</style\\s*>)|(\\bstyle\\s*=\\s*(?:\"[^\"]*\"|'[^']*'))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return Replaced(html, styled,
                    [](const QRegularExpressionMatch &m) -> QString { return InPixels(m.captured(0)); });
}

void UnnumberHeadings(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        if (!list || block.blockFormat().headingLevel() <= 0)
            continue;
        list->remove(block);
        // The list's own indent went with it; the heading stands at the margin, as it did.
        QTextBlockFormat format = block.blockFormat();
        format.setIndent(0);
        QTextCursor(block).setBlockFormat(format);
    }
}

void SizeUnsizedText(QTextDocument &document)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextCharFormat sized;
    sized.setFontPointSize(kHtmlTextPoints);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!fragment.isValid() || format.hasProperty(QTextFormat::FontPointSize) ||
                format.hasProperty(QTextFormat::FontPixelSize) ||
                format.hasProperty(QTextFormat::FontSizeAdjustment))
                continue;
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(sized);
        }
    }
    cursor.endEditBlock();
}

void FillFromConvertedHtml(QTextDocument &document, const QString &html)
{
    document.setHtml(HtmlWithPixelIndents(html));
    UnnumberHeadings(document);
    SizeUnsizedText(document);
}
