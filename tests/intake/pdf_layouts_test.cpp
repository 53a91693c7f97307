// PDFs of the layouts that papers, booklets and theses use, set here (see typeset_pdf.h):
// their phrases against those of the text they were set from.
#include "intake/pdf_reader.h"
#include "intake_window.h"
#include "phrase_match.h"
#include "search/check_run.h"
#include "sentences/block_quotes.h"
#include "sentences/sentences.h"
#include "typeset_pdf.h"

#include <QDir>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Sentences that differ from one another, from a few words each, with the places where a
// word may break marked (U+00AD).
QStringList Sentences(int count, int seed, bool polish = false)
{
    // One list for each place in the sentence, and one entry is drawn from each. Real hyphens, as
    // in "fellow-pupil", stand beside the marked breaks because the two must be read differently
    // at a line end: the first keeps its hyphen, the second loses it.
    static const QStringList en[] = {
        {QStringLiteral("The"), QStringLiteral("A"), QStringLiteral("Every"), QStringLiteral("One")},
        {QStringLiteral("com\u00admit\u00adtee"), QStringLiteral("mu\u00adnic\u00adi\u00adpal council"),
         QStringLiteral("fellow-pupil"), QStringLiteral("ad\u00admin\u00adis\u00adtra\u00adtion"),
         QStringLiteral("agri\u00adcul\u00adtural co\u00adop\u00ader\u00ada\u00adtive"),
         QStringLiteral("single-document survey")},
        {QStringLiteral("doc\u00adu\u00admented"), QStringLiteral("ques\u00adtioned"),
         QStringLiteral("recorded"), QStringLiteral("de\u00adscribed"),
         QStringLiteral("re\u00adex\u00adam\u00adined")},
        {QStringLiteral("the tech\u00adno\u00adlog\u00adi\u00adcal infra\u00adstruc\u00adture"),
         QStringLiteral("the post-ironic pam\u00adphlets"), QStringLiteral("a go-ahead plan"),
         QStringLiteral("the pour-over coffee"), QStringLiteral("the grave-worms of the chapel"),
         QStringLiteral("the long\u00adstand\u00ading con\u00adse\u00adquences")},
        {QStringLiteral("of the"), QStringLiteral("around the"), QStringLiteral("beyond the"),
         QStringLiteral("within the")},
        {QStringLiteral("northern province"), QStringLiteral("river valley"), QStringLiteral("old harbour"),
         QStringLiteral("market town"), QStringLiteral("eastern district")},
    };
    static const QStringList pl[] = {
        {QStringLiteral("Komisja"), QStringLiteral("Rada gminy"), QStringLiteral("Każdy urząd"),
         QStringLiteral("Ta praca")},
        {QStringLiteral("opisała"), QStringLiteral("zba\u00addała"),
         QStringLiteral("przed\u00adsta\u00adwiła"), QStringLiteral("omówiła")},
        {QStringLiteral("według okre\u00adślo\u00adnych zasad"),
         QStringLiteral("w ujęciu teoretyczno-praktycznym"), QStringLiteral("w sposób społeczno-ekonomiczny"),
         QStringLiteral("na tle biało-czerwonej flagi"),
         QStringLiteral("z udziałem miesz\u00adkań\u00adców")},
        {QStringLiteral("stan"), QStringLiteral("rozwój"), QStringLiteral("przebieg"),
         QStringLiteral("wynik")},
        {QStringLiteral("gospo\u00addarki"), QStringLiteral("admini\u00adstra\u00adcji"),
         QStringLiteral("spół\u00addziel\u00adczości"), QStringLiteral("infra\u00adstruk\u00adtury")},
        {QStringLiteral("w roku"), QStringLiteral("w latach"), QStringLiteral("od roku"),
         QStringLiteral("do roku")},
    };
    const QStringList *parts = polish ? pl : en;
    QStringList sentences;
    // The state depends on the seed alone and unsigned arithmetic wraps by definition, so a seed
    // gives the same sentences on every run and a failure can be repeated.
    unsigned state = unsigned(seed) * 2654435761u + 1;
    for (int i = 0; i < count; ++i) {
        QStringList words;
        for (int p = 0; p < 6; ++p) {
            state = state * 1103515245u + 12345u;
            // Takes the upper bits, because the lowest bits of such a generator repeat after a few
            // steps and the choices would fall into a pattern.
            words << parts[p][int((state >> 16) % unsigned(parts[p].size()))];
        }
        // A number of its own keeps every sentence apart.
        words << (polish ? QStringLiteral("%1.") : QStringLiteral("number %1.")).arg(seed * 1000 + i);
        // The closing number is seed * 1000 + i, so seed 301 starts at 301000. Numbers stay
        // distinct as long as a document uses each seed once and asks for no more than 1000
        // sentences from it; the layouts below choose their seeds accordingly.
        sentences << words.join(QLatin1Char(' '));
    }
    return sentences;
}

