// Sentences looked for on a source page: copied word for word, edited, or written anew.
#include "base/line_list.h"
#include "sentences/sentences.h"
#include "sources/source_text.h"
#include "support/qt_printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A source page: the paragraph that students copy, among the page's other text.
const char *const kSource =
    "Home › Articles › Writing\n"
    "Academic writing depends on the honest use of sources. Every quotation must be marked and every "
    "borrowed idea must be credited to the author who first expressed it in print. Students who copy "
    "whole paragraphs without marking them commit plagiarism, even when they change a few words here "
    "and there. The simplest remedy is to keep careful notes while reading, so that the origin of each "
    "thought is never lost.\n© 2024 Example Press";

struct CopyCase
{
    const char *name;
    const char *phrase; // as the preparation leaves it: cut, ending in a blank
    bool wordForWord;
    bool editedCopy;
};

void PrintTo(const CopyCase &c, std::ostream *os)
{
    *os << c.name;
}

const CopyCase kCases[] = {
    {"CopiedWordForWord", "Every quotation must be marked and every borrowed idea must be ", true, true},
    {"CopiedWithOtherCaseAndPunctuation", "STUDENTS WHO COPY WHOLE PARAGRAPHS — WITHOUT MARKING THEM ", true,
     true},
    {"CopiedAcrossALineBreakOfThePage", "The simplest remedy is to keep careful notes while reading, so ",
     true, true},
    {"PhraseEndingInsideAWord", "Academic writing depends on the honest use of sour", true, true},
    {"AWordReplaced", "Every quotation must be marked and each borrowed idea must be ", false, true},
    {"TwoWordsSwapped", "Students who copy paragraphs whole without marking them commit ", false, true},
    {"AClauseDropped", "Every quotation must be marked and every borrowed idea credited to the ", false,
     true},
    {"AWordAdded", "The simplest remedy is always to keep careful notes while reading ", false, true},
    {"OriginalOnTheSameSubject", "Good writers mark their quotations and name the authors they read ", false,
     false},
    {"OriginalSharingCommonWords", "It is the honest truth that notes must be kept in a safe place ", false,
     false},
    // A run of three of its words, and the rest of them in order, but spread over the page.
    {"WordsInOrderOverTheWholePage", "Academic writing depends on every idea students keep while reading ",
     false, false},
    // Most of its word pairs stand on the page, each somewhere else.
    {"PairsFromAllOverThePage", "Students who copy the author who first expressed the origin of each ", false,
     false},
};

class SourceCopyCase : public ::testing::TestWithParam<CopyCase>
{
};

TEST_P(SourceCopyCase, IsFoundOrPossibleOrNeither)
{
    const CopyCase &c = GetParam();
    const SourceText source(S(kSource));
    const QString passage = source.PassageHolding(S(c.phrase));
    EXPECT_EQ(!passage.isEmpty(), c.wordForWord) << qPrintable(passage);
    const SourceText::Overlap overlap = source.EditedCopy(S(c.phrase));
    EXPECT_EQ(overlap.share >= kEditedCopyShare, c.editedCopy) << "share " << overlap.share;
    if (c.editedCopy) {
        EXPECT_FALSE(overlap.passage.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, SourceCopyCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CopyCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(SourceText, PassageIsThePageTextAroundTheCopy)
{
    const SourceText source(S(kSource));
    const QString passage =
        source.PassageHolding(S("Students who copy whole paragraphs without marking them "));
    EXPECT_TRUE(
        passage.contains(S("Students who copy whole paragraphs without marking them commit plagiarism")))
        << qPrintable(passage);
    EXPECT_LE(passage.size(), kPassageLimit + 2);
    const SourceText::Overlap overlap =
        source.EditedCopy(S("Every quotation must be marked and each borrowed idea must be "));
    EXPECT_TRUE(overlap.passage.contains(S("every borrowed idea"))) << qPrintable(overlap.passage);
}

TEST(SourceText, EmptyOrShortInputsHoldNothing)
{
    const SourceText empty;
    EXPECT_TRUE(empty.PassageHolding(S("any phrase at all ")).isEmpty());
    EXPECT_EQ(empty.EditedCopy(S("any phrase at all ")).share, 0);
    const SourceText source(S(kSource));
    EXPECT_TRUE(source.PassageHolding(S(" ... ")).isEmpty());
    EXPECT_EQ(source.EditedCopy(S("Academic writing ")).share, 0);
}

QString BenchText(const char *name)
{
    QFile file(QStringLiteral(KORVEX_TEST_SOURCE_DIR "/bench/data/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Real prose against a page of other real prose in the same languages: the originals' phrases
// share words, pairs and common runs with it, and not one is found or a possible match.
TEST(SourceText, NoOriginalSentenceOfARealTextOnAnUnrelatedPage)
{
    QString page;
    for (const char *name :
         {"en_pride_and_prejudice_ch36-37.txt", "pl_pan_tadeusz_ksiega1.txt", "de_verwandlung_kap3_teil.txt"})
        page += BenchText(name) + QLatin1Char('\n');
    ASSERT_GT(page.size(), 20000);
    QStringList phrases;
    for (const char *name : {"en_pride_and_prejudice_ch1-3.txt", "pl_lalka_tom1_rozdz1-2.txt",
                             "de_verwandlung_kap1_anfang.txt"}) {
        LineList queue;
        QString marker;
        ASSERT_TRUE(
            PrepareQueue(BenchText(name).replace(QLatin1Char('\n'), QStringLiteral("\r\n")), queue, marker));
        phrases += queue.Lines();
    }
    ASSERT_GT(phrases.size(), 200);
    for (const SourceMatch &match : MatchOnSource(page, phrases))
        ADD_FAILURE() << (match.wordForWord ? "found: " : "possible: ") << qPrintable(match.phrase)
                      << "\n  on: " << qPrintable(match.passage);
    // The page's own sentences, one word replaced, are possible matches on it.
    const QStringList own = {
        QStringLiteral("Gregor aß nun fast gar nichts mehr. Nur wenn er zufällig an der "),
        QStringLiteral("Gregor aß nun fast gar nichts mehr. Nur als er zufällig an der ")};
    const QList<SourceMatch> shown = MatchOnSource(page, own);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).wordForWord);
    EXPECT_FALSE(shown.at(1).wordForWord);
}

} // namespace
