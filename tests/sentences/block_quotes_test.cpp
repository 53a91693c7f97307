/*
 * Checks which paragraphs of a rich-text document BlockQuotations flags as set apart from the
 * running text. The first two tests write small HTML documents, load them into a QTextDocument and
 * compare the opening words of the flagged blocks with the expected list; the last builds its
 * document through a cursor, so no HTML import stands between the formats and the result. Every
 * sample paragraph starts with a word of its own, which is how a flag is traced back to its
 * paragraph. The samples depend on their neighbours: a paragraph counts as set in or smaller
 * against the body text around it, not by its own figures.
 */
#include "sentences/block_quotes.h"
#include "support/qt_printers.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A paragraph of running text that its first word names.
QString Words(const char *name)
{
    return QString::fromUtf8(name) +
           QStringLiteral(" stands for a paragraph of running text long enough to be read as one");
}

// The caller's style comes after the 12pt default, so a font-size in it wins: "font-size: 10pt"
// gives a 10pt paragraph, while "margin-left: 40px" leaves it at 12pt.
QString P(const char *name, const char *style = "")
{
    return QStringLiteral("<p style=\"font-size: 12pt; %1\">%2</p>").arg(QLatin1String(style), Words(name));
}

// The first words of the blocks flagged.
QStringList Flagged(const QTextDocument &document)
{
    // One flag per block in document order, with empty blocks and those in table cells counted
    // too, so index and block must advance together.
    const QList<bool> flags = BlockQuotations(document);
    // An ASSERT can't be used in a function that returns a value. The test goes on after a
    // mismatch, which is why the loop below is bounded by both the flags and the blocks.
    EXPECT_EQ(flags.size(), document.blockCount());
    QStringList names;
    QTextBlock block = document.begin();
    for (qsizetype i = 0; i < flags.size() && block.isValid(); ++i, block = block.next())
        if (flags[i])
            names.append(block.text().section(QLatin1Char(' '), 0, 0));
    return names;
}

QStringList FlaggedIn(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return Flagged(document);
}

struct Case
{
    const char *name;
    QString html;
    // In document order, as the lists are compared element by element; empty means that no block
    // may be flagged.
    QStringList flagged;
};

