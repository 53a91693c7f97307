// The layout rules on pages made up here, for what the printed fixtures do not show: a title
// over two columns with a paragraph across both between them, and heads that alternate.
#include "intake/pdf_layout.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

constexpr qreal kHeight = 12;

// One printed line from left to right, its words spread evenly: a full line reaches right.
void Print(PdfPage &page, qreal left, qreal right, qreal top, const QString &text, bool full = true)
{
    const QStringList words = text.split(QLatin1Char(' '));
    const qreal charWidth = full ? (right - left) / text.size() : 5.5;
    qreal x = left;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const qreal width = words[i].size() * charWidth;
        page.words.append(
            {words[i], QRectF(x, top, width, kHeight), i + 1 < words.size(), i + 1 == words.size()});
        x += width + charWidth;
    }
}

PdfPage Page()
{
    PdfPage page;
    page.size = QSizeF(595, 842);
    return page;
}

TEST(PdfLayout, ColumnsAreReadOneAfterTheOtherInBandsUnderWhatSpansThem)
{
    PdfPage page = Page();
    Print(page, 60, 530, 60, QStringLiteral("A Title Over Both Columns"), false);
    const auto column = [&](qreal left, qreal right, qreal top, const QString &name) {
        for (int i = 0; i < 3; ++i)
            Print(page, left, right, top + 14 * i,
                  QStringLiteral("%1 line %2 of the column text goes on here").arg(name).arg(i + 1));
        Print(page, left, right, top + 42, name + QStringLiteral(" ends."), false);
    };
    column(60, 280, 100, QStringLiteral("left"));
    column(310, 530, 100, QStringLiteral("right"));
    Print(page, 60, 530, 180, QStringLiteral("a paragraph across the page between the bands goes on and"));
    Print(page, 60, 530, 194, QStringLiteral("ends here."), false);
    column(60, 280, 230, QStringLiteral("lower left"));
    column(310, 530, 230, QStringLiteral("lower right"));

    PdfLayout layout;
    layout.AddPage(page);
    const auto paragraph = [](const QString &name) -> QString {
        QStringList lines;
        for (int i = 1; i <= 3; ++i)
            lines << QStringLiteral("%1 line %2 of the column text goes on here").arg(name).arg(i);
        return lines.join(QLatin1Char(' ')) + QLatin1Char(' ') + name + QStringLiteral(" ends.");
    };
    EXPECT_EQ(
        layout.Paragraphs(),
        (QStringList{QStringLiteral("A Title Over Both Columns"), paragraph(QStringLiteral("left")),
                     paragraph(QStringLiteral("right")),
                     QStringLiteral("a paragraph across the page between the bands goes on and ends here."),
                     paragraph(QStringLiteral("lower left")), paragraph(QStringLiteral("lower right"))}));
}

// Books set the author on even pages and the title on odd ones: the title here stands on
// three pages of seven only; the page numbers differ on every page. A paragraph that a page break interrupts
// goes on over it.
TEST(PdfLayout, AlternatingHeadsAndPageNumbersAreLeftOut)
{
    const QStringList words = {QStringLiteral("first"),  QStringLiteral("second"), QStringLiteral("third"),
                               QStringLiteral("fourth"), QStringLiteral("fifth"),  QStringLiteral("sixth"),
                               QStringLiteral("seventh")};
    PdfLayout layout;
    for (int p = 0; p < 7; ++p) {
        PdfPage page = Page();
        Print(page, 250, 340, 30, p % 2 ? QStringLiteral("A Book Title") : QStringLiteral("Some Author"),
              false);
        Print(page, 60, 530, 300,
              QStringLiteral("The %1 page opens with a line of its own text that fills it.").arg(words[p]));
        Print(page, 60, 530, 314, QStringLiteral("Its second line runs on to the next page where the"));
        Print(page, 290, 300, 800, QString::number(p + 1), false);
        layout.AddPage(page);
    }
    const QStringList paragraphs = layout.Paragraphs();
    ASSERT_EQ(paragraphs.size(), 1) << paragraphs.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(paragraphs[0].startsWith(QStringLiteral(
        "The first page opens with a line of its own text that fills it. Its second line runs on "
        "to the next page where the The second page opens")))
        << paragraphs[0].toStdString();
    for (const char *running : {"Author", "Title", "1", "7"})
        EXPECT_FALSE(paragraphs[0].contains(QLatin1String(running))) << running;
}

} // namespace