QString Prose(int sentences, int seed, bool polish = false)
{
    return Sentences(sentences, seed, polish).join(QLatin1Char(' '));
}

struct Fixture
{
    // Serves as the file name of the PDF and as the last part of the test's name, so it must be
    // unique and, as GoogleTest requires, made of letters, digits and underscores.
    const char *name;
    void (*set)(TypesetPdf &);
};

// Lets GoogleTest print a fixture by its name. It has to be in the namespace of Fixture to be
// found.
std::ostream &operator<<(std::ostream &os, const Fixture &f)
{
    return os << f.name;
}

// Source and PDF both go through the same PrepareQueue, so a difference between the lists comes
// from the text and not from how it is cut. The marker is filled for the call's sake and dropped.
QStringList Phrases(const QString &text)
{
    LineList queue;
    QString marker;
    PrepareQueue(text, queue, marker);
    return queue.Lines();
}

class TypesetAsPdf : public ::testing::TestWithParam<Fixture>
{
};

// Every phrase of the PDF as read is one of the source's: none mixes two columns or a float
// into a sentence, and no more than 2 % go missing.
TEST_P(TypesetAsPdf, PhrasesMatchTheSource)
{
    TypesetPdf doc;
    GetParam().set(doc);
    const QString dir = QStringLiteral(KORVEX_TEST_BINARY_DIR "/typeset");
    // The result is not looked at: if the directory could not be made, opening the file below
    // fails and ends the test.
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + QLatin1String(GetParam().name) + QStringLiteral(".pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(doc.Pdf());
    // Closing writes out what is still buffered, and it has to happen before the window opens the
    // same path.
    file.close();

    IntakeWindow w;
    w->LoadDocument(path);
    // LoadDocument may return before the text is there, so RichEdit1 is read only after this wait.
    WaitForLoad(*w);
    ASSERT_TRUE(w.messages->errors.isEmpty()) << w.messages->errors.join(QLatin1Char('\n')).toStdString();
    { // beside the PDF, for a look at what it was read as
        // Written ahead of the comparison so that it is there when the comparison fails. If it
        // cannot be opened the test goes on without it.
        QFile out(dir + QLatin1Char('/') + QLatin1String(GetParam().name) + QStringLiteral(".txt"));
        if (out.open(QIODevice::WriteOnly))
            out.write((doc.Source() + QStringLiteral("\n=====\n") + w->RichEdit1->toPlainText()).toUtf8());
    }
    // Both texts have their line ends turned into CR LF in the same way before they are cut, so
    // line ends cannot make phrases differ.
    const QStringList source = Phrases(doc.Source().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    const QStringList pdf =
        Phrases(w->RichEdit1->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    // Guards the share below: over a handful of phrases, or none, it would say little about the
    // layout.
    ASSERT_GE(source.size(), 10);

    const PhraseMatch match = MatchPhrases(source, pdf);
    const int same = match.same;
    const double share = match.share;
    const QStringList &onlyInPdf = match.onlyInRead, &onlyInSource = match.onlyInSource;
    std::printf("%s: %d of %d source and %d PDF phrases alike (%.1f %%); %d words and %d compounds broken\n",
                GetParam().name, same, int(source.size()), int(pdf.size()), 100 * share, doc.wordBreaks,
                doc.compoundBreaks);
    // An expectation and not an assertion, so the check for block quotations still runs after a
    // poor match. The message lists the unmatched phrases of both sides, which shows whether
    // columns were mixed or text was lost.
    EXPECT_GE(share, 0.98) << "only in the PDF:\n"
                           << onlyInPdf.join(QLatin1Char('\n')).toStdString() << "\nonly in the source:\n"
                           << onlyInSource.join(QLatin1Char('\n')).toStdString();

    // None of these layouts holds a block quotation: a float set smaller, a list's hanging
    // lines, a heading, the columns of a page are no quotations.
    const QList<bool> quotations = BlockQuotations(*w->RichEdit1->document());
    // Entry i belongs to block i, so the block moves on in the loop header together with the
    // index.
    QTextBlock block = w->RichEdit1->document()->begin();
    for (qsizetype i = 0; i < quotations.size(); ++i, block = block.next())
        EXPECT_FALSE(quotations[i]) << block.text().toStdString();
}

void ThreeColumns(TypesetPdf &doc)
{
    // Three columns 150 points wide with 32 between them. They start at 110, below the title set
    // at 60.
    doc.SetColumns({{40, 190, 110, 780}, {222, 372, 110, 780}, {404, 554, 110, 780}});
    doc.Spanning(60, 16, QStringLiteral("Instructions for the Use of the Council"), 120);
    for (int p = 0; p < 14; ++p)
        doc.Paragraph(Prose(3, p), p > 0);
}

void OneOverTwo(TypesetPdf &doc)
{
    doc.Spanning(60, 16, QStringLiteral("A Study of Municipal Reform"), 150);
    doc.SetColumns({{72, 523, 100, 250}});
    doc.Paragraph(Prose(6, 100), false);
    doc.Paragraph(Prose(5, 101));
    // The two columns begin at 260, ten points under the end of the single one at 250, and their
    // gutter is only 15 wide. The seeds move on to 110 so that no sentence of the upper part comes
    // again.
    doc.SetColumns({{72, 290, 260, 780}, {305, 523, 260, 780}});
    doc.NextColumn();
    for (int p = 0; p < 10; ++p)
        doc.Paragraph(Prose(3, 110 + p), p > 0);
}

// The table is read as a block of its own, row by row.
void TableBesideText(TypesetPdf &doc)
{
    QStringList cells;
    for (int row = 0; row < 12; ++row) {
        // Both numbers are made from the row and differ from line to line: row 8 gives "Region 9",
        // "7.8" and "70 t", as 104 % 97 is 7 and 248 % 89 is 70.
        const QStringList rowCells = {QStringLiteral("Region %1").arg(row + 1),
                                      QStringLiteral("%1.%2").arg(row * 13 % 97).arg(row),
                                      QStringLiteral("%1 t").arg(row * 31 % 89)};
        doc.Text(40, 100 + 14 * row, 9, rowCells[0]);
        doc.Text(120, 100 + 14 * row, 9, rowCells[1]);
        doc.Text(170, 100 + 14 * row, 9, rowCells[2]);
        cells += rowCells;
    }
    // Text sets words at a given place, so the order in which they should be read is stated here:
    // the whole table as one run, row by row, before the prose beside it.
    doc.AddToSource(cells.join(QLatin1Char(' ')));
    doc.SetColumns({{240, 554, 100, 780}});
    for (int p = 0; p < 8; ++p)
        doc.Paragraph(Prose(3, 200 + p), p > 0);
}

void Lists(TypesetPdf &doc)
{
    doc.SetColumns({{72, 400, 72, 780}});
    doc.Paragraph(Prose(2, 300), false);
    const QStringList items = Sentences(14, 301);
    for (int i = 0; i < items.size(); ++i) {
        // One to four lines each.
        QString text = items[i];
        // Item i gets i % 4 further sentences. Since more stays below 4, the seeds 400 + i * 4 +
        // more never meet: item 7 takes 428, 429 and 430.
        for (int more = 0; more < i % 4; ++more)
            text += QLatin1Char(' ') + Sentences(1, 400 + i * 4 + more).front();
        // Items 0 to 6 have bullets, and 7 to 13 are numbered 1. to 7.
        if (i < 7)
            doc.Item(QStringLiteral("\u2022"), text);
        else
            doc.Item(QString::number(i - 6) + QLatin1Char('.'), text);
    }
    doc.Paragraph(Prose(3, 302), false);
}

void FloatInParagraph(TypesetPdf &doc)
{
    doc.SetColumns({{72, 290, 72, 400}, {305, 523, 72, 400}});
    for (int p = 0; p < 6; ++p) {
        // Asked for before the second paragraph is set, so that the float can fall inside running
        // text. The columns end at 400, which brings the next one soon.
        if (p == 1)
            doc.FloatAtNextColumn({QStringLiteral("cA cB 0.31 0.44"), QStringLiteral("cC cD 0.12 0.95")},
                                  QStringLiteral("Figure 3: Pairs of clusters and the share of each pair."));
        doc.Paragraph(Prose(4, 500 + p), p > 0);
    }
}

void NumberedHeadings(TypesetPdf &doc)
{
    doc.SetColumns({{72, 523, 72, 780}});
    const QStringList titles = {QStringLiteral("1 Introduction"), QStringLiteral("1.1 Hydrographic events"),
                                QStringLiteral("1.2 The river valley"), QStringLiteral("2 Methods"),
                                QStringLiteral("2.1.4 Sampling of the market towns")};
    for (int h = 0; h < titles.size(); ++h) {
        doc.Heading(titles[h]);
        // Two paragraphs follow each heading, with seeds 50 apart so that the five headings cannot
        // make them overlap.
        doc.Paragraph(Prose(4, 600 + h), false);
        doc.Paragraph(Prose(3, 650 + h));
    }
}

void PolishCompounds(TypesetPdf &doc)
{
    doc.SetColumns({{72, 300, 72, 780}});
    // Polish repeats the hyphen when a compound is broken at it: "biało-" and "-czerwonej" must be
    // read as "biało-czerwonej", with one hyphen. The narrow column makes such breaks more
    // frequent.
    doc.RepeatHyphens(true);
    for (int p = 0; p < 12; ++p)
        doc.Paragraph(Prose(4, 700 + p, true), p > 0);
}

void TitleAndRunningHeads(TypesetPdf &doc)
{
    // The running head has the very words of the title, so the two cannot be told apart by their
    // text.
    doc.SetRunningHead(QStringLiteral("A Study of Municipal Reform"));
    doc.Spanning(72, 16, QStringLiteral("A Study of Municipal Reform"), 150);
    doc.SetColumns({{72, 523, 110, 760}});
    for (int p = 0; p < 40; ++p)
        doc.Paragraph(Prose(3, 800 + p), p > 0);
}

// A new layout needs its function above and an entry here. The last argument names each case after
// its fixture, as in Layouts/TypesetAsPdf.PhrasesMatchTheSource/lists, where GoogleTest would
// otherwise use a number.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TypesetAsPdf,
    ::testing::Values(Fixture{"three_columns", ThreeColumns}, Fixture{"one_column_over_two", OneOverTwo},
                      Fixture{"table_beside_text", TableBesideText}, Fixture{"lists", Lists},
                      Fixture{"float_in_paragraph", FloatInParagraph},
                      Fixture{"numbered_headings", NumberedHeadings},
                      Fixture{"polish_compounds", PolishCompounds},
                      Fixture{"title_and_running_heads", TitleAndRunningHeads}),
    [](const ::testing::TestParamInfo<Fixture> &info) { return std::string(info.param.name); });

} // namespace
