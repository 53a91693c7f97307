// The layout rules on pages made up here, for what the printed fixtures do not show: a title
// over two columns with a paragraph across both between them, and heads that alternate.
#include "intake/pdf_layout.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

constexpr qreal kHeight = 12;

// One printed line from left to right, its words spread evenly: a full line reaches right.
void Print(PdfPage &page, qreal left, qreal right, qreal top, const QString &text, bool full = true,
           qreal height = kHeight)
{
    // A text without a space gives one word, and the width below then divides by its length, so an
    // empty text must not be printed as a full line.
    const QStringList words = text.split(QLatin1Char(' '));
    const qreal space = 3;
    // The divisor is the number of characters that are not spaces, so the last word of a full line
    // ends exactly at right. A short line ignores right: "It ends." from 60 has words 11 and 27.5
    // wide with 3 between them, and ends at 101.5.
    const qreal charWidth =
        full ? (right - left - space * (words.size() - 1)) / (text.size() - words.size() + 1) : 5.5;
    qreal x = left;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const qreal width = words[i].size() * charWidth;
        // The first flag is true for every word but the last, the second for the last one alone,
        // so each call to Print marks the end of one line, even when another call puts words at
        // the same height.
        page.words.append(
            {words[i], QRectF(x, top, width, height), i + 1 < words.size(), i + 1 == words.size()});
        x += width + space;
    }
}

PdfPage Page()
{
    PdfPage page;
    page.size = QSizeF(595, 842);
    return page;
}

