// What a Bing page says, from small made-up pages in its layouts and languages, read as the
// snapshot hands them over.
#include "search/engine.h"
#include "search/evidence.h"
#include "search/notices.h"
#include "search/page_kind_printer.h"
#include "search/page_verdict.h"
#include "support/qt_printers.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const char *const kPhrase = "Plagiarism checkers compare every sentence with pages on the web ";
const char *const kSearch = "https://www.bing.com/search?q=%22x%22&setlang=en&cc=US";

QString Shown(const char *before = "", const char *after = " and report a match.")
{
    return S(before) + S(kPhrase).trimmed() + S(after);
}

// Bing's redirect for a title: "/ck/a?!&&p=…&u=a1<base64url of the target>&ntb=1".
QString Ck(const char *target)
{
    return S("https://www.bing.com/ck/a?!&&p=5f1b0c9e&ptn=3&ver=2&hsh=4&u=a1") +
           QString::fromLatin1(
               QByteArray(target).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           S("&ntb=1");
}

// A web result as the snapshot reads it: its title link and the text of its list item.
PageLink Result(const QString &href, const char *title, const QString &block)
{
    return {href, true, S(title), block};
}

PageLink Result(const char *href, const char *title, const QString &block)
{
    return Result(S(href), title, block);
}

// A heading link that does not head its list item: a card of "People also ask", a news or
// video card under its section's heading, the source of an answer.
PageLink InSection(PageLink link)
{
    link.headsListItem = false;
    return link;
}

PageLink Labelled(PageLink link, const char *label)
{
    link.labels.append(S(label));
    return link;
}

PageLink Plain(const char *href)
{
    return {S(href), false};
}

// The links of Bing's header and footer: its verticals, its settings, Microsoft's pages.
const QList<PageLink> kChrome = {
    Plain("https://www.bing.com/images/search?q=x&FORM=HDRSC2"),
    Plain("https://www.bing.com/videos/search?q=x&FORM=HDRSC3"),
    Plain("https://www.bing.com/account/general?FORM=O2HV65"),
    Plain("https://go.microsoft.com/fwlink/?LinkId=521839"),
    Plain("https://support.microsoft.com/topic/82d20721-2d6f-4012-a13d-d1910ccf203f"),
};

PageSnapshot Page(const char *url, const QString &text, QList<PageLink> links = {})
{
    PageSnapshot page;
    page.url = QUrl(S(url));
    page.bodyRead = true;
    page.text = text;
    page.links = kChrome + links;
    return page;
}

PageSnapshot Page(const char *url, const char *text, QList<PageLink> links = {})
{
    return Page(url, S(text), std::move(links));
}

// A page whose body holds its own words (text) and, after them, the text of its results.
PageSnapshot ResultsPage(const char *url, const QString &text, const QList<PageLink> &results)
{
    QString body = text;
    for (const PageLink &link : results)
        body += QLatin1Char('\n') + link.blockText;
    return Page(url, body, results);
}

PageSnapshot ResultsPage(const char *url, const char *text, const QList<PageLink> &results)
{
    return ResultsPage(url, S(text), results);
}

PageSnapshot With(PageSnapshot page, const std::function<void(PageSnapshot &)> &change)
{
    change(page);
    return page;
}

// The page as the reader gives it: the site's own words apart from the results'.
PageSnapshot SiteWords(PageSnapshot page, const QString &siteText)
{
    page.siteText = siteText;
    page.siteTextRead = true;
    return page;
}

// The no-results page: its heading with the echo of the quoted query, and its advice.
QString NoResults(const char *wording, const QString &echo, const char *advice)
{
    return S(wording) + S(" ") + echo + S("\n") + S(advice);
}

QString Quoted(const QString &phrase)
{
    return QLatin1Char('"') + phrase.trimmed() + QLatin1Char('"');
}

struct Case
{
    const char *name;
    PageSnapshot page;
    int site;
    PageKind kind;
    const char *evidence = nullptr; // the evidence's address, for a Found page
    QString phrase = S(kPhrase);
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<Case> Cases()
{
    const QString phrase = S(kPhrase);
    const QString other = S("Something else entirely, on another subject.");
    const QString polish = S("Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ");
    const QString german = S("Jede Arbeit wird Satz für Satz in der Suchmaschine geprüft ");
    return {
        // A web result that shows the phrase, past Bing's redirect.
        {"SnippetBehindTheRedirect",
         ResultsPage(kSearch, "About 1,230 results",
                     {Result(Ck("https://example.org/essays/checkers?id=7"), "How checkers work",
                             S("example.org\nhttps://example.org › essays\nHow checkers work\nWeb ") +
                                 Shown("Mar 4, 2024 · "))}),
         1, PageKind::Found, "https://example.org/essays/checkers?id=7"},
        {"TitleOnly",
         ResultsPage(kSearch, "",
                     {Result(Ck("https://example.org/a"),
                             "Plagiarism checkers compare every sentence with pages on the web", QString())}),
         1, PageKind::Found, "https://example.org/a"},
        {"SnippetCutByBing",
         ResultsPage(kSearch, "",
                     {Result(Ck("https://example.org/a"), "A page",
                             S("A page\n… Plagiarism checkers compare every sentence with pages on …"))}),
         1, PageKind::Found, "https://example.org/a"},
        {"DirectLinkOfOlderLayouts",
         ResultsPage(
             "http://www.bing.com/search?q=%22x%22&setlang=pl&cc=PL", "",
             {Result("https://przyklad.pl/artykul", "Jak działa sprawdzanie",
                     S("Jak działa sprawdzanie\nprzyklad.pl/artykul\nKAŻDY TEKST SPRAWDZANY JEST ZDANIE "
                       "PO ZDANIU W WYSZUKIWARCE."))}),
         0, PageKind::Found, "https://przyklad.pl/artykul", polish},
        {"SecondResultShowsIt",
         ResultsPage(kSearch, "",
                     {Result(Ck("https://example.org/a"), "A", S("A\n") + other),
                      Result(Ck("https://example.net/b"), "B", Shown("B\n"))}),
         1, PageKind::Found, "https://example.net/b"},
        {"FakeSiteOnLoopback",
         ResultsPage("http://127.0.0.1:8080/search?q=x", "", {Result("http://example.org/a", "A", Shown())}),
         1, PageKind::Found, "http://example.org/a"},

        // Results that do not show the phrase: possible, whatever Bing says about its query.
        {"ResultsWithoutIt",
         ResultsPage(
             kSearch, "About 1,230 results",
             {Result(Ck("https://example.org/a"), "Plagiarism", S("Plagiarism\nCheckers compare texts."))}),
         1, PageKind::Possible},
        // The words of the phrase, in runs with others between them, are no evidence.
        {"WordsOfThePhraseInRuns",
         ResultsPage(kSearch, "",
                     {Result(Ck("https://example.org/a"), "A",
                             S("A\nPlagiarism checkers compare texts; every sentence with links and pages on "
                               "the web."))}),
         1, PageKind::Possible},
        // Bing drops the quotes and says so: the results are for other words.
        {"IncludingResultsFor",
         ResultsPage(
             kSearch,
             S("Including results for plagiarism checker compares every sentences with page on the "
               "web.\nDo you want results only for ") +
                 Quoted(phrase) + S("?"),
             {Result(Ck("https://example.org/a"), "A", S("A\nA plagiarism checker compares texts."))}),
         1, PageKind::Possible},
        {"ResultsWithoutQuotes",
         ResultsPage(kSearch, S("Results for ") + phrase.trimmed() + S(" (without quotes):"),
                     {Result(Ck("https://example.org/a"), "A", S("A\nCheckers compare texts."))}),
         1, PageKind::Possible},
        {"GoogleNoticeOnABingPage",
         ResultsPage(kSearch,
                     S("Your search - ") + Quoted(phrase) +
                         S(" - did not match any documents.\nNo results "
                           "found.\nKeine Ergebnisse für x"),
                     {Result(Ck("https://example.org/a"), "A", S("A\nCheckers compare texts."))}),
         1, PageKind::Possible},
        // For a query it has nothing for, Bing may list a page of results about anything.
        {"UnrelatedResultsForANoResultsQuery",
         ResultsPage(kSearch, "",
                     {Result(Ck("https://mari-el.example/ministries"), "Ministry of State Property",
                             S("Ministry of State Property\nOnline reception for appeals.")),
                      Result(Ck("https://mari-el.example/contacts"), "Contacts", S("Contacts\nAddress."))}),
         1, PageKind::Possible},

        // The no-results page, with the echo of our quoted query.
        {"EnglishNoResults",
         Page(kSearch, NoResults("There are no results for", Quoted(phrase),
                                 "Check your spelling or try different keywords\nRef A: 5D2C3F")),
         1, PageKind::NotFound},
        {"EnglishNoResultsOfOlderYears",
         Page(kSearch, S("No results found for ") + Quoted(phrase) +
                           S(".\nCheck your spelling or try different keywords")),
         4, PageKind::NotFound},
        {"EnglishNoResultsUnquotedEcho", Page(kSearch, NoResults("There are no results for", phrase, "")), 1,
         PageKind::NotFound},
        {"PolishNoResults",
         Page("https://www.bing.com/search?q=x&setlang=pl&cc=PL",
              NoResults("Brak wyników dla", S("„") + polish.trimmed() + S("”"),
                        "Sprawdź pisownię lub spróbuj użyć innych słów kluczowych")),
         0, PageKind::NotFound, nullptr, polish},
        {"GermanNoResults",
         Page("https://www.bing.com/search?q=x&setlang=de&cc=DE",
              NoResults("Es gibt keine Ergebnisse für", german, "")),
         2, PageKind::NotFound, nullptr, german},
        {"ItalianNoResults", Page(kSearch, NoResults("Non ci sono risultati per", Quoted(phrase), "")), 3,
         PageKind::NotFound},
        {"FrenchNoResults", Page(kSearch, NoResults("Il n’y a aucun résultat pour", Quoted(phrase), "")), 5,
         PageKind::NotFound},
        {"SpanishNoResults", Page(kSearch, NoResults("No hay resultados para", Quoted(phrase), "")), 6,
         PageKind::NotFound},
        // The notice decides over what Bing lists under it: advertisements, other results.
        {"NoResultsWithAdsShowingTheWords",
         ResultsPage(kSearch, NoResults("There are no results for", Quoted(phrase), ""),
                     {Labelled(Result("https://advertiser.example/", "Best checker", Shown("Ad\n")), "Ad"),
                      Result(Ck("https://example.org/a"), "A", S("A\nChecker words."))}),
         1, PageKind::NotFound},
        // A notice about another query is not ours: an earlier search's page, a longer or
        // shorter sentence that begins alike.
        {"NoResultsForAnotherPhrase",
         Page(kSearch, NoResults("There are no results for", S("\"an entirely different sentence\""), "")), 1,
         PageKind::Unknown},
        {"NoResultsForALongerQuery",
         Page(kSearch, NoResults("There are no results for", Quoted(phrase + S("and more")), "")), 1,
         PageKind::Unknown},
        {"NoResultsForALongerQueryUnquoted",
         Page(kSearch, NoResults("There are no results for", phrase + S("and more"), "")), 1,
         PageKind::Unknown},
        {"NoResultsForAShorterQuery",
         Page(kSearch, NoResults("There are no results for", S("\"Plagiarism checkers compare\""), "")), 1,
         PageKind::Unknown},
        {"NoResultsForAnotherPhraseBesideResults",
         ResultsPage(kSearch,
                     NoResults("There are no results for", S("\"an entirely different sentence\""), ""),
                     {Result(Ck("https://example.org/a"), "A", S("A\nChecker words."))}),
         1, PageKind::Possible},
        {"NoResultsForOurPhraseWithinAnotherQuery",
         Page(kSearch, NoResults("There are no results for", S("site:example.org ") + Quoted(phrase), "")), 1,
         PageKind::Unknown},
        // A sentence that begins with the notice's words: its own no-results page, and a
        // result that shows it.
        {"SentenceBeginningWithTheNoticeWords",
         Page(kSearch, NoResults("There are no results for",
                                 S("\"There are no results for this claim in the literature\""), "")),
         1, PageKind::NotFound, nullptr, S("There are no results for this claim in the literature ")},
        {"SentenceBeginningWithTheNoticeWordsShown",
         ResultsPage(
             kSearch, "",
             {Result(Ck("https://example.org/review"), "A review",
                     S("A review\nThere are no results for this claim in the literature, they wrote."))}),
         1, PageKind::Found, "https://example.org/review",
         S("There are no results for this claim in the literature ")},
        {"NoResultsEchoOnTheNextLine",
         Page(kSearch, S("There are no results for\nsomething\n") + Quoted(phrase)), 1, PageKind::Unknown},
        // A result that quotes the notice and shows the phrase: the result's words are no
        // notice of Bing's when they echo nothing of ours.
        {"ResultQuotingTheNoticeWords",
         ResultsPage(kSearch, "",
                     {Result(Ck("https://example.org/tips"), "Search tips",
                             Shown("Search tips\nThere are no results for your query? "))}),
         1, PageKind::Found, "https://example.org/tips"},

        // Advertisements are no web results: by their label, or led through Bing's ad
        // service, whose address is Bing's own.
        {"AdLabelledAd",
         ResultsPage(kSearch, "",
                     {Labelled(Result("https://advertiser.example/", "Best checker", Shown("Ad · ")), "Ad"),
                      Result(Ck("https://example.org/a"), "A", S("A\nOther words."))}),
         1, PageKind::Possible},
        {"AdThroughTheAdService",
         ResultsPage(kSearch, "",
                     {Result("https://www.bing.com/aclk?ld=e8abc&u=aHR0cHM6Ly9hZHZlcnRpc2VyLmV4YW1wbGUv",
                             "Best checker", Shown()),
                      Result(Ck("https://example.org/a"), "A", S("A\nOther words."))}),
         1, PageKind::Possible},
        {"AdsInEachLanguageAlone",
         ResultsPage(kSearch, "",
                     {Labelled(Result("https://a.example/", "A", Shown()), "Anzeige"),
                      Labelled(Result("https://b.example/", "B", Shown()), "Annonce"),
                      Labelled(Result("https://c.example/", "C", Shown()), "Anuncio"),
                      Labelled(Result("https://d.example/", "D", Shown()), "Annuncio"),
                      Labelled(Result("https://e.example/", "E", Shown()), "Reklama")}),
         1, PageKind::Unknown},
        {"AdBesideAWebResultThatShowsIt",
         ResultsPage(kSearch, "",
                     {Labelled(Result("https://advertiser.example/", "Best", S("Best\nTry it.")), "Ad"),
                      Result(Ck("https://example.org/a"), "A", Shown("A\n"))}),
         1, PageKind::Found, "https://example.org/a"},

        // Sections that are no web results: "People also ask", an answer, news and videos.
        {"PeopleAlsoAskAnswerHoldsIt",
         ResultsPage(kSearch, S("People also ask\n") + phrase.trimmed() + S("?"),
                     {InSection(Result(Ck("https://answers.example/q"), "Answer source", Shown())),
                      Result(Ck("https://example.org/a"), "A", S("A\nOther words."))}),
         1, PageKind::Possible},
        {"AnswerAndNewsCardsAlone",
         ResultsPage(kSearch, "",
                     {InSection(Result(Ck("https://source.example/answer"), "The source", Shown())),
                      InSection(Result(Ck("https://news.example/story"), "A story", Shown()))}),
         1, PageKind::Unknown},
        // Bing's own pages and Microsoft's, behind the redirect or not, are the engine's.
        {"OnlyTheEnginesOwnTitles",
         ResultsPage(kSearch, "",
                     {Result(Ck("https://www.bing.com/images/search?q=x"), "Images of x", Shown()),
                      Result(Ck("https://www.bing.com/videos/search?q=x"), "Videos of x", Shown()),
                      Result("https://www.bing.com/news/search?q=x", "News about x", Shown()),
                      Result("http://cc.bingj.com/cache.aspx?q=x&d=123", "Cached", Shown()),
                      Result("https://th.bing.com/th?id=OIP.x", "Thumbnail", Shown()),
                      Result(Ck("https://go.microsoft.com/fwlink/?LinkId=521839"), "Privacy", Shown()),
                      Result("https://login.live.com/login.srf", "Sign in", Shown()),
                      Result("/search?q=related", "Related", Shown())}),
         1, PageKind::Unknown},
        // A redirect that cannot be read leads nowhere but to Bing.
        {"RedirectThatCannotBeRead",
         ResultsPage(
             kSearch, "",
             {Result("https://www.bing.com/ck/a?!&&p=1&u=a1%%%not-base64&ntb=1", "A", Shown()),
              Result("https://www.bing.com/ck/a?!&&p=1&u=b2aHR0cHM6Ly9leGFtcGxlLm9yZy9h&ntb=1", "B", Shown()),
              Result("https://www.bing.com/ck/a?!&&p=1&ntb=1", "C", Shown())}),
         1, PageKind::Unknown},
        // Hosts that only look like Bing's are web sites like any other.
        {"LookAlikeHosts",
         ResultsPage(kSearch, "",
                     {Result(Ck("https://bing.com.example.org/a"), "A", S("A\nOther words.")),
                      Result(Ck("https://notbing.com/b"), "B", Shown("B\n"))}),
         1, PageKind::Found, "https://notbing.com/b"},

        // The robot check and the block page.
        {"OneLastStep",
         Page(kSearch, "One last step\nPlease solve the challenge below to continue\nFeedback"), 1,
         PageKind::Challenge},
        {"ChallengeFrameAlone", With(Page(kSearch, ""), [](PageSnapshot &p) { p.challengeWidget = true; }), 1,
         PageKind::Challenge},
        {"ChallengeAddress", Page("https://www.bing.com/turing/captcha/challenge", ""), 1,
         PageKind::Challenge},
        {"BlockPageWith403",
         With(Page(kSearch, "Our systems have detected unusual traffic from your computer network."),
              [](PageSnapshot &p) { p.httpStatus = 403; }),
         1, PageKind::Challenge},
        {"Status429Plain",
         With(Page(kSearch, "Too Many Requests"), [](PageSnapshot &p) { p.httpStatus = 429; }), 1,
         PageKind::HttpError},
        {"Status403Plain", With(Page(kSearch, "Forbidden"), [](PageSnapshot &p) { p.httpStatus = 403; }), 1,
         PageKind::HttpError},
        {"ChallengeLineQuotedInAResult",
         SiteWords(ResultsPage(kSearch, "",
                               {Result(Ck("https://example.org/a"), "Captcha help",
                                       S("Captcha help\nPlease solve the challenge below to continue, it "
                                         "said."))}),
                   S("About 3 results")),
         1, PageKind::Possible},
        // The check's heading alone is too common words to go by: a corrected query of a
        // sentence that begins with them.
        {"CheckHeadingInACorrectedQuery",
         SiteWords(
             ResultsPage(kSearch, "",
                         {Result(Ck("https://example.org/a"), "A", S("A\nStudents take one last step."))}),
             S("One last step\nIncluding results for One last step before the exams.")),
         1, PageKind::Possible, nullptr,
         S("One last stepp before the exams, students revise every chapter ")},
        // A sentence that quotes the check's words is searched like any other.
        {"SentenceQuotingTheCheck",
         Page(kSearch, NoResults("There are no results for",
                                 S("\"Please solve the challenge below to continue\""), "")),
         1, PageKind::NotFound, nullptr, S("Please solve the challenge below to continue")},
        {"EvidenceBeatsTheCheckWords",
         ResultsPage(kSearch, "One last step", {Result(Ck("https://example.org/a"), "A", Shown("A\n"))}), 1,
         PageKind::Found, "https://example.org/a"},

        // The cookie banner lies over the results: the page is read as it stands.
        {"CookieBannerOverResults",
         With(ResultsPage(kSearch,
                          S("We use cookies to improve your experience.\nAccept\nReject\nMore options"),
                          {Result(Ck("https://example.org/a"), "A", Shown("A\n"))}),
              [](PageSnapshot &p) { p.consentForm = true; }),
         1, PageKind::Found, "https://example.org/a"},
        {"CookieBannerOverResultsWithoutIt",
         ResultsPage(kSearch, S("Wir verwenden Cookies\nAkzeptieren\nAblehnen"),
                     {Result(Ck("https://beispiel.de/a"), "A", S("A\nEtwas."))}),
         2, PageKind::Possible},

        // Nothing to go by.
        {"NoPageAtAll", With(PageSnapshot{}, [](PageSnapshot &p) { p.loadFailed = true; }), 1,
         PageKind::NoAnswer},
        {"BodyNotRead", PageSnapshot{}, 1, PageKind::Unknown},
        {"EmptyBody", With(Page(kSearch, ""), [](PageSnapshot &p) { p.links.clear(); }), 1,
         PageKind::Unknown},
        {"HomePage", Page("http://www.bing.com/?setlang=en&cc=US", "Search the web\nImages\nVideos\nMaps"), 1,
         PageKind::Unknown},
        {"UnknownLayout", Page(kSearch, "Something went wrong.\nTry again later."), 1, PageKind::Unknown},
        {"IncompleteWithoutEvidence",
         With(ResultsPage(kSearch, "", {Result(Ck("https://example.org/a"), "A", S("A\nOther words."))}),
              [](PageSnapshot &p) { p.complete = false; }),
         1, PageKind::Unknown},
    };
}

class BingPageCase : public ::testing::TestWithParam<Case>
{
};

TEST_P(BingPageCase, GivesItsKind)
{
    const Case &c = GetParam();
    const PageReading reading = ReadEnginePage(Engine::Bing, c.page, c.site, c.phrase);
    EXPECT_EQ(reading.kind, c.kind) << qPrintable(c.page.text);
    if (c.evidence) {
        EXPECT_EQ(reading.evidence.address, S(c.evidence));
        EXPECT_TRUE(ShowsPhrase(c.phrase, reading.evidence.snippet)) << qPrintable(reading.evidence.snippet);
    }
    // Bing's challenge has no row of the old table: the run says its own message.
    EXPECT_TRUE(reading.challengeMessages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pages, BingPageCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

// Each of Bing's no-results headings decides with the echo of this phrase, quoted or not,
// over a result that shows it; with the echo of another phrase it decides nothing.
TEST(BingNothingNotices, EachWordingWithOurEchoOnly)
{
    const QString phrase = S("Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ");
    const QString shown = S("A\nKażdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce internetowej.");
    for (const QString &wording : BingNothingWordings()) {
        SCOPED_TRACE(qPrintable(wording));
        const struct
        {
            QString echo;
            bool ours;
        } echoes[] = {
            {S("„") + phrase.trimmed() + S("”"), true},
            {S("\"") + phrase.trimmed() + S("\"."), true},
            {S("«\u00A0") + phrase.trimmed() + S("\u00A0»"), true},
            {phrase.trimmed(), true},
            {S("„") + phrase.trimmed() + S(" internetowej”"), false},
            {S("„ein ganz anderer Satz über etwas Anderes”"), false},
        };
        for (const auto &e : echoes) {
            SCOPED_TRACE(qPrintable(e.echo));
            const PageSnapshot page = ResultsPage("https://www.bing.com/search?q=x&setlang=pl&cc=PL",
                                                  wording + QLatin1Char(' ') + e.echo,
                                                  {Result(Ck("https://przyklad.pl/a"), "A", shown)});
            EXPECT_EQ(ReadEnginePage(Engine::Bing, page, 0, phrase).kind,
                      e.ours ? PageKind::NotFound : PageKind::Found);
        }
    }
}

// Bing's notices that it searched other words than the quoted phrase, with the echo of the
// phrase itself beside them: never its word that it had nothing. The English and German
// wordings are Bing's; the others say the same in each site's language.
TEST(BingLoosenedQuery, NoticesWithOurEchoAreNoNotFound)
{
    const QString phrase = S(kPhrase);
    const QString quoted = Quoted(phrase);
    const QString lines[] = {
        S("Including results for plagiarism checker compares every sentences.\nDo you want results only "
          "for ") +
            quoted + S("?"),
        S("Results for ") + phrase.trimmed() + S(" (without quotes):"),
        S("Showing results for ") + phrase.trimmed() + S("\nSearch instead for ") + quoted,
        S("Einschließlich Ergebnisse für ") + phrase.trimmed() + S(".\nMöchten Sie nur Ergebnisse für „") +
            phrase.trimmed() + S("“ anzeigen?"),
        S("Uwzględniono wyniki dla ") + phrase.trimmed() + S(".\nCzy chcesz wyświetlić tylko wyniki dla „") +
            phrase.trimmed() + S("”?"),
        S("Risultati inclusi per ") + phrase.trimmed() + S(".\nVuoi visualizzare solo i risultati per ") +
            quoted + S("?"),
        S("Y compris les résultats pour ") + phrase.trimmed() +
            S(".\nVoulez-vous uniquement les résultats pour « ") + phrase.trimmed() + S(" » ?"),
        S("Incluidos los resultados de ") + phrase.trimmed() + S(".\n¿Quieres ver solo los resultados de ") +
            quoted + S("?"),
    };
    for (const QString &line : lines) {
        SCOPED_TRACE(qPrintable(line));
        const PageSnapshot page = ResultsPage(
            kSearch, line,
            {Result(Ck("https://example.org/a"), "A", S("A\nA plagiarism checker compares texts."))});
        EXPECT_EQ(ReadEnginePage(Engine::Bing, page, 1, phrase).kind, PageKind::Possible);
        PageSnapshot alone = page;
        alone.links.clear();
        EXPECT_EQ(ReadEnginePage(Engine::Bing, alone, 1, phrase).kind, PageKind::Unknown);
    }
}

// The evidence and the sources are the targets past the redirect, each once.
TEST(BingReading, EvidenceAndSourcesLeadPastTheRedirect)
{
    const PageSnapshot page =
        ResultsPage(kSearch, "",
                    {Result(Ck("https://example.org/a"), "A", S("A\nNothing of it.")),
                     Result(Ck("https://example.net/b?p=1&q=%22x%22"), "Checkers compared",
                            S("Checkers compared\nexample.net › b\n") + Shown("12 May 2020 · ")),
                     Result(Ck("https://example.org/a"), "A again", S("A again\nNothing.")),
                     Result(Ck("https://example.com/c"), "C", Shown())});
    const PageReading reading = ReadEnginePage(Engine::Bing, page, 1, S(kPhrase));
    ASSERT_EQ(reading.kind, PageKind::Found);
    EXPECT_EQ(reading.evidence.address, S("https://example.net/b?p=1&q=%22x%22"));
    EXPECT_EQ(reading.evidence.title, S("Checkers compared"));
    EXPECT_TRUE(reading.evidence.snippet.contains(S(kPhrase).trimmed()))
        << qPrintable(reading.evidence.snippet);
    ASSERT_EQ(reading.sources.size(), 3);
    EXPECT_EQ(reading.sources[0].address, S("https://example.org/a"));
    EXPECT_EQ(reading.sources[1].address, S("https://example.net/b?p=1&q=%22x%22"));
    EXPECT_EQ(reading.sources[2].address, S("https://example.com/c"));
    EXPECT_EQ(EngineWebResultSources(Engine::Bing, page, 1, 2).size(), 2);

    // A target with letters of its own language in its host and path, as Bing encodes it.
    const PageReading polish = ReadEnginePage(
        Engine::Bing,
        ResultsPage(kSearch, "",
                    {Result(Ck("https://przykład.pl/ścieżka?q=żółw"), "Ścieżka", Shown("Ścieżka\n"))}),
        0, S(kPhrase));
    ASSERT_EQ(polish.kind, PageKind::Found);
    EXPECT_EQ(polish.evidence.address,
              QUrl(S("https://przykład.pl/ścieżka?q=żółw")).toString(QUrl::FullyEncoded));
}

// Google's reading of the same pages is Google's: its notices, its hosts. A page of Bing's
// read as Google's would be wrong in both directions, so the engine must be the page's.
TEST(BingReading, GoogleReadsItsOwnWay)
{
    const QString phrase = S(kPhrase);
    const PageSnapshot withoutQuotes =
        ResultsPage("http://www.google.com/search?q=x",
                    S("No results found for ") + Quoted(phrase) + S(".\nResults for ") + phrase.trimmed() +
                        S(" (without quotes):"),
                    {Result("https://example.org/a", "A", S("A\nCheckers compare texts."))});
    EXPECT_EQ(ReadEnginePage(Engine::Google, withoutQuotes, 1, phrase).kind, PageKind::NotFound);
    EXPECT_EQ(ReadEnginePage(Engine::Google, withoutQuotes, 1, phrase).kind,
              ReadPage(withoutQuotes, 1, phrase).kind);
    // Bing's "(without quotes)" line alone is no notice that it had nothing.
    const PageSnapshot bingWithoutQuotes =
        ResultsPage(kSearch, S("Results for ") + phrase.trimmed() + S(" (without quotes):"),
                    {Result(Ck("https://example.org/a"), "A", S("A\nCheckers compare texts."))});
    EXPECT_EQ(ReadEnginePage(Engine::Bing, bingWithoutQuotes, 1, phrase).kind, PageKind::Possible);
    EXPECT_EQ(ReadEnginePage(Engine::Google, bingWithoutQuotes, 1, phrase).kind, PageKind::NotFound);
}

} // namespace
