// What the window and the report say of evidence and possible matches, in each language.
#include "i18n/evidence_texts.h"
#include "i18n/run_messages.h"
#include "i18n/texts.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using i18n::Text;

QStringList AllOf(int index)
{
    const i18n::EvidenceTexts &t = i18n::EvidenceTextsFor(index);
    QStringList texts;
    for (const char *text : {t.possibleCount, t.possibleRow, t.evidence, t.possibleMatches, t.possibleNote,
                             t.firstResults, t.tooSlow})
        texts.append(text ? Text(text) : QString());
    return texts;
}

TEST(EvidenceTexts, EveryIndexHasEveryTextInItsOwnLanguage)
{
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        for (const QString &text : AllOf(index)) {
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << qPrintable(text);
        }
        const i18n::EvidenceTexts &t = i18n::EvidenceTextsFor(index);
        EXPECT_TRUE(Text(t.possibleCount).contains(QLatin1String("%1"))) << t.possibleCount;
        EXPECT_TRUE(Text(t.searchesSaved).contains(QLatin1String("%1"))) << t.searchesSaved;
        EXPECT_EQ(i18n::RunStopMessage(index, i18n::StopReason::TooSlow), Text(t.tooSlow));
    }
    EXPECT_EQ(AllOf(4), AllOf(1)) << "the British site speaks English";
    const int languages[] = {0, 1, 2, 3, 5, 6};
    for (int a : languages)
        for (int b : languages)
            if (a < b) {
                SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
                const QStringList ta = AllOf(a), tb = AllOf(b);
                for (qsizetype i = 0; i < ta.size(); ++i)
                    EXPECT_NE(ta[i], tb[i]);
            }
}

} // namespace
