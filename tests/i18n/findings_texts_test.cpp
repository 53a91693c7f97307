// The findings menu and the report in each site's language.
#include "i18n/findings_texts.h"
#include "i18n/texts.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using i18n::Text;

QStringList MenuOf(int index)
{
    const i18n::FindingsTexts &t = i18n::FindingsTextsFor(index);
    return {Text(t.openSource), Text(t.openSearch), Text(t.copyAddress), Text(t.saveReport)};
}

QStringList AllOf(int index)
{
    const i18n::FindingsTexts &t = i18n::FindingsTextsFor(index);
    QStringList texts = MenuOf(index);
    for (const char *text : {t.reportTitle, t.madeOn, t.lines, t.words, t.sentencesChecked, t.sentencesFound,
                             t.plagiarized, t.checkedText, t.foundSentences, t.sources, t.noSources,
                             t.searchResults, t.saveError})
        texts.append(text ? Text(text) : QString());
    return texts;
}

TEST(FindingsTexts, EveryIndexHasEveryText)
{
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        for (const QString &text : AllOf(index)) {
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << qPrintable(text);
        }
        const i18n::FindingsTexts &t = i18n::FindingsTextsFor(index);
        // The save entry opens a dialog, and says so the way menus do.
        EXPECT_TRUE(Text(t.saveReport).endsWith(QChar(0x2026))) << t.saveReport;
        EXPECT_FALSE(Text(t.saveReport).contains(QLatin1String("...")));
        const QString error = Text(t.saveError);
        EXPECT_TRUE(error.contains(QLatin1String("%1")) && error.contains(QLatin1String("%2"))) << t.saveError;
    }
    EXPECT_EQ(AllOf(4), AllOf(1)) << "the British site speaks English";
    EXPECT_EQ(Text(i18n::FindingsTextsFor(1).saveReport), QString::fromUtf8("Save report…"));
}

// One language per index: the menu never shows another language's entries.
TEST(FindingsTexts, MenusDifferBetweenLanguages)
{
    const int languages[] = {0, 1, 2, 3, 5, 6};
    for (int a : languages)
        for (int b : languages) {
            if (a >= b)
                continue;
            SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
            const QStringList ma = MenuOf(a), mb = MenuOf(b);
            for (qsizetype i = 0; i < ma.size(); ++i)
                EXPECT_NE(ma[i], mb[i]);
        }
}

} // namespace
