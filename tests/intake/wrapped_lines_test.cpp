// Lines that a wrapping broke, joined again: the rule between two lines, where paragraphs of
// a plain text end, and the text box's "Join wrapped lines".
#include "intake/dictionaries.h"
#include "intake/wrapped_lines.h"
#include "intake_window.h"
#include "search/check_run.h"
#include "sentences/sentences.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

struct Joint
{
    const char *name;
    const char *line;
    const char *next;
    const char *elsewhere; // the rest of the text, the lexicon's words
    const char *joined;
    std::optional<Language> language = std::nullopt; // whose dictionary the lexicon asks
};

std::ostream &operator<<(std::ostream &os, const Joint &j)
{
    return os << j.name;
}

class JoiningRule : public ::testing::TestWithParam<Joint>
{
};

TEST_P(JoiningRule, JoinsTwoLines)
{
    const Joint &j = GetParam();
    WordLexicon lexicon;
    lexicon.Add(QString::fromUtf8(j.elsewhere));
    lexicon.Add(QString::fromUtf8(j.line));
    lexicon.Add(QString::fromUtf8(j.next));
    if (j.language) {
        const Dictionary *dictionary = Dictionary::Of(*j.language);
        ASSERT_NE(dictionary, nullptr) << "hunspell's dictionary is not installed";
        lexicon.SetDictionary(dictionary);
    }
    EXPECT_EQ(Joined(QString::fromUtf8(j.line), QString::fromUtf8(j.next), lexicon),
              QString::fromUtf8(j.joined));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoiningRule,
    ::testing::Values(
        Joint{"BrokenWordClosesUp", "the age of infor-", "mation began", "", "the age of information began"},
        Joint{"BlanksAroundTheBreakBecomeOne", "ends here  ", "  and goes on", "", "ends here and goes on"},
        Joint{"RealHyphenKnownFromTheText", "a well-", "known fact", "the well-known author",
              "a well-known fact"},
        Joint{"ClosedWordKnownFromTheText", "the long-", "term plan", "a longterm plan", "the longterm plan"},
        Joint{"BrokenSecondPartOfACompound", "różnice społeczno-ekono-", "miczne regionu",
              "warunki społeczno-ekonomiczne kraju", "różnice społeczno-ekonomiczne regionu"},
        Joint{"CapitalAfterTheHyphenKeepsIt", "written by Jean-", "Paul Sartre", "",
              "written by Jean-Paul Sartre"},
        Joint{"SingleLetterBeforeTheHyphenKeepsIt", "send an e-", "mail to", "", "send an e-mail to"},
        Joint{"SoftHyphenAlwaysGoes", "soft\u00adware and hard\u00ad", "ware", "",
              "soft\u00adware and hardware"},
        Joint{"DashStandingAloneKeepsItsBlanks", "one thing -", "and another", "", "one thing - and another"},
        Joint{"CloseSetDashStaysClose", "one thing\u2014", "and another", "", "one thing\u2014and another"},
        Joint{"UnicodeHyphenBreaksAWordToo", "the age of infor\u2010", "mation", "", "the age of information"},
        Joint{"NonBreakingHyphenIsReal", "a go\u2011", "ahead", "", "a go\u2011ahead"},
        Joint{"RepeatedHyphenIsOne", "podejście teoretyczno-", "-praktyczne", "",
              "podejście teoretyczno-praktyczne"},
        Joint{"DictionaryKeepsACompoundOfTwoWords", "his fellow-", "pupil said", "", "his fellow-pupil said",
              Language::English},
        Joint{"DictionaryKeepsAPolishCompound", "flaga biało-", "czerwona", "", "flaga biało-czerwona",
              Language::Polish},
        Joint{"DictionaryJoinsTheWordItKnows", "an a-", "typical case", "", "an atypical case", Language::English},
        Joint{"DictionaryJoinsAPolishWord", "według okre-", "ślonych zasad", "", "według określonych zasad",
              Language::Polish},
        Joint{"TheTextDecidesBeforeTheDictionary", "the long-", "term plan", "a longterm plan",
              "the longterm plan", Language::English},
        Joint{"NeitherFormKnownLeavesItToTheShape", "the gluco-", "corticoidish", "",
              "the glucocorticoidish", Language::English}),
    [](const ::testing::TestParamInfo<Joint> &info) { return std::string(info.param.name); });

TEST(PlainLetters, LigaturesSpeltOutAndSoftHyphensGone)
{
    EXPECT_EQ(
        PlainLetters(QString::fromUtf8("\uFB01nal \uFB02ow o\uFB00er e\uFB03cient wa\uFB04e soft\u00ADware")),
        QStringLiteral("final flow offer efficient waffle software"));
    EXPECT_EQ(PlainLetters(QStringLiteral("plain")), QStringLiteral("plain"));
}

