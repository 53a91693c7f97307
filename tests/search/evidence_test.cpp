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

// kPhrase has ten words: a stretch that a cut leaves must hold eight of them (75 %).
const ShownCase kShownCases[] = {
    {"WholePhrase", kPhrase,
     "Jan 3, 2021 — Plagiarism checkers compare every sentence with pages on the web and report a match.",
     true},
    {"WholePhraseInOnePieceOfSeveral", kPhrase,
     "Tools … Plagiarism checkers compare every sentence with pages on the web … and more", true},
    // Cut where the snippet itself is cut: at a piece's end, at its start, at both.
    {"CutAtThePiecesEnd", kPhrase, "Plagiarism checkers compare every sentence with pages on …", true},
    {"CutAtTheTextsEnd", kPhrase, "Read: Plagiarism checkers compare every sentence with pages on", true},
    {"CutAtThePiecesStart", kPhrase, "… checkers compare every sentence with pages on the web, daily.", true},
    {"CutAtBothEnds", "Education is one of the most important things in life for every young person ",
     "… is one of the most important things in life for every …", true},
    {"TooLittleBeforeTheCut", kPhrase, "Plagiarism checkers compare every sentence with pages …", false},
    {"CutMidPieceIsNoCut", kPhrase, "Plagiarism checkers compare every sentence with pages and books.",
     false},
    {"StartMidPieceIsNoStart", kPhrase, "Why checkers compare every sentence with pages on the web", false},
    // A common run inside a sentence on another subject.
    {"CommonRunOnAnotherSubject", "Education is one of the most important things in life ",
     "Sleep is one of the most important things for your health.", false},
    {"CommonRunCutByEllipses", "Education is one of the most important things in life ",
     "Sleep … is one of the most important … for your health.", false},
    // Runs of the phrase's words with other words between them are never joined.
    {"RunsSeparatedByOtherWords", kPhrase,
     "Plagiarism checkers compare every word and sentence with pages on the web", false},
    {"RunsSeparatedByAnEllipsis", kPhrase,
     "Plagiarism checkers compare every sentence … with pages on the web ...", false},
    {"OnlyThreeCommonWords", kPhrase, "Read more … on the web … and more", false},
    {"FourWordsOfTen", kPhrase, "Plagiarism checkers compare every tool on the market.", false},
    {"WordsOutOfOrder", kPhrase, "pages on the web with every sentence compare checkers plagiarism", false},
    {"EveryWordButScattered", kPhrase, "Sentence: every checker; compare plagiarism with the pages on web",
     false},
    // One-letter fragments at a cut are no words of the phrase.
    {"OneLetterFragmentAtTheEnd", kPhrase, "… checkers compare every sentence with pages on the w …", false},
    {"OneLetterFragmentAtTheStart", "Sentences are searched one at a time on the web ",
     "… s are searched one at a time on the web", false},
    {"TwoLetterFragmentAtTheEnd", kPhrase, "Plagiarism checkers compare every sentence with pages on the we…",
     true},
    {"OneLetterLastWordOfThePhrase", "Education is one of the most important things in l",
     "Education is one of the most important things in life.", true},
    {"CaseAndBlanks", kPhrase, "PLAGIARISM   CHECKERS\ncompare EVERY sentence\twith pages on the WEB", true},
    {"CurlyApostropheAndDash", "It's a well-known fact that students copy whole paragraphs ",
     "IT’S A WELL–KNOWN FACT THAT STUDENTS COPY WHOLE PARAGRAPHS from Wikipedia", true},
    {"QuotesAroundWords", "The so called \"fair use\" rule lets authors quote short passages ",
     "The so-called „fair use” rule lets authors quote short passages of a work.", true},
    {"LigatureAndFullWidth", "The first official figures show a significant rise in copying ",
     "The ﬁrst oﬃcial ﬁgures show a signiﬁcant rise in copying", true},
    // Text forms: decomposed letters, soft hyphens, zero-width characters, ß against ss.
    {"DecomposedLetters", "Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ",
     "Kaz\u030Cdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce", false},
    {"DecomposedLettersSameLetter", "Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ",
     "Kaz\u0307dy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce", true},
    {"SoftHyphensAndZeroWidth", "Plagiarism checkers compare every sentence with pages on the web ",
     "Plagia\u00ADrism check\u200Bers compare ev\u200Dery sen\u00ADtence with pages on the\uFEFF web", true},
    {"SharpSAgainstSs", "Die Straße wird in jedem Fall gründlich und gemäß den Regeln geprüft ",
     "DIE STRASSE WIRD IN JEDEM FALL GRÜNDLICH UND GEMÄSS DEN REGELN GEPRÜFT", true},
    {"CapitalSharpS", "Die Strasse wird in jedem Fall gründlich und gemäss den Regeln geprüft ",
     "DIE STRAẞE WIRD IN JEDEM FALL GRÜNDLICH UND GEMÄẞ DEN REGELN GEPRÜFT", true},
    // Diacritics are letters: a text that differs only in them does not show the phrase.
    {"OnlyDiacriticsDiffer", "Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ",
     "Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce", false},
    {"PhraseEndsInsideAWord", "Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce internet",
     "Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce internetowej Google.", true},
    {"SnippetBeginsInsideAWord", "Checking a thesis takes hours when every sentence is searched ",
     "…ecking a thesis takes hours when every sentence is searched one by one.", true},
    {"PolishLetters", "Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ",
     "KAŻDY TEKST SPRAWDZANY JEST ZDANIE PO ZDANIU W WYSZUKIWARCE", true},
    {"ShortPhraseWhole", "Międzynarodowa konferencja naukowa ", "II Międzynarodowa konferencja naukowa, 2019",
     true},
    {"ShortPhraseCut", "Międzynarodowa konferencja naukowa ", "Międzynarodowa konferencja …", false},
    // The sentence's own ellipsis: its copy has it too, in its place, and it is no cut there.
    {"OwnEllipsisShownWhole", "— A może go i zrobi… Dostawy dla wojska to gruby interes — wtrącił pan ",
     "Lalka: — A może go i zrobi… Dostawy dla wojska to gruby interes — wtrącił pan radca.", true},
    {"OwnEllipsisAsThreeDots", "— A może go i zrobi… Dostawy dla wojska to gruby interes — wtrącił pan ",
     "— A może go i zrobi... Dostawy dla wojska to gruby interes — wtrącił pan radca.", true},
    {"OwnEllipsisCutAfter", "— A może go i zrobi… Dostawy dla wojska to gruby interes — wtrącił pan ",
     "It said: — A może go i zrobi… Dostawy dla wojska to gruby …", true},
    {"OwnEllipsisElsewhereIsACut", "— A może go i zrobi… Dostawy dla wojska to gruby interes — wtrącił pan ",
     "A może go i zrobi to … wojska to gruby interes — wtrącił pan", false},
    // A combining mark with no letter before it belongs to no word, wherever it stands.
    {"LoneCombiningMark", "\xcc\x89Plagiarism checkers compare every sentence with pages on the web ",
     "Read \xcc\x89Plagiarism checkers compare every sentence with pages on the web", true},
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
