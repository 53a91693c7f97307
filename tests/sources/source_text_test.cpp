// Sentences looked for on a source page: copied word for word, edited, or written anew.
#include "sources/source_text.h"
#include "support/qt_printers.h"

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

} // namespace