// A passage as a PDF viewer copies it: every printed line a line of its own.
const char *const kHardWrapped = "Municipal Reform\n"
                                 "The committee documented the technological infrastruc-\n"
                                 "ture of agricultural cooperatives within a remarkably\n"
                                 "short time. A well-known historian questioned the long-\n"
                                 "term consequences of the reform.\n"
                                 "    The second paragraph starts with an indent and runs\n"
                                 "over two lines of the page.\n"
                                 "\n"
                                 "After an empty line, a third paragraph with a well-\n"
                                 "known author ends early.\n"
                                 "A fourth one follows it.";

const char *const kJoined =
    "Municipal Reform\n"
    "The committee documented the technological infrastructure of agricultural "
    "cooperatives within a remarkably short time. A well-known historian questioned "
    "the long-term consequences of the reform.\n"
    "    The second paragraph starts with an indent and runs over two lines of the page.\n"
    "\n"
    "After an empty line, a third paragraph with a well-known author ends early.\n"
    "A fourth one follows it.";

TEST(JoinWrappedLines, JoinsTheLinesOfEachParagraphOfAHardWrappedPassage)
{
    EXPECT_EQ(JoinWrappedLines(QString::fromUtf8(kHardWrapped)), QString::fromUtf8(kJoined));
    // Nothing left to join: the same text again.
    EXPECT_EQ(JoinWrappedLines(QString::fromUtf8(kJoined)), QString::fromUtf8(kJoined));
    EXPECT_EQ(JoinWrappedLines(QString()), QString());
}

// Cut per printed line, the wrapped passage gives no phrase of its first sentence at all (its
// pieces are too short); joined, the sentence is searched from its start.
TEST(JoinWrappedLines, PhrasesBeginWithTheirSentences)
{
    const auto phrases = [](const QString &text) {
        LineList queue;
        QString marker;
        PrepareQueue(QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")), queue, marker);
        return queue.Lines();
    };
    const QStringList wrapped = phrases(QString::fromUtf8(kHardWrapped));
    const QStringList joined = phrases(QString::fromUtf8(kJoined));
    EXPECT_EQ(joined.value(0),
              QStringLiteral("The committee documented the technological infrastructure of "));
    for (const QString &phrase : wrapped)
        EXPECT_FALSE(phrase.startsWith(QStringLiteral("The committee"))) << phrase.toStdString();
}

TEST(JoinWrappedLines, TheTextBoxMenuJoinsKeepingFormatsInOneUndoStep)
{
    IntakeWindow w;
    TKorvex1 &k = *w;
    EXPECT_EQ(k.JoinLines1->text(), QString::fromUtf8("Połącz zawinięte wiersze"));
    EXPECT_TRUE(k.PopupMenu1->actions().contains(k.JoinLines1));
    for (const auto &[site, caption] :
         {std::pair{2, "Umbrochene Zeilen verbinden"}, {1, "Join wrapped lines"}}) {
        k.ComboBox1->setCurrentIndex(site);
        k.ComboBox1Change();
        EXPECT_EQ(k.JoinLines1->text(), QString::fromUtf8(caption));
    }

    k.RichEdit1->setPlainText(QString::fromUtf8(kHardWrapped));
    // "agricultural" in bold: the words keep their formats through the join.
    QTextCursor bold = k.RichEdit1->document()->find(QStringLiteral("agricultural"));
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(format);
    // Loading and pasting join nothing on their own.
    EXPECT_EQ(k.RichEdit1->toPlainText(), QString::fromUtf8(kHardWrapped));

    k.JoinLines1->trigger();
    EXPECT_EQ(k.RichEdit1->toPlainText(), QString::fromUtf8(kJoined));
    const QTextCursor found = k.RichEdit1->document()->find(QStringLiteral("agricultural"));
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(k.RichEdit1->document()->find(QStringLiteral("cooperatives")).charFormat().fontWeight(),
              QFont::Bold);

    k.RichEdit1->undo();
    EXPECT_EQ(k.RichEdit1->toPlainText(), QString::fromUtf8(kHardWrapped));

    // With a selection, only the paragraphs it touches.
    QTextCursor selection = k.RichEdit1->document()->find(QStringLiteral("After an empty line"));
    selection.setPosition(k.RichEdit1->document()->characterCount() - 1, QTextCursor::KeepAnchor);
    k.RichEdit1->setTextCursor(selection);
    k.JoinLines1->trigger();
    EXPECT_TRUE(
        k.RichEdit1->toPlainText().startsWith(QStringLiteral("Municipal Reform\nThe committee documented "
                                                             "the technological infrastruc-\n")));
    EXPECT_TRUE(k.RichEdit1->toPlainText().endsWith(
        QStringLiteral("\nAfter an empty line, a third paragraph with a well-known author ends early.\n"
                       "A fourth one follows it.")))
        << k.RichEdit1->toPlainText().toStdString();
}

} // namespace