// The gutter of both bands lies at the same place, 280 to 310, with only the spanning paragraph
// between them. Reading straight down the left column would run "left ends." into "lower left", so
// the order expected shows that each band is finished before the next begins.
TEST(PdfLayout, ColumnsAreReadOneAfterTheOtherInBandsUnderWhatSpansThem)
{
    PdfPage page = Page();
    Print(page, 60, 530, 60, QStringLiteral("A Title Over Both Columns"), false);
    // Three full lines and a short one: the short line marks where the column's paragraph ends.
    // From a top of 100 they stand at 100, 114, 128 and 142, so the block ends at 154 and leaves
    // 26 points before the spanning line at 180.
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
    // The return type is spelled out so that the lambda gives a finished QString. Where Qt's
    // string builder is switched on, a deduced type would be an expression that refers to the
    // local list after it is gone.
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

// A column of one paragraph: full lines that name it, and a short last one.
void Column(PdfPage &page, qreal left, qreal right, qreal top, const QString &name, int lines = 4)
{
    // One line is held back for the short ending: 4 lines give three full ones and the ending at
    // top + 42, and 1 gives the ending alone.
    for (int i = 0; i < lines - 1; ++i)
        Print(page, left, right, top + 14 * i,
              QStringLiteral("%1 text line %2 runs on").arg(name).arg(i + 1));
    Print(page, left, right, top + 14 * (lines - 1), name + QStringLiteral(" ends."), false);
}

QString ColumnText(const QString &name, int lines = 4)
{
    QStringList parts;
    for (int i = 0; i < lines - 1; ++i)
        parts << QStringLiteral("%1 text line %2 runs on").arg(name).arg(i + 1);
    return parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + name + QStringLiteral(" ends.");
}

struct Layout
{
    const char *name;
    // A plain function pointer takes only lambdas that capture nothing, which is why the pages
    // below spell out the column names again instead of using the strings a to e.
    void (*print)(PdfPage &);
    QStringList paragraphs;
};

// Pages cut into blocks by their white space, at any depth: columns under what spans them,
// a band of three columns under one of two, a table beside the text.
TEST(PdfLayout, BlocksAreReadOneAfterTheOther)
{
    const QString a = QStringLiteral("alpha"), b = QStringLiteral("beta"), c = QStringLiteral("gamma"),
                  d = QStringLiteral("delta"), e = QStringLiteral("epsilon");
    const Layout layouts[] = {
        {"three columns under a title",
         [](PdfPage &page) {
             // The title runs from 200 to 305: it covers part of the first gutter, 190 to 222, and
             // does not reach the second, 372 to 404. It must still be read by itself ahead of all
             // three columns.
             Print(page, 200, 400, 60, QStringLiteral("Instructions For Use"), false);
             Column(page, 40, 190, 100, QStringLiteral("alpha"), 6);
             Column(page, 222, 372, 100, QStringLiteral("beta"), 6);
             // This column stops at 140 while its neighbours go on to 182, so columns need not be
             // of one length to be read as a set.
             Column(page, 404, 554, 100, QStringLiteral("gamma"), 3);
         },
         {QStringLiteral("Instructions For Use"), ColumnText(a, 6), ColumnText(b, 6), ColumnText(c, 3)}},
        {"three columns over two",
         [](PdfPage &page) {
             Column(page, 40, 190, 60, QStringLiteral("alpha"));
             Column(page, 222, 372, 60, QStringLiteral("beta"));
             Column(page, 404, 554, 60, QStringLiteral("gamma"));
             // No vertical gap runs through the whole page: the gutters above, 190 to 222 and 372
             // to 404, lie over these two columns, and the gutter here, 282 to 312, lies under
             // beta. The page has to be cut across first, in the white space from 114 to 150, and
             // only then into columns.
             Column(page, 40, 282, 150, QStringLiteral("delta"));
             Column(page, 312, 554, 150, QStringLiteral("epsilon"));
         },
         {ColumnText(a), ColumnText(b), ColumnText(c), ColumnText(d), ColumnText(e)}},
        {"a table beside the text",
         [](PdfPage &page) {
             // Each row is two separate prints with a gap of 48.5 points between them, from 81.5
             // to 130, yet the table is expected row by row and not as a column of regions
             // followed by a column of weights. The lines share their heights with the text beside
             // them, so reading straight across the page would mix the two.
             for (int row = 0; row < 6; ++row) {
                 Print(page, 40, 100, 60 + 14 * row, QStringLiteral("Region %1").arg(row), false);
                 Print(page, 130, 190, 60 + 14 * row, QStringLiteral("%1.5 kg").arg(row * 7), false);
             }
             Column(page, 240, 554, 60, QStringLiteral("alpha"), 7);
         },
         {QStringLiteral("Region 0 0.5 kg Region 1 7.5 kg Region 2 14.5 kg Region 3 21.5 kg Region 4 "
                         "28.5 kg Region 5 35.5 kg"),
          ColumnText(a, 7)}},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        PdfPage page = Page();
        layout.print(page);
        // A new layout for each case, since one layout reads all the pages added to it as a single
        // document.
        PdfLayout reading;
        reading.AddPage(page);
        EXPECT_EQ(reading.Paragraphs(), layout.paragraphs);
    }
}

// Items of one to four lines, their lines hanging under the text, hyphenated at line ends;
// bullets set apart from their text (a tab) or close to it, numbers and letters; each item
// read as its text, without its marker.
TEST(PdfLayout, ListItemsAreParagraphsOfTheirOwn)
{
    PdfPage page = Page();
    qreal y = 60;
    // Prints the marker at 72 and every line of the text at 90, and moves the shared y down a line
    // at a time, so items follow one another with no extra space. Only the marker and the short
    // last line tell where one item ends and the next starts.
    const auto item = [&](const QString &marker, const QStringList &lines) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The marker has the height of the first line and its own width: a bullet ends at 77.5
            // and leaves 12.5 points before the text, while "1." ends at 83 and leaves 7.
            if (i == 0)
                Print(page, 72, 80, y, marker, false);
            Print(page, 90, 500, y, lines[i], i + 1 < lines.size());
            y += 14;
        }
    };
    Print(page, 72, 500, y, QStringLiteral("The list below has items of every length and kind, as"));
    y += 14;
    Print(page, 72, 500, y, QStringLiteral("lists do:"), false);
    y += 14;
    item(QStringLiteral("\u2022"), {QStringLiteral("one line only")});
    // The hyphen at the end of the line belongs to the break and not to the word, so the two
    // halves must be joined without it and without a space. The same holds for "mate-" and "rial"
    // in the next item.
    item(QStringLiteral("\u2022"), {QStringLiteral("two lines, the first of them broken in the okre-"),
                                    QStringLiteral("\u015blonych place")});
    item(QStringLiteral("1."),
         {QStringLiteral("three lines of a numbered item whose mate-"),
          QStringLiteral("rial runs on and on and on to the next line and"), QStringLiteral("ends")});
    item(QStringLiteral("b)"),
         {QStringLiteral("four lines of an item with a letter that runs on"),
          QStringLiteral("and on to a second line and a third line that"),
          QStringLiteral("runs on again until a fourth line that comes"), QStringLiteral("last")});
    item(QStringLiteral("2."), {QStringLiteral("single")});
    // Nothing but the return to the margin at 72 sets this paragraph off from the list: it comes
    // 14 points below the last item, like any next line.
    Print(page, 72, 500, y, QStringLiteral("After the list the text goes on at the left margin of the"));
    Print(page, 72, 500, y + 14, QStringLiteral("page."), false);

    PdfLayout layout;
    layout.AddPage(page);
    EXPECT_EQ(
        layout.Paragraphs(),
        (QStringList{QStringLiteral("The list below has items of every length and kind, as lists do:"),
                     QStringLiteral("one line only"),
                     QStringLiteral("two lines, the first of them broken in the okre\u015blonych place"),
                     QStringLiteral("three lines of a numbered item whose material runs on and on and on "
                                    "to the next line and ends"),
                     QStringLiteral("four lines of an item with a letter that runs on and on to a second "
                                    "line and a third line that runs on again until a fourth line that "
                                    "comes last"),
                     QStringLiteral("single"),
                     QStringLiteral("After the list the text goes on at the left margin of the page.")}));
}

