// PDFs read as a reader reads them: their phrases against those of the documents they were
// printed from, the PDFs that cannot be read, and a long one called off.
#include "app/document_loading.h"
#include "i18n/intake_texts.h"
#include "intake/libreoffice_converter.h"
#include "intake/pdf_reader.h"
#include "intake/plain_reading.h"
#include "intake_window.h"
#include "phrase_match.h"
#include "pdf_maker.h"
#include "search/check_run.h"
#include "sentences/sentences.h"
#include "typeset_pdf.h"
#include "support/wait.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>


namespace {

QString PdfFixture(const QString &name)
{
    return IntakeFixture(QStringLiteral("pdf/") + name);
}

// The phrases a check of the loaded text would search.
QStringList PhrasesOf(TKorvex1 &w)
{
    LineList queue;
    QString marker;
    PrepareQueue(TextWithCrLf(*w.RichEdit1->document()), queue, marker);
    return queue.Lines();
}

QStringList PhrasesLoaded(const QString &path, std::shared_ptr<IDocumentConverter> converter)
{
    IntakeWindow w(std::move(converter));
    w->LoadDocument(path);
    WaitForLoad(*w);
    EXPECT_TRUE(w.messages->errors.isEmpty()) << w.messages->errors.join(QLatin1Char('\n')).toStdString();
    return PhrasesOf(*w);
}

struct PrintedDocument
{
    const char *name;
    QStringList runningText; // heads and feet, which no phrase may hold
};

std::ostream &operator<<(std::ostream &os, const PrintedDocument &d)
{
    return os << d.name;
}

class PrintedAsPdf : public ::testing::TestWithParam<PrintedDocument>
{
};

// The source document goes through LibreOffice as any such document does; its PDF through
// the PDF reader. Every phrase of either that the other lacks is a miss.
TEST_P(PrintedAsPdf, PhrasesMatchTheSourceDocument)
{
    if (LibreOfficeConverter::FindProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const PrintedDocument &doc = GetParam();
    const QString name = QString::fromLatin1(doc.name);
    const QStringList source =
        PhrasesLoaded(PdfFixture(name + QStringLiteral(".fodt")), std::make_shared<LibreOfficeConverter>());
    const QStringList pdf =
        PhrasesLoaded(PdfFixture(name + QStringLiteral(".pdf")), std::make_shared<FakeConverter>());
    ASSERT_GE(source.size(), 40) << "too few phrases to measure by";

    const PhraseMatch match = MatchPhrases(source, pdf);
    const int same = match.same;
    const double share = match.share;
    const QStringList &onlyInPdf = match.onlyInRead, &onlyInSource = match.onlyInSource;
    std::printf("%s: %d of %d source and %d PDF phrases alike (%.1f %%)\n", doc.name, same,
                int(source.size()), int(pdf.size()), 100 * share);
    EXPECT_GE(share, 0.98) << same << " of " << source.size() << " source and " << pdf.size()
                           << " PDF phrases alike\nonly in the PDF:\n"
                           << onlyInPdf.join(QLatin1Char('\n')).toStdString() << "\nonly in the source:\n"
                           << onlyInSource.join(QLatin1Char('\n')).toStdString();

    // The prose holds no number: one in a phrase is a page number that got in.
    static const QRegularExpression digit(QStringLiteral("\\d"));
    for (const QString &phrase : pdf) {
        EXPECT_FALSE(phrase.contains(digit)) << phrase.toStdString();
        for (const QString &running : doc.runningText)
            EXPECT_FALSE(phrase.contains(running, Qt::CaseInsensitive)) << phrase.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PrintedAsPdf,
    ::testing::Values(PrintedDocument{"one_column", {}}, PrintedDocument{"two_columns", {}},
                      PrintedDocument{"running_heads",
                                      {QStringLiteral("A History of Municipal"),
                                       QStringLiteral("Korvex test"), QStringLiteral("page")}},
                      PrintedDocument{"footnotes", {}}, PrintedDocument{"hyphenated", {}},
                      PrintedDocument{"booklet", {}}),
    [](const ::testing::TestParamInfo<PrintedDocument> &info) { return std::string(info.param.name); });

struct Unreadable
{
    const char *name;
    QString (*message)(int, const QString &);
};

std::ostream &operator<<(std::ostream &os, const Unreadable &u)
{
    return os << u.name;
}

class UnreadablePdf : public ::testing::TestWithParam<Unreadable>
{
};

// Said in the site's language, and nothing changes: the text, its findings, the buttons.
TEST_P(UnreadablePdf, SaysWhyAndChangesNothing)
{
    QTemporaryDir dir;
    QString path = PdfFixture(QString::fromLatin1(GetParam().name));
    if (!QFileInfo::exists(path)) // the scan is made here
        path = WriteFile(dir, QString::fromLatin1(GetParam().name), MakePdf({{}, {}, {}}));
    const QString name = QFileInfo(path).fileName();
    for (const int site : {1, 2}) {
        SCOPED_TRACE(site);
        IntakeWindow w;
        w->ComboBox1->setCurrentIndex(site);
        w->RichEdit1->setPlainText(QStringLiteral("the text so far"));
        new QTreeWidgetItem(w->ListView1, {QStringLiteral("found"), QStringLiteral("http://x/")});
        w->LoadDocument(path);
        WaitForLoad(*w);
        ASSERT_EQ(w.messages->errors.size(), 1);
        EXPECT_EQ(w.messages->errors.front(), GetParam().message(site, name));
        EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("the text so far"));
        EXPECT_EQ(w->ListView1->topLevelItemCount(), 1);
        EXPECT_TRUE(w->BitBtn4->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadablePdf,
    ::testing::Values(Unreadable{"encrypted.pdf", &i18n::PdfEncrypted},
                      Unreadable{"scan.pdf", &i18n::PdfWithoutText},
                      Unreadable{"damaged.pdf", &i18n::PdfDamaged}),
    [](const ::testing::TestParamInfo<Unreadable> &info) {
        return QString::fromLatin1(info.param.name).section(QLatin1Char('.'), 0, 0).toStdString();
    });

// A page of real prose, 40 lines of it.
QStringList ProsePage(int page)
{
    QStringList lines;
    for (int l = 0; l < 40; ++l)
        lines.append(QStringLiteral("The committee read page %1 of the report and wrote down what it found there.")
                         .arg(page));
    return lines;
}

// What a font without a map to its letters gives: its own glyph numbers read as letters
// (here each letter shifted by three), with signs where a letter has no place.
QStringList UnmappedPage()
{
    QStringList lines;
    for (const QString &line : ProsePage(1)) {
        QString shifted;
        for (const QChar c : line)
            shifted += c.isLower() ? QChar(u'a' + (c.unicode() - u'a' + 3) % 26)
                       : c == QLatin1Char('e') ? QLatin1Char('#') : c;
        shifted.replace(QLatin1Char('o'), QLatin1Char('$'));
        lines.append(shifted);
    }
    return lines;
}

// A scan's text layer that sets every letter apart.
QStringList LetterSpacedPage()
{
    QStringList lines;
    for (const QString &line : ProsePage(1)) {
        QStringList letters;
        for (const QChar c : line)
            if (c != QLatin1Char(' '))
                letters.append(c);
        lines.append(letters.join(QLatin1Char(' ')));
    }
    return lines;
}

// Text that is no words is refused as a picture-only PDF is, and says so.
TEST(PdfReading, TextThatIsNoWordsIsRefused)
{
    const struct
    {
        const char *name;
        QStringList page;
    } kinds[] = {{"unmapped.pdf", UnmappedPage()},
                 {"letter_spaced.pdf", LetterSpacedPage()},
                 {"font_without_map.pdf", {}}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        QTemporaryDir dir;
        const QString name = QString::fromLatin1(kind.name);
        QByteArray pdf;
        if (kind.page.isEmpty()) {
            // Glyphs under names that tell no letter, as a subset font without its map has them.
            TypesetPdf doc;
            const QStringList prose = ProsePage(1);
            for (qsizetype l = 0; l < prose.size(); ++l)
                doc.Unmapped(72, 72 + 14 * qreal(l), prose[l]);
            pdf = doc.Pdf();
        } else {
            pdf = MakePdf({kind.page, kind.page});
        }
        const QString path = WriteFile(dir, name, pdf);
        for (const int site : {0, 5}) {
            IntakeWindow w;
            w->ComboBox1->setCurrentIndex(site);
            w->RichEdit1->setPlainText(QStringLiteral("the text so far"));
            w->LoadDocument(path);
            WaitForLoad(*w);
            ASSERT_EQ(w.messages->errors.size(), 1);
            EXPECT_EQ(w.messages->errors.front(), i18n::PdfNotWords(site, name));
            EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("the text so far"));
        }
    }
}

// The pages that read as words are loaded, and the others named.
TEST(PdfReading, PagesThatAreNoWordsAreLeftOutAndNamed)
{
    QTemporaryDir dir;
    const QString path = WriteFile(
        dir, QStringLiteral("mixed.pdf"),
        MakePdf({ProsePage(1), UnmappedPage(), LetterSpacedPage(), ProsePage(4), UnmappedPage(),
                 QStringList(40, QStringLiteral("Der Ausschuss las Seite 6 des Berichts und schrieb auf, was er dort "
                                                "fand."))}));
    IntakeWindow w;
    w->ComboBox1->setCurrentIndex(1);
    w->LoadDocument(path);
    WaitForLoad(*w);
    EXPECT_TRUE(w.messages->errors.isEmpty()) << w.messages->errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w.messages->informed.size(), 1);
    EXPECT_EQ(w.messages->informed.front(), i18n::PdfPagesLeftOut(1, QStringLiteral("mixed.pdf"), {2, 3, 5}));
    EXPECT_TRUE(w.messages->informed.front().endsWith(QStringLiteral("Pages left out: 2, 3, 5.")));
    const QString text = w->RichEdit1->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("read page 1 of")));
    EXPECT_TRUE(text.contains(QStringLiteral("Der Ausschuss las Seite 6"))) << "a page in another language is words";
    EXPECT_TRUE(text.contains(QStringLiteral("read page 4 of")));
    EXPECT_FALSE(text.contains(QStringLiteral("C o m"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("frpplwwhh"))) << text.toStdString();
}

QList<QStringList> LongPdfPages(int pages)
{
    QList<QStringList> all;
    for (int p = 0; p < pages; ++p) {
        QStringList lines;
        for (int l = 0; l < 40; ++l)
            lines.append(
                QStringLiteral("Line %1 of page %2 goes on with some more words to read.").arg(l).arg(p));
        all.append(lines);
    }
    return all;
}

TEST(PdfReading, StopsBetweenPagesWhenCalledOff)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("long.pdf"), MakePdf(LongPdfPages(200)));
    QList<int> told;
    int total = 0;
    const PdfReading reading = ReadPdf(
        path, [&] { return told.size() >= 5; },
        [&](int done, int of) {
            told.append(done);
            total = of;
        });
    EXPECT_EQ(reading.outcome, PdfReading::Outcome::Cancelled);
    EXPECT_TRUE(reading.paragraphs.isEmpty());
    EXPECT_EQ(told, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(total, 200);
}

