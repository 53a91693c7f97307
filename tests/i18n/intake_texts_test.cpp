// The texts of reading PDFs and joining lines in each site's language.
#include "i18n/intake_texts.h"
#include "i18n/texts.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

QStringList PdfTextsOf(int index)
{
    const QString name = QStringLiteral("thesis.pdf");
    return {i18n::PdfEncrypted(index, name), i18n::PdfWithoutText(index, name), i18n::PdfDamaged(index, name),
            i18n::ReadingPdfPages(index, name, 7, 300), i18n::JoinWrappedLinesCaption(index),
            i18n::PdfNotWords(index, name), i18n::PdfPagesLeftOut(index, name, {2, 5, 6, 7, 9, 10})};
}

TEST(PdfTexts, EveryIndexHasEveryTextWithItsFileAndPages)
{
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        const QStringList texts = PdfTextsOf(index);
        for (const QString &text : texts) {
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1Char('%'))) << "a place left unfilled: " << text.toStdString();
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(texts[i].contains(QStringLiteral("thesis.pdf"))) << texts[i].toStdString();
        EXPECT_TRUE(texts[3].contains(QStringLiteral("7")) && texts[3].contains(QStringLiteral("300")))
            << texts[3].toStdString();
        EXPECT_TRUE(texts[5].contains(QStringLiteral("thesis.pdf"))) << texts[5].toStdString();
        // Runs of pages as ranges, a pair as two pages.
        EXPECT_TRUE(texts[6].contains(QStringLiteral("thesis.pdf")) &&
                    texts[6].contains(QStringLiteral("2, 5\u20137, 9, 10")))
            << texts[6].toStdString();
        // The picture-only PDF says what Korvex needs.
        EXPECT_TRUE(texts[1].contains(QStringLiteral("Korvex")) && texts[1].contains(QStringLiteral("PDF")));
    }
    EXPECT_EQ(PdfTextsOf(4), PdfTextsOf(1)) << "the British site speaks English";
    EXPECT_EQ(i18n::JoinWrappedLinesCaption(1), QStringLiteral("Join wrapped lines"));
}

TEST(PdfTexts, DifferBetweenLanguages)
{
    const int languages[] = {0, 1, 2, 3, 5, 6};
    for (int a : languages)
        for (int b : languages) {
            if (a >= b)
                continue;
            SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
            const QStringList ta = PdfTextsOf(a), tb = PdfTextsOf(b);
            for (qsizetype i = 0; i < ta.size(); ++i)
                EXPECT_NE(ta[i], tb[i]);
        }
}

} // namespace