// A heading of the body's size and its number set apart before it, the number given after
// the title as some makers order it.
TEST(PdfLayout, NumberedHeadingsStandAloneNumberFirst)
{
    PdfPage page = Page();
    Print(page, 72, 500, 60, QStringLiteral("The paragraph before the heading runs to its very last"));
    Print(page, 72, 500, 74, QStringLiteral("line."), false);
    // The title goes into the page before its number, though both stand at 100. The number ends at
    // 99.5 and the title starts at 110, so the expected "3.1.4 Hydrographic events" comes from
    // their places on the line and not from the order in which they were added.
    Print(page, 110, 300, 100, QStringLiteral("Hydrographic events"), false);
    Print(page, 72, 100, 100, QStringLiteral("3.1.4"), false);
    Print(page, 72, 500, 114, QStringLiteral("There are implied associations between the events and"));
    Print(page, 72, 500, 128, QStringLiteral("them."), false);
    Print(page, 72, 300, 150, QStringLiteral("4 Methods"), false);
    // The line before is a heading only 14 points above, the same step as between lines of a
    // paragraph, so white space below cannot be what sets the heading apart. This line is full,
    // and the next one, although it begins with "12", has to continue it.
    Print(page, 72, 500, 164, QStringLiteral("Methods come after the events and run to the end of"));
    // A line of running text that starts with a number is no heading.
    Print(page, 72, 500, 178, QStringLiteral("12 Polish towns that the survey took in one by one and"));
    Print(page, 72, 500, 192, QStringLiteral("it."), false);
    PdfLayout layout;
    layout.AddPage(page);
    EXPECT_EQ(layout.Paragraphs(),
              (QStringList{QStringLiteral("The paragraph before the heading runs to its very last line."),
                           QStringLiteral("3.1.4 Hydrographic events"),
                           QStringLiteral("There are implied associations between the events and them."),
                           QStringLiteral("4 Methods"),
                           QStringLiteral("Methods come after the events and run to the end of 12 Polish "
                                          "towns that the survey took in one by one and it.")}));
}

// Books set the author on even pages and the title on odd ones: the title here stands on
// three pages of seven only; the page numbers differ on every page. A paragraph that a page break interrupts
// goes on over it.
TEST(PdfLayout, AlternatingHeadsAndPageNumbersAreLeftOut)
{
    // The page words are spelled out so that the body holds no digit. A "1" or "7" found in the
    // text at the end can then only be a page number that was not left out.
    const QStringList words = {QStringLiteral("first"),  QStringLiteral("second"), QStringLiteral("third"),
                               QStringLiteral("fourth"), QStringLiteral("fifth"),  QStringLiteral("sixth"),
                               QStringLiteral("seventh")};
    PdfLayout layout;
    for (int p = 0; p < 7; ++p) {
        PdfPage page = Page();
        // Pages are counted from 0, so the title stands on 1, 3 and 5 and the author on 0, 2, 4
        // and 6. Neither is on a majority large enough to cover the document, and neighbouring
        // pages never share a head.
        Print(page, 250, 340, 30, p % 2 ? QStringLiteral("A Book Title") : QStringLiteral("Some Author"),
              false);
        Print(page, 60, 530, 300,
              QStringLiteral("The %1 page opens with a line of its own text that fills it.").arg(words[p]));
        // This line is the same on every page and at the same height, but it is body text and must
        // stay. It is also full and has no full stop, which lets the paragraph go on over the page
        // break.
        Print(page, 60, 530, 314, QStringLiteral("Its second line runs on to the next page where the"));
        Print(page, 290, 300, 800, QString::number(p + 1), false);
        layout.AddPage(page);
    }
    const QStringList paragraphs = layout.Paragraphs();
    // Stops the test here if the pages were not joined into one paragraph, since what follows
    // reads paragraphs[0].
    ASSERT_EQ(paragraphs.size(), 1) << paragraphs.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(paragraphs[0].startsWith(QStringLiteral(
        "The first page opens with a line of its own text that fills it. Its second line runs on "
        "to the next page where the The second page opens")))
        << paragraphs[0].toStdString();
    for (const char *running : {"Author", "Title", "1", "7"})
        EXPECT_FALSE(paragraphs[0].contains(QLatin1String(running))) << running;
}