// The window shows the pages as they are read and Cancel leaves everything as it was.
TEST(PdfReading, CancelDuringALongPdfKeepsTheText)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("long.pdf"), MakePdf(LongPdfPages(3000)));
    IntakeWindow w;
    w->show();
    w->RichEdit1->setPlainText(QStringLiteral("kept"));
    w->LoadDocument(path);
    ASSERT_TRUE(w->IsLoadingDocument());
    LoadingState *loading = w->DocumentLoading();
    EXPECT_TRUE(testing_wait::WaitUntil(
        [&] { return loading->PanelText()->text().contains(QStringLiteral("of 3000")); }, 60'000))
        << loading->PanelText()->text().toStdString();
    EXPECT_TRUE(loading->PanelText()->text().startsWith(QString::fromUtf8("Loading “long.pdf”: page ")));
    EXPECT_TRUE(w->IsLoadingDocument()) << "read all 3000 pages before Cancel";

    QTest::mouseClick(loading->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(w->IsLoadingDocument());
    EXPECT_TRUE(testing_wait::WaitUntil([&] { return loading->Loader().ThreadsRunning() == 0; }, 60'000));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("kept"));
    EXPECT_TRUE(w.messages->errors.isEmpty());
    EXPECT_FALSE(loading->Panel()->isVisible());
    EXPECT_TRUE(w->BitBtn2->isEnabled());
}

// By content first: a PDF under another name is still one; a .pdf that is not is a broken
// PDF, not text.
TEST(PdfReading, KnownByItsHeaderOrItsName)
{
    EXPECT_TRUE(IsPdf(QStringLiteral("/x/thesis.txt"), "%PDF-1.7\n..."));
    EXPECT_TRUE(IsPdf(QStringLiteral("/x/mail.eml"), "junk before it\r\n%PDF-1.4\n"));
    EXPECT_TRUE(IsPdf(QStringLiteral("/x/Thesis.PDF"), "not really"));
    EXPECT_FALSE(IsPdf(QStringLiteral("/x/notes.txt"), "plain notes about %PD"));
    EXPECT_FALSE(IsPdf(QStringLiteral("/x/doc.docx"), "PK\x03\x04"));

    QTemporaryDir dir;
    IntakeWindow w;
    w->LoadDocument(WriteFile(dir, QStringLiteral("thesis.txt"),
                              MakePdf({{QStringLiteral("A thesis saved under the wrong name.")}})));
    WaitForLoad(*w);
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("A thesis saved under the wrong name."));
}

// Converted documents: the note markers go, so the sentence around one is its own words; the
// notes themselves stay, each a paragraph.
TEST(NoteMarkers, LeftOutOfConvertedDocuments)
{
    // As LibreOffice 7 writes them, and as the HTML of other versions has them.
    const QString html =
        QStringLiteral("<p>the results of agricultural<a class=\"sdfootnoteanc\" name=\"sdfootnote1anc\" "
                       "href=\"#sdfootnote1sym\"><sup>1</sup></a> cooperatives and of trade<sup><a "
                       "href=\"#sdfootnote2sym\">2</a></sup> unions, as endnotes<A "
                       "HREF=\"#sdendnote1sym\"><SUP>i</SUP></A> say.</p>"
                       "<div id=\"sdfootnote1\"><p><a class=\"sdfootnotesym\" name=\"sdfootnote1sym\" "
                       "href=\"#sdfootnote1anc\">1</a>See\n\tthe annual report.</p></div>"
                       "<p>A link to <a href=\"#chapter2\">chapter 2</a> stays.</p>");
    QTextDocument doc;
    doc.setHtml(HtmlWithoutNoteMarkers(html));
    EXPECT_EQ(doc.toPlainText(),
              QStringLiteral("the results of agricultural cooperatives and of trade unions, as "
                             "endnotes say.\nSee the annual report.\nA link to chapter 2 stays."));
}

TEST(NoteMarkers, ARealConvertedDocumentIsSearchedAsItsWords)
{
    if (LibreOfficeConverter::FindProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    IntakeWindow w(std::make_shared<LibreOfficeConverter>());
    w->LoadDocument(PdfFixture(QStringLiteral("footnotes.fodt")));
    WaitForLoad(*w);
    const QString text = w->RichEdit1->toPlainText();
    // Footnote 1 follows "agricultural" in the source; the note's own text is there too.
    EXPECT_TRUE(text.contains(QStringLiteral("of agricultural cooperatives")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("\nSee the annual report of the committee for the complete figures.")));
    static const QRegularExpression glued(QStringLiteral("\\p{L}\\d"));
    EXPECT_FALSE(text.contains(glued)) << text.toStdString();
}

} // namespace