TEST(BlockQuotations, SetInOrSmallerThanTheBodyAroundIt)
{
    // Two 12pt paragraphs at the edge on either side make up the body. The second has a first-line
    // indent, so an indented first line belongs to ordinary text here.
    const QString body = P("one") + P("two", "text-indent: 30px");
    const QString after = P("three") + P("four");
    // Either sign is enough alone. The rows also bracket the limits: a 40px margin is flagged and
    // 8px is not; against 12pt, 11pt is flagged and 11.5pt is not. In the hanging row the margin
    // and the first-line indent cancel out, 40 - 40 = 0. The blockquote is given the body's 12pt
    // so that its indent alone decides.
    const Case cases[] = {
        {"set in", body + P("quote", "margin-left: 40px") + after, {QStringLiteral("quote")}},
        {"set smaller", body + P("quote", "font-size: 10pt") + after, {QStringLiteral("quote")}},
        {"set in by the block's own indent level",
         body + P("quote", "-qt-block-indent: 1") + after,
         {QStringLiteral("quote")}},
        {"a quotation of two paragraphs, set in and smaller",
         body + P("quote", "margin-left: 40px; font-size: 10pt") +
             P("more", "margin-left: 40px; font-size: 10pt") + after,
         {QStringLiteral("quote"), QStringLiteral("more")}},
        {"centred and set in on both sides, as a quotation style sets it",
         body + P("quote", "margin-left: 58px; margin-right: 58px; text-align: center") + after,
         {QStringLiteral("quote")}},
        {"a blockquote",
         body + QStringLiteral("<blockquote style=\"font-size: 12pt\">") + Words("quote") +
             QStringLiteral("</blockquote>") + after,
         {QStringLiteral("quote")}},
        {"a first-line indent alone", body + P("indent", "text-indent: 60px") + after, {}},
        {"a hanging indent brings the first line back to the edge",
         body + P("hanging", "margin-left: 40px; text-indent: -40px") + after,
         {}},
        {"set in by a nudge", body + P("nudge", "margin-left: 8px") + after, {}},
        {"set larger", body + P("larger", "font-size: 14pt") + after, {}},
        {"eleven points against twelve is smaller",
         body + P("quote", "font-size: 11pt") + after,
         {QStringLiteral("quote")}},
        {"eleven and a half is not", body + P("near", "font-size: 11.5pt") + after, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FlaggedIn(c.html), c.flagged) << c.name;
}

TEST(BlockQuotations, WhatIsNeverAQuotation)
{
    const QString body = P("one") + P("two");
    const QString after = P("three") + P("four");
    // Deeper than the 40px and as small as the 10pt that get a paragraph flagged in the test
    // above, so a row using these values passes on account of what the block is or where it
    // stands.
    const QString setIn = QStringLiteral("margin-left: 60px; font-size: 10pt");
    // Position matters as well as format: 10pt notes after the last body paragraph and an abstract
    // before the first stay unflagged, though the same looks between body paragraphs would be
    // flagged.
    const Case cases[] = {
        {"a heading",
         body + QStringLiteral("<h2 style=\"margin-left: 60px; font-size: 10pt\">") + Words("heading") +
             QStringLiteral("</h2>") + after,
         {}},
        {"list items",
         body + QStringLiteral("<ul><li>") + Words("item") + QStringLiteral("</li><li>") + Words("other") +
             QStringLiteral("</li></ul><ol><li>") + Words("numbered") + QStringLiteral("</li></ol>") + after,
         {}},
        {"a list whose labels are kept as text",
         body + P("\u2022\tbullet", setIn.toLatin1()) + P("1. numbered", setIn.toLatin1()) + after,
         {}},
        {"a table cell",
         body + QStringLiteral("<table><tr><td><p style=\"margin-left: 60px; font-size: 10pt\">") +
             Words("cell") + QStringLiteral("</p></td></tr></table>") + after,
         {}},
        // As a converted table of contents comes: its tabs made blanks by the import.
        {"lines of a table of contents, set in by level",
         body +
             QStringLiteral(
                 "<p style=\"margin-left: 37px\">1.1 The history of the harbour and of the people who "
                 "kept it for many years 4</p><p style=\"margin-left: 37px\">The history of the harbour "
                 "and of the people who kept it.......... xii</p>") +
             after,
         {}},
        {"a short caption set smaller and centred",
         body +
             QStringLiteral("<p style=\"font-size: 10pt; text-align: center\">Table 1. Dues collected</p>") +
             after,
         {}},
        {"long captions set smaller, in two languages",
         body +
             QStringLiteral(
                 "<p style=\"font-size: 10pt\">Table 2. The dues collected at the harbour in the years "
                 "of the new railway</p><p style=\"font-size: 10pt\">Rys. 3.1 Liczba statk\u00f3w "
                 "wp\u0142ywaj\u0105cych do portu w kolejnych latach badanego okresu</p>") +
             after,
         {}},
        {"an empty paragraph set in",
         body + QStringLiteral("<p style=\"margin-left: 60px\"> </p>") + after,
         {}},
        {"a centred title, larger",
         QStringLiteral("<p style=\"font-size: 18pt; text-align: center\">") + Words("title") +
             QStringLiteral("</p>") + body + after,
         {}},
        // A document in one indent has nothing set apart: the body is where its text stands.
        {"everything set in alike",
         P("one", setIn.toLatin1()) + P("two", setIn.toLatin1()) + P("three", setIn.toLatin1()),
         {}},
        // Notes gathered at the end, set smaller: they are the author's own text, searched.
        {"notes at the end, set smaller",
         body + after + P("note", "font-size: 10pt") + P("other", "font-size: 10pt"),
         {}},
        {"an abstract set smaller and in, before the body",
         P("abstract", setIn.toLatin1()) + body + after,
         {}},
        // Formats all different: no body to compare with.
        {"no body",
         P("one", "font-size: 9pt") + P("two", "font-size: 12pt; margin-left: 80px") +
             P("three", "font-size: 16pt; margin-left: 200px") + P("four", "font-size: 20pt"),
         {}},
        {"a single paragraph", P("one"), {}},
        {"nothing", QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FlaggedIn(c.html), c.flagged) << c.name;
}

// A document built from a reader rather than HTML: margins, sizes and a default size that
// the characters leave to the document.
TEST(BlockQuotations, ReadsTheFormatsThemselves)
{
    QTextDocument document;
    // Pins the size that unsized text falls back on. With a platform default of 9pt, say, the 10pt
    // "quote" would be larger than its neighbours instead of smaller.
    QFont font = document.defaultFont();
    font.setPointSizeF(12);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    // A size of 0 leaves the point size unset, so the text takes the document's default.
    const auto add = [&](const char *name, qreal margin, qreal size) {
        // A new document already holds one empty block. The first call fills it; inserting another
        // would leave an empty paragraph in front.
        if (!document.isEmpty() || document.blockCount() > 1 || !cursor.block().text().isEmpty())
            cursor.insertBlock();
        // A new block takes over the format of the one before, so the margin is set each time,
        // even to 0; otherwise "four" would keep the 30 of "set".
        QTextBlockFormat block;
        block.setLeftMargin(margin);
        cursor.setBlockFormat(block);
        QTextCharFormat chars;
        if (size > 0)
            chars.setFontPointSize(size);
        cursor.insertText(Words(name), chars);
    };
    // "one" has no size and "two" states 12; both must count as the same body text.
    add("one", 0, 0);
    add("two", 0, 12);
    add("quote", 0, 10);
    add("three", 0, 0);
    add("set", 30, 0);
    add("four", 0, 0);
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(Flagged(document), (QStringList{QStringLiteral("quote"), QStringLiteral("set")}));
}

} // namespace