// A head needs two other pages that print it; the title on the first page, where the heads
// of later pages stand but larger, stays; a note's number alone on its line goes.
TEST(PdfLayout, RunningHeadsTitleAndLoneNoteNumbers)
{
    PdfLayout layout;
    for (int p = 0; p < 4; ++p) {
        PdfPage page = Page();
        // Same words and same top as the later heads; only the height differs, 18 against 9, and
        // the words of a short line are equally wide at any height. The size is therefore what can
        // keep the title from being dropped with the heads.
        if (p == 0)
            Print(page, 150, 450, 30, QStringLiteral("A Study of Reform"), false, 18);
        else
            Print(page, 250, 340, 30, QStringLiteral("A Study of Reform"), false, 9);
        // Each of these two pages has just one other that prints the line, one short of what a
        // head needs, so both copies must be kept. The running head stands on three pages, which
        // gives each of them two others.
        if (p == 1 || p == 2)
            Print(page, 60, 530, 60, QStringLiteral("Shared By Two Pages"), false);
        Print(page, 60, 530, 300,
              QStringLiteral("Page %1 has a line of its own text that fills it.").arg(p + 1));
        Print(page, 60, 530, 314, QStringLiteral("It ends."), false);
        if (p == 1) {
            // The number is a separate print, smaller than the note and at the same top. It is
            // expected to vanish while the text of the note stays as a paragraph.
            Print(page, 60, 66, 700, QStringLiteral("1"), false, 6);
            Print(page, 72, 530, 700, QStringLiteral("See the annual report."), false, 9);
        }
        layout.AddPage(page);
    }
    const QStringList paragraphs = layout.Paragraphs();
    const QString all = paragraphs.join(QLatin1Char('|'));
    ASSERT_FALSE(paragraphs.isEmpty());
    EXPECT_EQ(paragraphs.front(), QStringLiteral("A Study of Reform")) << all.toStdString();
    // Counts in the joined text, so a head that slipped into the middle of another paragraph would
    // be found as well. The counts below are taken on the list and compare whole paragraphs.
    EXPECT_EQ(all.count(QStringLiteral("A Study of Reform")), 1) << all.toStdString();
    EXPECT_EQ(paragraphs.count(QStringLiteral("Shared By Two Pages")), 2) << all.toStdString();
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("See the annual report."))) << all.toStdString();
    // Must ask the list and not the joined text, because the body itself says "Page 1 has a line".
    EXPECT_FALSE(paragraphs.contains(QStringLiteral("1"))) << all.toStdString();
}

} // namespace

