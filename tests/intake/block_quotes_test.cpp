// Block quotations and headings of documents loaded as the window loads them: the
// formatting that tells a quotation reaches the text box in every format, and a converted
// document's headings show no number that the document does not have.
#include "intake/libreoffice_converter.h"
#include "intake_window.h"
#include "sentences/block_quotes.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

QString QuotesFixture(const QString &name)
{
    return IntakeFixture(QStringLiteral("quotes/") + name);
}

bool NeedsConverter(const char *name)
{
    const QString n = QString::fromLatin1(name);
    return n.endsWith(QLatin1String(".docx")) || n.endsWith(QLatin1String(".odt"));
}

// The texts of the text box's blocks after the window has loaded the file.
struct Loaded
{
    QStringList blocks;
    QList<bool> quotations;
};

Loaded Load(const QString &path)
{
    IntakeWindow w(std::make_shared<LibreOfficeConverter>());
    w->LoadDocument(path);
    WaitForLoad(*w);
    EXPECT_TRUE(w.messages->errors.isEmpty()) << w.messages->errors.join(QLatin1Char('\n')).toStdString();
    Loaded loaded;
    const QTextDocument &document = *w->RichEdit1->document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        loaded.blocks.append(block.text());
    loaded.quotations = BlockQuotations(document);
    return loaded;
}

class BlockQuotationsOf : public ::testing::TestWithParam<const char *>
{
};

// The same essay in each format: a centred title, headings, body paragraphs with a first-line
// indent, a footnote, a quotation set in, one set in and smaller, a bulleted list, a caption
// and a reference entry with a hanging indent. The two quotations and nothing else.
TEST_P(BlockQuotationsOf, TheTwoQuotationsAndNothingElse)
{
    if (NeedsConverter(GetParam()) && LibreOfficeConverter::FindProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const Loaded loaded = Load(QuotesFixture(QString::fromLatin1(GetParam())));
    ASSERT_EQ(loaded.quotations.size(), loaded.blocks.size());
    QStringList flagged;
    for (qsizetype i = 0; i < loaded.blocks.size(); ++i)
        if (loaded.quotations[i])
            flagged.append(loaded.blocks[i]);
    ASSERT_EQ(flagged.size(), 2) << loaded.blocks.join(QLatin1Char('\n')).toStdString() << "\nflagged:\n"
                                 << flagged.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(flagged[0].startsWith(QStringLiteral("The wharves at low water")))
        << flagged[0].toStdString();
    EXPECT_TRUE(flagged[0].endsWith(QStringLiteral("so dismal a place."))) << flagged[0].toStdString();
    EXPECT_TRUE(flagged[1].startsWith(QStringLiteral("Every master of a vessel")))
        << flagged[1].toStdString();
    EXPECT_TRUE(flagged[1].endsWith(QStringLiteral("aboard his ship."))) << flagged[1].toStdString();
    // The text around them was read too: the quotation is not the whole of what came in.
    EXPECT_TRUE(
        loaded.blocks.join(QLatin1Char('\n')).contains(QStringLiteral("occasional collier from the north.")));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BlockQuotationsOf, ::testing::Values("quotes.rtf", "quotes.docx", "quotes.odt", "quotes.pdf"),
    [](const ::testing::TestParamInfo<const char *> &info) {
        return QString::fromLatin1(info.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

// As a word processor saves a thesis: the body's size only in the document's defaults, and
// the quotations set by their styles, one of them the built-in Quote (centred, set in on
// both sides, the body's size).
TEST(BlockQuotationsOfWordStyles, TheTwoQuotationsAndNothingElse)
{
    if (LibreOfficeConverter::FindProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const Loaded loaded = Load(QuotesFixture(QStringLiteral("word_quotes.docx")));
    ASSERT_EQ(loaded.quotations.size(), loaded.blocks.size());
    QStringList flagged;
    for (qsizetype i = 0; i < loaded.blocks.size(); ++i)
        if (loaded.quotations[i])
            flagged.append(loaded.blocks[i].section(QLatin1Char(' '), 0, 2));
    EXPECT_EQ(flagged, (QStringList{QStringLiteral("Cytat w stylu"), QStringLiteral("Cytat blokowy w")}))
        << loaded.blocks.join(QLatin1Char('\n')).toStdString();
}

// What the text box shows for a block: the number its list draws, and its text.
QString Shown(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return block.text();
    const QTextListFormat::Style style = list->format().style();
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                        style == QTextListFormat::ListSquare;
    return (bullet ? QStringLiteral("\u2022") : list->itemText(block)) + QLatin1Char(' ') + block.text();
}

QStringList ShownLines(const QString &path)
{
    IntakeWindow w(std::make_shared<LibreOfficeConverter>());
    w->LoadDocument(path);
    WaitForLoad(*w);
    EXPECT_TRUE(w.messages->errors.isEmpty()) << w.messages->errors.join(QLatin1Char('\n')).toStdString();
    QStringList lines;
    const QTextDocument &document = *w->RichEdit1->document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (!block.text().trimmed().isEmpty())
            lines.append(Shown(block).trimmed());
    return lines;
}

TEST(ConvertedHeadings, ShowNoNumberTheDocumentDoesNotHave)
{
    if (LibreOfficeConverter::FindProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QStringList lines = ShownLines(QuotesFixture(QStringLiteral("headings.docx")));
    const QStringList expected = {
        QStringLiteral("Wstęp"),
        QStringLiteral(
            "Pierwszy akapit pracy opisuje jej cel i zakres, a ciągnie się przez kilka wierszy tekstu."),
        QStringLiteral("Cele pracy"),
        QStringLiteral("Praca stawia sobie trzy cele, z których dwa pierwsze są ważniejsze:"),
        // A real numbered list keeps its numbers, and a bulleted one its bullet.
        QStringLiteral("1. zebranie źródeł"),
        QStringLiteral("2. ich krytyczna ocena"),
        QStringLiteral("\u2022 punkt listy wypunktowanej"),
        QStringLiteral("Aneks"),
        QStringLiteral("Tekst aneksu."),
    };
    EXPECT_EQ(lines, expected);
}

TEST(ConvertedHeadings, KeepTheNumbersTheDocumentShows)
{
    if (LibreOfficeConverter::FindProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QStringList lines = ShownLines(QuotesFixture(QStringLiteral("numbered_headings.docx")));
    ASSERT_GE(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1.")) && lines[0].endsWith(QStringLiteral("Wstęp")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1.1.")) &&
                lines[2].endsWith(QStringLiteral("Cele pracy")))
        << lines[2].toStdString();
    EXPECT_EQ(lines[4], QStringLiteral("1. zebranie źródeł"));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("2.")) && lines[7].endsWith(QStringLiteral("Aneks")))
        << lines[7].toStdString();
    // Each number once: the heading's own text holds it, and no list draws another.
    EXPECT_FALSE(lines[0].startsWith(QStringLiteral("1. 1."))) << lines[0].toStdString();
}

} // namespace
