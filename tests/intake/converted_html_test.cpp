// The HTML LibreOffice writes, as it lands in the text box: its indents kept, its headings
// drawn without a number of Qt's own, its sizes against HTML's default.
#include "intake/converted_html.h"
#include "support/qt_printers.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

// Checks the two steps that bring converted HTML into a text document: a rewrite of the HTML that
// turns left, right and first-line indents into whole pixels, and the filling of a QTextDocument
// from such HTML. The first is compared string by string, the second by looking up blocks by their
// text and reading their list, heading level, margin and font size.
TEST(ConvertedHtml, IndentsOfStylesAndTheStyleSheetInPixels)
{
    // The expected values follow from 96 pixels to the inch, rounded: 0.79in is 75.84, so 76; 2cm
    // is 75.59, so 76; 10mm is 37.8, so 38; -18pt is -24. The margin-bottom in the first case
    // stays in inches, because only the indents are converted.
    const struct
    {
        const char *name;
        QString html, expected;
    } cases[] = {
        {"inches, as LibreOffice writes them",
         QStringLiteral("<p style=\"line-height: 100%; margin-left: 0.79in; margin-bottom: 0.08in\">x</p>"),
         QStringLiteral("<p style=\"line-height: 100%; margin-left: 76px; margin-bottom: 0.08in\">x</p>")},
        {"centimetres, millimetres, points, a negative indent",
         QStringLiteral("<p style='margin-left:2cm; margin-right: 10mm; text-indent: -18pt'>x</p>"),
         QStringLiteral("<p style='margin-left:76px; margin-right: 38px; text-indent: -24px'>x</p>")},
        {"the style sheet",
         QStringLiteral("<style>p.note { margin-left: .25in; text-indent: -.25in }</style>"),
         QStringLiteral("<style>p.note { margin-left: 24px; text-indent: -24px }</style>")},
        {"pixels and ems stay", QStringLiteral("<p style=\"margin-left: 40px; text-indent: 2em\">x</p>"),
         QStringLiteral("<p style=\"margin-left: 40px; text-indent: 2em\">x</p>")},
        {"the text itself is never changed", QStringLiteral("<p>Set margin-left: 2cm in the style.</p>"),
         QStringLiteral("<p>Set margin-left: 2cm in the style.</p>")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlWithPixelIndents(c.html), c.expected) << c.name;
}

// Returns the first block that contains the text, so a search text must not also occur in an
// earlier block. A miss records a failure without stopping the test and returns an invalid block.
QTextBlock BlockWith(const QTextDocument &document, const QString &text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return block;
    ADD_FAILURE() << "no block holds " << text.toStdString();
    return {};
}

// As LibreOffice 7 writes a document whose headings' outline numbers are switched off, and
// one numbered heading whose number it writes into the heading itself.
TEST(ConvertedHtml, HeadingsDrawNoNumberListsKeepTheirs)
{
    // Three headings sit inside ordered lists, one of them two lists deep and one in a list
    // starting at 2. Metody stands outside any list with its number typed into the text. Real
    // numbered and bulleted lists and a paragraph indented by the style sheet go along, to show
    // what must survive.
    const QString html = QStringLiteral(
        "<html><head><style>p { margin-bottom: 0.1in } p.quote { margin-left: 0.59in }</style></head><body>"
        "<ol><li><h1 class=\"western\">Wst\u0119p</h1>\n</ol>"
        "<p>Body text of the chapter.</p>"
        "<ol>\n\t<ol>\n\t\t<li><h2 class=\"western\">Cele pracy</h2>\n\t</ol>\n</ol>"
        "<h1 class=\"western\">2.Metody</h1>"
        "<ol><li><p>first item</p><li><p>second item</p></ol>"
        "<ul><li><p>bulleted item</p></ul>"
        "<p class=\"quote\"><font size=\"2\" style=\"font-size: 10pt\">Quoted words.</font></p>"
        "<ol start=\"2\"><li><h1 class=\"western\">Aneks</h1>\n</ol>"
        "</body></html>");
    QTextDocument document;
    FillFromConvertedHtml(document, html);

    for (const QString &heading :
         {QStringLiteral("Wst\u0119p"), QStringLiteral("Cele pracy"), QStringLiteral("Aneks")}) {
        const QTextBlock block = BlockWith(document, heading);
        EXPECT_EQ(block.textList(), nullptr) << heading.toStdString();
        EXPECT_GT(block.blockFormat().headingLevel(), 0) << heading.toStdString();
        // Leaving the list is not enough: an indent inherited from the nesting would still shift
        // the heading, most visibly for Cele pracy with its two levels.
        EXPECT_EQ(block.blockFormat().indent(), 0) << heading.toStdString();
    }
    // This number is part of the text, not drawn by a list, so it has to stay.
    EXPECT_EQ(BlockWith(document, QStringLiteral("Metody")).text(), QStringLiteral("2.Metody"));
    const QTextBlock first = BlockWith(document, QStringLiteral("first item"));
    const QTextBlock second = BlockWith(document, QStringLiteral("second item"));
    // Stops the test here on a null list, since the lines below dereference it.
    ASSERT_NE(first.textList(), nullptr);
    // Both items must belong to the same list object, or the second would start again at 1.
    EXPECT_EQ(first.textList(), second.textList());
    EXPECT_EQ(first.textList()->itemText(first), QStringLiteral("1."));
    EXPECT_EQ(second.textList()->itemText(second), QStringLiteral("2."));
    ASSERT_NE(BlockWith(document, QStringLiteral("bulleted")).textList(), nullptr);
    EXPECT_EQ(BlockWith(document, QStringLiteral("bulleted")).textList()->format().style(),
              QTextListFormat::ListDisc);

    // The quotation's indent, from the style sheet, and its size against the body's.
    const QTextBlock quote = BlockWith(document, QStringLiteral("Quoted words."));
    // The p.quote rule gives 0.59in, which is 56.64 pixels and rounds to 57.
    EXPECT_DOUBLE_EQ(quote.blockFormat().leftMargin(), 57);
    EXPECT_EQ(quote.begin().fragment().charFormat().fontPointSize(), 10);
    // The body paragraph names no size in the HTML. A format without a size reports 0 points, so
    // this also requires that the size is set explicitly, which lets the 10 points of the
    // quotation be compared with it.
    EXPECT_EQ(
        BlockWith(document, QStringLiteral("Body text")).begin().fragment().charFormat().fontPointSize(),
        kHtmlTextPoints);
}

} // namespace
