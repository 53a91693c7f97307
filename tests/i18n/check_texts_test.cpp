// The end of a check, saving its results and the open dialog's filters, in step over the
// seven site indices.
#include "i18n/check_texts.h"
#include "i18n/texts.h"
#include "support/qt_printers.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One language per index, English once.
const int kLanguages[] = {0, 1, 2, 3, 5, 6};

QStringList CheckTextsOf(int index)
{
    return {i18n::CheckFinished(index, 2, 8, 25, 16),
            i18n::NothingToSearch(index),
            i18n::ResultsWritten(index, QStringLiteral("/home/ala/plagiat.csv")),
            i18n::ResultsReplaceQuestion(index, QStringLiteral("/home/ala/plagiat.csv"), 3),
            i18n::ResultsReplaceCaption(index),
            i18n::ResultsSaveWhere(index, QStringLiteral("/usr/local/bin")),
            i18n::OpenFileFilters(index)};
}

TEST(CheckTexts, EveryIndexHasEveryTextInItsOwnLanguage)
{
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        for (const QString &text : CheckTextsOf(index)) {
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("%\\d")))) << qPrintable(text);
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << qPrintable(text);
        }
        // The figures and the file are where the words say.
        const QStringList texts = CheckTextsOf(index);
        for (const char *figure : {"2", "8", "25", "0:00:16"})
            EXPECT_TRUE(texts[0].contains(QLatin1String(figure))) << qPrintable(texts[0]);
        EXPECT_TRUE(texts[2].contains(QStringLiteral("/home/ala/plagiat.csv")));
        EXPECT_TRUE(texts[3].contains(QStringLiteral("/home/ala/plagiat.csv")) && texts[3].contains(u'3'));
        EXPECT_TRUE(texts[5].contains(QStringLiteral("/usr/local/bin")));
    }
    EXPECT_EQ(CheckTextsOf(4), CheckTextsOf(1));
    for (int a : kLanguages) {
        for (int b : kLanguages) {
            if (a >= b)
                continue;
            for (int i : {0, 1, 3, 5, 6})
                EXPECT_NE(CheckTextsOf(a)[i], CheckTextsOf(b)[i]) << a << " and " << b << ", text " << i;
        }
    }
}

// Every kind Korvex reads, together first and then one by one, and every file last.
TEST(CheckTexts, OpenFiltersOfferWhatKorvexReads)
{
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        const QStringList filters = i18n::OpenFileFilters(index).split(QStringLiteral(";;"));
        ASSERT_EQ(filters.size(), 7);
        EXPECT_TRUE(filters.last().endsWith(QLatin1String(" (*)"))) << qPrintable(filters.last());
        for (const char *pattern : {"*.rtf", "*.txt", "*.doc", "*.docx", "*.odt", "*.pdf"})
            EXPECT_TRUE(filters.first().contains(QLatin1String(pattern))) << pattern;
        EXPECT_TRUE(filters[1].endsWith(QLatin1String("(*.rtf)")));
        // A filter a dialog can read: a name, then its patterns in brackets.
        for (const QString &filter : filters)
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^[^()]+ \\(\\*[^()]*\\)$")).match(filter).hasMatch())
                << qPrintable(filter);
    }
}

} // namespace
