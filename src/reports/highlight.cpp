#include "reports/highlight.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

HighlightStyle WhiteBoldOn(quint32 background)
{
    HighlightStyle style;
    // The face a fresh font object has on the system this program was designed on; the
    // window maps it to an installed look-alike.
    style.font = QFont(QStringLiteral("MS Sans Serif"));
    style.font.setPointSize(8);
    style.font.setBold(true);
    style.textColour = QColor(255, 255, 255);
    style.background = background;
    return style;
}

} // namespace

QColor ColourFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

HighlightStyle FindingStyle()
{
    return WhiteBoldOn(0x0000FF);
}

HighlightStyle QuotedHitStyle()
{
    return WhiteBoldOn(0x008000);
}

HighlightStyle PossibleMatchStyle()
{
    HighlightStyle style = WhiteBoldOn(0x9CE6FF); // #FFE69C
    style.font.setBold(false);
    style.font.setItalic(true);
    style.font.setUnderline(true);
    style.textColour = QColor(0x5a, 0x3a, 0x00);
    return style;
}

QTextCursor HighlightInDocument(QTextDocument *document, const QString &text, const HighlightStyle &style)
{
    if (!document || text.isEmpty())
        return {};
    QTextCharFormat format;
    format.setForeground(style.textColour);
    format.setFontPointSize(style.font.pointSizeF());
    format.setFontWeight(style.font.weight());
    format.setFontItalic(style.font.italic());
    format.setFontUnderline(style.font.underline());
    format.setFontStrikeOut(style.font.strikeOut());
    format.setFontFamilies(QStringList{style.font.family()});
    format.setBackground(ColourFromBgr(style.background));
    format.setProperty(kCheckMarkProperty, true);

    // The document's search reads every no-break space of the text as a blank, so the
    // phrase must be written with blanks to find a sentence that holds one.
    QString phrase = text;
    phrase.replace(QChar::Nbsp, QLatin1Char(' '));
    QTextCursor last;
    // With no find flags the search ignores case and word bounds, and a found cursor
    // hands the next search its selection end, so matches never overlap.
    for (QTextCursor found = document->find(phrase, 0); !found.isNull();
         found = document->find(phrase, found)) {
        found.mergeCharFormat(format);
        last = found;
    }
    return last;
}

void UnmarkRange(QTextDocument *document, int from, int to)
{
    if (!document || from >= to)
        return;
    // The marked stretches first: formatting the document moves its fragments.
    QList<std::pair<int, int>> marked;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start < end && fragment.charFormat().boolProperty(kCheckMarkProperty))
                marked.append({start, end});
        }
    }
    if (marked.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    for (const auto &[start, end] : marked) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(QTextCharFormat());
    }
    cursor.endEditBlock();
}

QColor LeftOutColour()
{
    return QColor(0x80, 0x80, 0x80);
}