namespace {

// Paragraphs set in or smaller than the body between its paragraphs, and what only looks
// so: a first-line indent, a hanging indent, centred lines, a single line, a list's hanging
// lines, a note at the foot of the page.
TEST(PdfLayout, QuotationsAreToldByTheirIndentAndSize)
{
    PdfPage page = Page();
    qreal y = 60;
    // Lines of a paragraph from left to right, its last line short.
    const auto paragraph = [&](qreal first, qreal left, qreal right, const QStringList &lines,
                               qreal height = kHeight) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Print(page, i == 0 ? first : left, right, y, lines[i], i + 1 < lines.size(), height);
            y += 14;
        }
        y += 6;
    };
    // The name becomes the first word, by which the result is recognised below. The first line
    // starts at 84 and the rest at 60, and that indent alone must not count as set in.
    const auto body = [&](const QString &name) {
        paragraph(84, 60, 530,
                  {name + QStringLiteral(" opens a paragraph of the body that runs to the edge"),
                   QStringLiteral("of the column and on over a second line of the page to"),
                   QStringLiteral("its end.")});
    };
    body(QStringLiteral("First"));
    // All lines start at 100, which is 40 points in from the body's edge at 60, hence the 40
    // expected for this paragraph.
    paragraph(100, 100, 530,
              {QStringLiteral("Quoted words set in from the edge by forty points run to"),
               QStringLiteral("the right edge and go on over the next line of the page"),
               QStringLiteral("as well.")});
    body(QStringLiteral("Second"));
    // At the body's own edge but 10 high against 12, so it is told by its size: 10 / 12 is
    // expected as 0.83.
    paragraph(60, 60, 530,
              {QStringLiteral("Smaller words set in ten points stand between the body and"),
               QStringLiteral("go on to a second and a third line of smaller type that"),
               QStringLiteral("ends.")},
              10);
    body(QStringLiteral("Third"));
    paragraph(60, 100, 530,
              {QStringLiteral("Hanging entry whose first line stands out at the edge and"),
               QStringLiteral("whose other lines hang in by forty points under it to"),
               QStringLiteral("the right edge of the column and on to a third line"),
               QStringLiteral("that ends.")});
    for (const QString &line : {QStringLiteral("Centred lines of a paragraph set in the middle"),
                                QStringLiteral("of the page each start at another place"),
                                QStringLiteral("and end at another too")}) {
        // The width counts spaces at 5.5 where Print uses 3, so a line ends somewhat left of the
        // computed edge, but its start is exact: the first one has 46 characters, is taken as 253
        // wide and starts at 168.5. The three starts all differ, at 168.5, 187.75 and 234.5.
        const qreal width = 5.5 * line.size();
        Print(page, 295 - width / 2, 295 + width / 2, y, line, false);
        y += 14;
    }
    y += 6;
    body(QStringLiteral("Fourth"));
    paragraph(100, 100, 530, {QStringLiteral("Single line set in by forty points.")});
    body(QStringLiteral("Fifth"));
    // Print does not move y, so the bullet shares the line of the item that follows. The item's
    // text stands at 100 just as the quoted paragraph does, and only the bullet shows that it is
    // not a quotation.
    Print(page, 72, 80, y, QStringLiteral("\u2022"), false);
    paragraph(100, 100, 530,
              {QStringLiteral("an item of a list whose text stands in by forty points and"),
               QStringLiteral("hangs under its text on the second line of the item")});
    body(QStringLiteral("Sixth"));
    // Placed by hand far below the text, whose last line is at 588. Its height is 9, yet the size
    // expected is 1.00, so small type at the foot does not pass for a quotation. The leading "1"
    // is dropped, which makes "A" the first word.
    Print(page, 60, 530, 780,
          QStringLiteral("1 A note at the foot of the page, set smaller than the body, runs"), true, 9);
    Print(page, 60, 530, 791, QStringLiteral("on to a second line."), false, 9);

    PdfLayout layout;
    layout.AddPage(page);
    QStringList read;
    // Each paragraph is cut down to its first word, its indent and its size with two decimals, so
    // one comparison covers order, splitting and both measures. The first words therefore have to
    // differ.
    for (const PdfParagraph &p : layout.Read())
        read.append(QStringLiteral("%1 %2 %3")
                        .arg(p.text.section(QLatin1Char(' '), 0, 0))
                        .arg(p.setIn)
                        .arg(p.size, 0, 'f', 2));
    EXPECT_EQ(read, (QStringList{
                        QStringLiteral("First 0 1.00"),
                        QStringLiteral("Quoted 40 1.00"),
                        QStringLiteral("Second 0 1.00"),
                        QStringLiteral("Smaller 0 0.83"),
                        QStringLiteral("Third 0 1.00"),
                        // The layout reads the lines that hang, and each centred line, as
                        // paragraphs of their own; none of them is set in.
                        QStringLiteral("Hanging 0 1.00"),
                        QStringLiteral("whose 0 1.00"),
                        QStringLiteral("Centred 0 1.00"),
                        QStringLiteral("of 0 1.00"),
                        QStringLiteral("and 0 1.00"),
                        QStringLiteral("Fourth 0 1.00"),
                        QStringLiteral("Single 0 1.00"),
                        QStringLiteral("Fifth 0 1.00"),
                        QStringLiteral("an 0 1.00"),
                        QStringLiteral("Sixth 0 1.00"),
                        QStringLiteral("A 0 1.00"),
                    }));
}

} // namespace
