// When a result's text shows a search phrase: the rule behind every "found".
#include "search/evidence.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct ShownCase
{
    const char *name;
    const char *phrase;
    const char *text;
    bool shown;
};

void PrintTo(const ShownCase &c, std::ostream *os)
{
    *os << c.name;
}

// Phrases as the preparation leaves them: the start of a sentence, cut after a word.
const char *const kPhrase = "Plagiarism checkers compare every sentence with pages on the web ";

const ShownCase kShownCases[] = {
    {"WholePhrase", kPhrase,
     "Jan 3, 2021 — Plagiarism checkers compare every sentence with pages on the web and report a match.",
     true},
    {"PhraseCutByOneEllipsis", kPhrase,
     "Plagiarism checkers compare every sentence … pages on the web and report a match.", true},
    {"PhraseCutByThreeDots", kPhrase,
     "... Plagiarism checkers compare every ... sentence with pages on the web ...", true},
    {"MostOfThePhraseBeforeTheCut", kPhrase, "Plagiarism checkers compare every sentence with pages …", true},
    {"OnlyThreeCommonWords", kPhrase, "Read more … on the web … and more", false},
    {"FourWordsOfEleven", kPhrase, "Plagiarism checkers compare every tool on the market.", false},
    {"WordsOutOfOrder", kPhrase, "pages on the web with every sentence compare checkers plagiarism", false},
    {"EveryWordButScattered", kPhrase, "Sentence: every checker; compare plagiarism with the pages on web",
     false},
    {"CaseAndBlanks", kPhrase, "PLAGIARISM   CHECKERS\ncompare EVERY sentence\twith pages on the WEB", true},
    {"CurlyApostropheAndDash", "It's a well-known fact that students copy whole paragraphs ",
     "IT’S A WELL–KNOWN FACT THAT STUDENTS COPY WHOLE PARAGRAPHS from Wikipedia", true},
    {"QuotesAroundWords", "The so called \"fair use\" rule lets authors quote short passages ",
     "The so-called „fair use” rule lets authors quote short passages of a work.", true},
    {"LigatureAndFullWidth", "The first official figures show a significant rise in copying ",
     "The ﬁrst oﬃcial ﬁgures show a signiﬁcant rise in copying", true},
    {"PhraseEndsInsideAWord", "Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce internet",
     "Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce internetowej Google.", true},
    {"SnippetBeginsInsideAWord", "Checking a thesis takes hours when every sentence is searched ",
     "…ecking a thesis takes hours when every sentence is searched one by one.", true},
    {"PolishLetters", "Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ",
     "KAŻDY TEKST SPRAWDZANY JEST ZDANIE PO ZDANIU W WYSZUKIWARCE", true},
    {"EmptyText", kPhrase, "", false},
    {"PhraseOfPunctuationOnly", "... -- !!! ", "... -- !!!", false},
};

class ShowsPhraseCase : public ::testing::TestWithParam<ShownCase>
{
};

TEST_P(ShowsPhraseCase, FollowsTheRule)
{
    const ShownCase &c = GetParam();
    EXPECT_EQ(ShowsPhrase(S(c.phrase), S(c.text)), c.shown)
        << "words shown: " << WordsShown(S(c.phrase), S(c.text));
}

INSTANTIATE_TEST_SUITE_P(Snippets, ShowsPhraseCase, ::testing::ValuesIn(kShownCases),
                         [](const ::testing::TestParamInfo<ShownCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(PhraseMatch, SpansTheWordsThatShowThePhrase)
{
    const QString text =
        S("Intro words. Plagiarism checkers compare every sentence with pages on the web today.");
    const PhraseMatch match = MatchPhrase(S(kPhrase), text);
    EXPECT_EQ(match.words, 10);
    EXPECT_EQ(text.mid(match.span.start, match.span.length),
              S("Plagiarism checkers compare every sentence with pages on the web"));
}

TEST(PhraseWordSpans, MarksEveryWordOfThePhraseInTheText)
{
    // "CHECKERS’" reads as "checkers", its apostrophe dropped: a word of the phrase.
    const QString text = S("Why plagiarism CHECKERS’ work: compare…");
    QStringList marked;
    for (const TextSpan &span : PhraseWordSpans(S(kPhrase), text))
        marked.append(text.mid(span.start, span.length));
    EXPECT_EQ(marked, (QStringList{S("plagiarism"), S("CHECKERS’"), S("compare")}));
}

} // namespace
