// What a page says, from small made-up pages in the site's style and language.
#include "search/notices.h"
#include "search/page_analysis.h"
#include "search/page_kind_printer.h"
#include "search/page_verdict.h"
#include "support/qt_printers.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

PageLink Title(const char *href)
{
    return {S(href), true};
}

PageLink Plain(const char *href)
{
    return {S(href), false};
}

// A web result as the snapshot reads it: its title link and the text of its block.
PageLink Result(const char *href, const char *title, const QString &block)
{
    return {S(href), true, S(title), block};
}

// The phrase most cases search: a sentence cut after a word, as the preparation leaves it.
const char *const kPhrase = "Plagiarism checkers compare every sentence with pages on the web ";
QString Shown(const char *before = "", const char *after = " and report a match.")
{
    return S(before) + S(kPhrase).trimmed() + S(after);
}

// A page whose body holds its own words (text) and, after them, the text of its results.
PageSnapshot ResultsPage(const char *url, const QString &text, const QList<PageLink> &results)
{
    QString body = text;
    for (const PageLink &link : results)
        body += QLatin1Char('\n') + link.blockText;
    PageSnapshot page;
    page.url = QUrl(S(url));
    page.bodyRead = true;
    page.text = body;
    page.links = results;
    return page;
}

PageSnapshot ResultsPage(const char *url, const char *text, const QList<PageLink> &results)
{
    return ResultsPage(url, S(text), results);
}

// A page that loaded and whose body was read.
PageSnapshot Page(const char *url, const QString &text, QList<PageLink> links = {})
{
    PageSnapshot page;
    page.url = QUrl(S(url));
    page.bodyRead = true;
    page.text = text;
    page.links = std::move(links);
    return page;
}

PageSnapshot Page(const char *url, const char *text, QList<PageLink> links = {})
{
    return Page(url, S(text), std::move(links));
}

PageSnapshot With(PageSnapshot page, const std::function<void(PageSnapshot &)> &change)
{
    change(page);
    return page;
}

// A result whose link or block names the site's ad service.
PageLink With(PageLink link, std::nullptr_t)
{
    link.adAddress = true;
    return link;
}

PageLink Labelled(PageLink link, const char *label)
{
    link.labels.append(S(label));
    return link;
}

PageLink Hidden(PageLink link)
{
    link.rendered = false;
    return link;
}

// The page as the reader gives it: the site's own words apart from the results'.
PageSnapshot SiteWords(PageSnapshot page, const char *siteText)
{
    page.siteText = S(siteText);
    page.siteTextRead = true;
    return page;
}

// The tabs and footer every page of the site carries: links, but no result titles.
const QList<PageLink> kChrome = {
    Plain("http://www.google.com/search?q=x&tbm=isch"), Plain("https://maps.google.com/maps?q=x"),
    Plain("https://policies.google.com/privacy"), Plain("https://support.google.com/websearch")};

QList<PageLink> Chrome(QList<PageLink> more)
{
    return kChrome + more;
}

struct Case
{
    const char *name;
    PageSnapshot page;
    int site;
    PageKind kind;
    const char *phrase = kPhrase;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<Case> Cases()
{
    const char *const search = "http://www.google.com/search?q=%22x%22&hl=en";
    return {
        // A result that shows the phrase: found, whatever else the page says.
        {"EnglishPhraseInSnippet",
         ResultsPage(
             search, "About 1,230 results (0.31 seconds)",
             {Result("https://example.org/essays/x", "How plagiarism checkers work",
                     S("How plagiarism checkers work\nexample.org › essays\n") + Shown("Jan 3, 2021 — "))}),
         1, PageKind::Found},
        {"PhraseInTitleOnly",
         ResultsPage(search, "",
                     {Result("https://example.org/a",
                             "Plagiarism checkers compare every sentence with pages on the web", QString())}),
         1, PageKind::Found},
        {"SnippetCutAtItsEnd",
         ResultsPage(search, "",
                     {Result("https://example.org/a", "A page",
                             S("A page\n… Plagiarism checkers compare every sentence with pages on …"))}),
         1, PageKind::Found},
        // Runs of the phrase on both sides of a cut are two stretches, neither most of it.
        {"SnippetRunsAcrossAnEllipsis",
         ResultsPage(
             search, "",
             {Result("https://example.org/a", "A page",
                     S("A page\n… Plagiarism checkers compare every sentence … pages on the web. …"))}),
         1, PageKind::Possible},
        {"OnlyThreeCommonWordsOfThePhrase",
         ResultsPage(
             search, "",
             {Result("https://example.org/a", "A page", S("A page\nWhat is on the web … and with it"))}),
         1, PageKind::Possible},
        {"PolishPhraseBehindTheRedirect",
         ResultsPage(
             "http://www.google.pl/search?q=x", "Około 2 wyników",
             {Result(
                 "http://www.google.pl/url?q=https://przyklad.pl/artykul%3Fid%3D3&sa=U&ved=0a",
                 "Jak działa sprawdzanie",
                 S("Jak działa sprawdzanie\nKAŻDY TEKST SPRAWDZANY JEST ZDANIE PO ZDANIU W WYSZUKIWARCE."))}),
         0, PageKind::Found, "Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce "},
        {"PhraseBehindTheScriptRedirect",
         ResultsPage(
             search, "",
             {Result("https://www.google.com/url?sa=t&url=https%3A%2F%2Fexample.net%2Fb", "B", Shown())}),
         1, PageKind::Found},
        {"PhraseInTheSecondResult",
         ResultsPage(search, "",
                     {Result("https://example.org/a", "A", S("A\nSomething else entirely.")),
                      Result("https://example.net/b", "B", Shown("B\n"))}),
         1, PageKind::Found},
        {"CurlyQuotesDashesAndCase",
         ResultsPage(search, "",
                     {Result("https://example.org/a", "A",
                             S("A\nIT’S A WELL—KNOWN “FACT” THAT STUDENTS COPY WHOLE PARAGRAPHS."))}),
         1, PageKind::Found, "It's a well-known \"fact\" that students copy whole paragraphs "},
        {"VideoResultShowingThePhrase",
         ResultsPage(search, "Videos",
                     {Result("https://www.youtube.com/watch?v=abc", "Checking a thesis",
                             Shown("Checking a thesis\n"))}),
         1, PageKind::Found},
        {"FakeSiteOnLoopback",
         ResultsPage("http://127.0.0.1:8080/search?q=x", "",
                     {Result("http://example.org/a", "Example", Shown())}),
         1, PageKind::Found},
        // A result may quote the words the site uses for "nothing found" or for its robot
        // check: the result that shows the phrase decides.
        {"ResultQuotingTheNoResultsNotice",
         ResultsPage(search, "",
                     {Result("https://example.org/a", "Search tips",
                             Shown("Search tips\nNo results found for your query? "))}),
         1, PageKind::Found},
        {"ItalianResultQuotingTheNoResultsNotice",
         ResultsPage("http://www.google.it/search?q=x", "",
                     {Result("https://esempio.it/a", "Guida",
                             S("Guida\nNessun risultato trovato per la ricerca? Ogni frase viene cercata sul "
                               "web così."))}),
         3, PageKind::Found, "Nessun risultato trovato per la ricerca? Ogni frase viene cercata "},
        {"ResultQuotingTheOldChallengeLine",
         ResultsPage(search, "",
                     {Result("https://example.org/a", "Captcha help",
                             Shown("To continue, please type the characters below: ", ""))}),
         1, PageKind::Found},
        {"ResultQuotingTheBlockWording",
         ResultsPage(
             search, "",
             {Result("https://example.org/a", "Why",
                     Shown("Our systems have detected unusual traffic from your computer network. "))}),
         1, PageKind::Found},
        {"ErrorStatusWithTheEvidence",
         With(ResultsPage(search, "", {Result("https://example.org/a", "A", Shown())}),
              [](PageSnapshot &p) { p.httpStatus = 500; }),
         1, PageKind::Found},

        // Results that do not show the phrase: possible matches, unless the site says it had
        // nothing for the quoted phrase.
        {"ResultsWithoutThePhrase",
         ResultsPage(
             search, "About 1,230 results (0.31 seconds)",
             {Result("https://example.org/a", "Plagiarism", S("Plagiarism\nCheckers compare texts."))}),
         1, PageKind::Possible},
        {"ResultQuotingTheChallengeLineWithoutThePhrase",
         ResultsPage(
             search, "",
             {Result("https://example.org/a", "Captcha help",
                     S("Captcha help\nTo continue, please type the characters below: then submit."))}),
         1, PageKind::Possible},
        {"CorrectionPage",
         ResultsPage(
             search,
             Shown("Showing results for plagiarism checker compares every sentences with page on the web\n"
                   "Search instead for ",
                   ""),
             {Result(
                 "https://example.org/a", "Plagiarism checker",
                 S("Plagiarism checker\nA plagiarism checker compares every sentences with page on it."))}),
         1, PageKind::Possible},
        {"SpanishQuotesDroppedPage",
         ResultsPage(
             "http://www.google.es/search?q=x",
             Shown("No se han encontrado resultados para \"", "\".\nResultados de x (sin comillas):"),
             {Result("https://ejemplo.es/a", "Un artículo", S("Un artículo\nComprobadores de plagio."))}),
         6, PageKind::NotFound},
        {"GermanQuotesDroppedPageOnTheEnglishSite",
         ResultsPage(
             "http://www.google.com/search?q=x",
             Shown("Keine Ergebnisse für „", "“ gefunden.\nErgebnisse für x (ohne Anführungszeichen):"),
             {Result("https://beispiel.de/a", "Eine Seite", S("Eine Seite\nPlagiatsprüfung."))}),
         1, PageKind::NotFound},
        {"RussianNoResultsPageWithAdsOnTheEnglishSite",
         ResultsPage(search, Shown("По запросу «", "» ничего не найдено.\nРеклама"),
                     {Result("https://shop.example.ru/", "Антиплагиат онлайн",
                             S("Реклама · shop.example.ru\nАнтиплагиат онлайн\nПроверка текста."))}),
         1, PageKind::Possible},
        {"AdsOnlyUnderTheNoResultsNotice",
         ResultsPage(search, Shown("Your search - \"", "\" - did not match any documents.\nSponsored"),
                     {Result("https://ads.example.com/", "Best checker",
                             S("Sponsored\nBest checker\nTry it free."))}),
         1, PageKind::NotFound},
        {"UnknownNoResultsWordingEchoingResults",
         Page(search, "Your search for \"test results of every sentence\" gave nothing.", kChrome), 1,
         PageKind::Unknown, "test results of every sentence compared with the pages "},
        {"CountLineWithoutResults", Page(search, "About 1,230 results (0.31 seconds)", kChrome), 1,
         PageKind::Unknown},
        // Quotes dropped: the site's notice decides, wherever it stands, whatever follows.
        {"NoticeAndALoneResultInOneBlock",
         ResultsPage(search, "",
                     {Result("https://example.org/a", "Checkers",
                             Shown("No results found for \"", "\". Results for x (without quotes): Checkers "
                                                              "example.org Checkers compare texts."))}),
         1, PageKind::NotFound},
        {"DidNotMatchInsideAResultsBlock",
         ResultsPage(
             search, "",
             {Result("https://example.org/a", "Checkers",
                     Shown("Your search - ", " - did not match any documents. Checkers example.org"))}),
         1, PageKind::NotFound},
        {"NoticeAmongTheResults",
         ResultsPage(search, "",
                     {Result("https://example.org/a", "A", S("A\nSomething else.")),
                      Result("https://example.net/b", "B", Shown("B\nNo results found for „", "”.")),
                      Result("https://example.com/c", "C", S("C\nMore."))}),
         1, PageKind::NotFound},
        // Without a notice, words of the phrase in another sentence are no evidence.
        {"CommonRunInAnotherSentence",
         ResultsPage(search, "",
                     {Result("https://example.org/sleep", "Sleep",
                             S("Sleep\nSleep is one of the most important things for your health."))}),
         1, PageKind::Possible, "Education is one of the most important things in life "},
        {"SixtyPercentInRunsOfThree",
         ResultsPage(search, "",
                     {Result("https://example.org/a", "A",
                             S("A\nPlagiarism checkers compare texts; every sentence with links and "
                               "pages on the web."))}),
         1, PageKind::Possible},
        {"OnlyDiacriticsDiffer",
         ResultsPage("http://www.google.pl/search?q=x", "",
                     {Result("https://przyklad.pl/a", "A",
                             S("A\nKazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce."))}),
         0, PageKind::Possible, "Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce "},
        // Advertisements, hidden results and questions are no web results.
        {"AdNamingTheAdService",
         ResultsPage(search, "",
                     {With(Result("https://advertiser.example/", "Best checker", Shown()), nullptr),
                      Result("https://example.org/a", "A", S("A\nOther words."))}),
         1, PageKind::Possible},
        {"AdLabelledSponsored",
         ResultsPage(search, "",
                     {Labelled(Result("https://advertiser.example/", "Best", Shown()), "Sponsored"),
                      Result("https://example.org/a", "A", S("A\nOther words."))}),
         1, PageKind::Possible},
        {"HiddenResult",
         ResultsPage(search, "",
                     {Hidden(Result("https://example.org/q", "Question", Shown())),
                      Result("https://example.org/a", "A", S("A\nOther words."))}),
         1, PageKind::Possible},
        // Nothing but an advertisement and no notice: a page Korvex cannot read for sure.
        {"OnlyAnAdShowingIt",
         ResultsPage(search, "",
                     {Labelled(Result("https://advertiser.example/", "Best", Shown()), "Reklama")}),
         1, PageKind::Unknown},
        {"AdBesideAWebResultThatShowsIt",
         ResultsPage(search, "",
                     {Labelled(Result("https://advertiser.example/", "Best", S("Best\nTry it.")), "Anzeige"),
                      Result("https://example.org/a", "A", Shown("A\n"))}),
         1, PageKind::Found},
        // Google's hosts of other people's writing are web results.
        {"LoneBooksResultShowingIt",
         ResultsPage(search, "", {Result("https://books.google.com/books?id=abc", "A book", Shown())}), 1,
         PageKind::Found},
        {"LoneBooksResultNotShowingIt",
         ResultsPage("http://www.google.pl/search?q=x", "",
                     {Result("https://books.google.pl/books?id=abc", "A book", S("A book\nOther words."))}),
         0, PageKind::Possible},
        {"SitesGroupsDocsResults",
         ResultsPage(search, "",
                     {Result("https://sites.google.com/view/x", "Site", S("Site\nOther words.")),
                      Result("https://groups.google.com/g/x/c/1", "Group", S("Group\nOther words.")),
                      Result("https://docs.google.com/document/d/1", "Doc", Shown("Doc\n"))}),
         1, PageKind::Found},
        // The site's echo of a sentence that quotes the robot check is no robot check.
        {"EchoOfASentenceQuotingTheBlockWording",
         SiteWords(
             ResultsPage("http://www.google.com/search?q=%22Our+systems+have+detected+unusual+traffic%22", "",
                         {Result("https://example.org/a", "A", S("A\nOther words."))}),
             "Showing results for Our systems have detected unusual traffic from your computer network"),
         1, PageKind::Possible, "Our systems have detected unusual traffic from your computer network"},
        {"ChallengeLineInALateResultIsNoChallenge",
         SiteWords(ResultsPage(search, "",
                               {Result("https://example.org/a", "A", S("A\nOther words.")),
                                Result("https://example.org/late", "Late",
                                       S("Late\nTo continue, please type the characters below:"))}),
                   "About 3 results"),
         1, PageKind::Possible},
        {"NoResultsWordsInALateResultAreNoNotice",
         SiteWords(ResultsPage(search, "",
                               {Result("https://example.org/a", "A", S("A\nOther words.")),
                                Result("https://example.org/late", "Late", S("Late\nNo results found for"))}),
                   "About 3 results"),
         1, PageKind::Possible},
        // A page read in part says nothing but what its read results show.
        {"IncompleteWithoutEvidence",
         With(ResultsPage(search, "", {Result("https://example.org/a", "A", S("A\nOther words."))}),
              [](PageSnapshot &p) { p.complete = false; }),
         1, PageKind::Unknown},
        {"IncompleteWithEvidence",
         With(ResultsPage(search, "", {Result("https://example.org/a", "A", Shown())}),
              [](PageSnapshot &p) { p.complete = false; }),
         1, PageKind::Found},
        {"ConsentFormOverResultsWithoutThePhrase",
         With(ResultsPage("http://www.google.de/search?q=x", "Bevor Sie zu Google weitergehen",
                          {Result("https://beispiel.de/a", "A", S("A\nEtwas."))}),
              [](PageSnapshot &p) { p.consentForm = true; }),
         2, PageKind::Consent},

        // Titles that lead to the site itself or to its services are no web results.
        {"OnlyTheSitesOwnTitles",
         Page(search, "Maps\nHelp\nAccount",
              Chrome({Title("https://maps.google.com/maps?q=x"),
                      Title("https://support.google.com/websearch/answer/1"),
                      Title("https://www.google.com/url?q=https://accounts.google.com/signin"),
                      Title("https://webcache.googleusercontent.com/search?q=cache:x"), Title("/search?q=y"),
                      Title("https://www.google.co.uk/search?q=x"), Title("mailto:someone@example.org")})),
         1, PageKind::Unknown},
        {"WebLinksOutsideTitles", Page(search, "Nothing here", Chrome({Plain("https://example.org/a")})), 1,
         PageKind::Unknown},

        // No-results pages, in each language.
        {"PolishNoResults",
         Page("http://www.google.pl/search?q=x",
              "Podana fraza - \"x\" - nie została odnaleziona.\nSugestie: Sprawdź pisownię.", kChrome),
         0, PageKind::NotFound},
        {"PolishQuotedNotFoundThenOtherResults",
         Page("http://www.google.pl/search?q=x",
              "Nie znaleziono żadnych wyników dla zapytania \"x\".\nWyniki dla x (bez cudzysłowów):\nArtykuł",
              Chrome({Title("https://przyklad.pl/a")})),
         0, PageKind::NotFound},
        {"EnglishNoResults",
         Page(search,
              "Your search - \"x\" - did not match any documents.\nSuggestions:\nTry different keywords.",
              kChrome),
         1, PageKind::NotFound},
        {"EnglishQuotedNotFoundThenOtherResults",
         Page(search,
              "No results found for \"x y z\".\nResults for x y z (without quotes):\nSome page\nexample.org",
              Chrome({Title("https://example.org/a"), Title("https://example.com/b")})),
         1, PageKind::NotFound},
        {"GermanNoResults",
         Page("http://www.google.de/search?q=x",
              "Es wurden keine mit deiner Suchanfrage - \"x\" - übereinstimmenden Dokumente gefunden.",
              kChrome),
         2, PageKind::NotFound},
        {"GermanQuotedNotFoundThenOtherResults",
         Page(
             "http://www.google.de/search?q=x",
             "Keine Ergebnisse für „x y“ gefunden.\nErgebnisse für x y (ohne Anführungszeichen):\nEine Seite",
             Chrome({Title("https://beispiel.de/a")})),
         2, PageKind::NotFound},
        {"ItalianNoResults",
         Page("http://www.google.it/search?q=x",
              "La ricerca di - \"x\" - non ha prodotto risultati in nessun documento.", kChrome),
         3, PageKind::NotFound},
        {"BritishQuotedNotFound",
         Page("http://www.google.co.uk/search?q=x", "No results found for \"x\".", kChrome), 4,
         PageKind::NotFound},
        {"FrenchNoResults",
         Page("http://www.google.fr/search?q=x",
              "Aucun document ne correspond aux termes de recherche spécifiés (\"x\").", kChrome),
         5, PageKind::NotFound},
        {"SpanishNoResults",
         Page("http://www.google.es/search?q=x", "La búsqueda de - \"x\" - no obtuvo ningún resultado.",
              kChrome),
         6, PageKind::NotFound},
        // The notice that the quoted phrase had no results means the same in any language.
        {"GermanQuotedNotFoundOnThePolishSite",
         Page("http://www.google.de/search?q=x", "Keine Ergebnisse für „x“ gefunden.", kChrome), 0,
         PageKind::NotFound},
        // Another site's "no results" words are nothing to go by.
        {"GermanNoResultsPhraseOnThePolishSite",
         Page("http://www.google.de/search?q=x",
              "Es wurden keine mit Ihrer Suchanfrage übereinstimmenden "
              "Dokumente gefunden.",
              kChrome),
         0, PageKind::Unknown},

        // Robot checks and blocks.
        {"OldCheckWordingOnAnotherSite",
         Page("http://www.google.pl/search?q=x", "Geben Sie die folgenden Zeichen ein, um fortzufahren:"), 0,
         PageKind::Challenge},
        {"EnglishCheckOnSorryPage",
         With(Page("http://www.google.com/sorry/index?continue=x",
                   "About this page\nOur systems have detected unusual traffic from your computer network. "
                   "This page "
                   "checks to see if it's really you sending the requests, and not a robot."),
              [](PageSnapshot &p) { p.recaptcha = true; }),
         1, PageKind::Challenge},
        {"EnglishCheckWordingOnly",
         Page(search,
              "Our systems have detected unusual traffic from your computer network. This page checks to "
              "see if it's really you sending the requests, and not a robot."),
         1, PageKind::Challenge},
        {"GermanCheckWordingOnly",
         Page("http://www.google.de/search?q=x",
              "Über diese Seite\nUnsere Systeme haben ungewöhnlichen Datenverkehr aus Ihrem Computernetzwerk "
              "festgestellt."),
         2, PageKind::Challenge},
        {"PolishCheckWordingOnly",
         Page("http://www.google.pl/search?q=x",
              "Informacje o tej stronie\nNasze systemy wykryły nietypowy ruch w Twojej sieci komputerowej."),
         0, PageKind::Challenge},
        {"FrenchCheckWordingOnly",
         Page("http://www.google.fr/search?q=x", "À propos de cette page\nNos systèmes ont détecté un trafic "
                                                 "exceptionnel sur votre réseau informatique."),
         5, PageKind::Challenge},
        {"ItalianCheckWordingOnly",
         Page("http://www.google.it/search?q=x",
              "I nostri sistemi hanno rilevato traffico insolito dalla tua rete."),
         3, PageKind::Challenge},
        {"SpanishCheckWordingOnly",
         Page("http://www.google.es/search?q=x",
              "Nuestros sistemas han detectado tráfico inusual procedente de tu red."),
         6, PageKind::Challenge},
        {"CheckWordingInAnotherLanguageThanTheSite",
         Page(search, "Nos systèmes ont détecté un trafic exceptionnel sur votre réseau informatique."), 1,
         PageKind::Challenge},
        {"SorryAddressAlone", Page("http://www.google.com/sorry/index?continue=x", ""), 1,
         PageKind::Challenge},
        {"SorryAddressUnread",
         With(Page("http://www.google.com/sorry/index?continue=x", ""),
              [](PageSnapshot &p) { p.bodyRead = false; }),
         1, PageKind::Challenge},
        {"RecaptchaAlone", With(Page(search, "Please wait"), [](PageSnapshot &p) { p.recaptcha = true; }), 1,
         PageKind::Challenge},
        {"BlockPageWithStatus403",
         With(Page("http://www.google.com/search?q=x", "We're sorry...\n... but your computer or network may "
                                                       "be sending automated queries. To protect "
                                                       "our users, we can't process your request right now."),
              [](PageSnapshot &p) { p.httpStatus = 403; }),
         1, PageKind::Challenge},
        {"CheckPageWithStatus429",
         With(Page("http://www.google.com/sorry/index?continue=x",
                   "Our systems have detected unusual traffic from your computer network."),
              [](PageSnapshot &p) { p.httpStatus = 429; }),
         1, PageKind::Challenge},

        // The cookie question.
        {"ConsentHost", Page("https://consent.google.com/ml?continue=x", "Before you continue to Google"), 1,
         PageKind::Consent},
        {"NationalConsentHost",
         Page("https://consent.google.pl/ml?continue=x", "Zanim przejdziesz do Google"), 0,
         PageKind::Consent},

        // Error statuses.
        {"Status403",
         With(Page(search, "403. That's an error.\nForbidden"), [](PageSnapshot &p) { p.httpStatus = 403; }),
         1, PageKind::HttpError},
        {"Status429Plain",
         With(Page(search, "Too Many Requests"), [](PageSnapshot &p) { p.httpStatus = 429; }), 1,
         PageKind::HttpError},
        {"Status500SayingNoResults",
         With(Page(search, "Server Error. Your search - x - did not match any documents."),
              [](PageSnapshot &p) { p.httpStatus = 500; }),
         1, PageKind::HttpError},
        {"Status404WithAResultsWord",
         With(Page(search, "404. That's an error. The requested URL was not found. 1 result"),
              [](PageSnapshot &p) { p.httpStatus = 404; }),
         1, PageKind::HttpError},

        // No page at all.
        {"ConnectionClosed",
         With(Page(search, "This site can't be reached\nwww.google.com unexpectedly closed the connection.\n"
                           "ERR_CONNECTION_CLOSED"),
              [](PageSnapshot &p) { p.loadFailed = true; }),
         1, PageKind::NoAnswer},
        {"RefusedWithoutBody", With(PageSnapshot{}, [](PageSnapshot &p) { p.loadFailed = true; }), 1,
         PageKind::NoAnswer},

        // Nothing to go by.
        {"BodyNotRead", PageSnapshot{}, 1, PageKind::Unknown},
        {"BodyNotReadButTitlesListed",
         With(Page(search, "", {Title("https://example.org/a")}),
              [](PageSnapshot &p) { p.bodyRead = false; }),
         1, PageKind::Unknown},
        {"EmptyBody", Page(search, ""), 1, PageKind::Unknown},
        {"BlankBody", Page(search, " \n\t\n"), 1, PageKind::Unknown},
        {"SomethingWentWrong", Page(search, "Something went wrong.\nPlease try again later.", kChrome), 1,
         PageKind::Unknown},
        {"HomePage", Page("http://www.google.com/", "Google\nGoogle Search\nI'm Feeling Lucky", kChrome), 1,
         PageKind::Unknown},
    };
}

class ReadPageCase : public ::testing::TestWithParam<Case>
{
};

TEST_P(ReadPageCase, GivesItsKind)
{
    const Case &c = GetParam();
    EXPECT_EQ(ReadPage(c.page, c.site, S(c.phrase)).kind, c.kind) << qPrintable(c.page.text);
}

INSTANTIATE_TEST_SUITE_P(Pages, ReadPageCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

// A page that stops the run, or that gives nothing to go by, stays what it is when the
// site's own "nothing found" words stand on it as well: only a results or no-results page is
// ever NotFound.
TEST(ReadPage, NoOtherPageIsNotFoundWhateverItsText)
{
    QSet<int> seen; // kinds of page the property was checked on
    for (const Case &c : Cases()) {
        const bool stops = c.kind == PageKind::Challenge || c.kind == PageKind::Consent ||
                           c.kind == PageKind::HttpError || c.kind == PageKind::NoAnswer;
        const bool unread = c.kind == PageKind::Unknown && !c.page.bodyRead;
        if (!stops && !unread)
            continue;
        seen.insert(unread ? -1 : static_cast<int>(c.kind));
        for (const QString &phrase : PhrasesFor(c.site).noResults) {
            SCOPED_TRACE(std::string(c.name) + " + " + phrase.toStdString());
            PageSnapshot page = c.page;
            page.text += QStringLiteral("\n") + phrase + QStringLiteral(" \"x\".");
            EXPECT_EQ(ReadPage(page, c.site, S(c.phrase)).kind, c.kind);
        }
    }
    const QSet<int> all = {-1, static_cast<int>(PageKind::Challenge), static_cast<int>(PageKind::Consent),
                           static_cast<int>(PageKind::HttpError), static_cast<int>(PageKind::NoAnswer)};
    EXPECT_EQ(seen, all) << "the table lost a kind of page that stops a run";
}

TEST(ReadPage, ChallengeMessagesComeOnlyFromTheTriggerTable)
{
    const QList<ChallengeRow> &table = ChallengeTable();
    // Two triggers: both messages, in table order, whatever site is selected.
    const PageReading both = ReadPage(
        Page("http://www.google.it/search?q=x", table[5].trigger + QStringLiteral("\n") + table[0].trigger),
        3, S(kPhrase));
    EXPECT_EQ(both.kind, PageKind::Challenge);
    EXPECT_EQ(both.challengeMessages, (QStringList{table[0].message, table[5].message}));

    // A check seen by today's signs has no message of that table: the run says its own.
    const PageReading today =
        ReadPage(With(Page("http://www.google.com/sorry/index",
                           "Our systems have detected unusual traffic from your computer network."),
                      [](PageSnapshot &p) { p.recaptcha = true; }),
                 1, S(kPhrase));
    EXPECT_EQ(today.kind, PageKind::Challenge);
    EXPECT_TRUE(today.challengeMessages.isEmpty());

    // A trigger that only a result quotes is no challenge; home pages keep the test.
    const PageSnapshot quoted = ResultsPage("http://www.google.com/search?q=x", "",
                                            {Result("https://example.org/a", "A", table[2].trigger)});
    EXPECT_TRUE(ChallengeMessagesOf(quoted, 1).isEmpty());
    EXPECT_EQ(ChallengeMessagesOf(Page("http://www.google.com/", table[2].trigger), 1),
              QStringList{table[2].message});
}

TEST(ReadPage, EvidenceIsTheFirstResultThatShowsThePhrase)
{
    const PageSnapshot page = ResultsPage(
        "http://www.google.com/search?q=x", "",
        {Result("https://example.org/a", "A", S("A\nNothing of it.")),
         Result("https://www.google.com/url?q=https://example.net/b%3Fp%3D1&sa=U", "Checkers compared",
                S("Checkers compared\nexample.net › b\n") + Shown("12 May 2020 — ")),
         Result("https://example.com/c", "C", Shown())});
    const PageReading reading = ReadPage(page, 1, S(kPhrase));
    ASSERT_EQ(reading.kind, PageKind::Found);
    EXPECT_EQ(reading.evidence.address, S("https://example.net/b?p=1"));
    EXPECT_EQ(reading.evidence.title, S("Checkers compared"));
    EXPECT_TRUE(reading.evidence.snippet.contains(S(kPhrase).trimmed()))
        << qPrintable(reading.evidence.snippet);
    ASSERT_EQ(reading.sources.size(), 3);
    EXPECT_EQ(reading.sources.first().address, S("https://example.org/a"));

    // A long block gives a snippet around the words that show the phrase.
    const QString filler = QString(S("word ")).repeated(300);
    const PageReading longer = ReadPage(
        ResultsPage("http://www.google.com/search?q=x", "",
                    {Result("https://example.org/a", "A", filler + Shown() + QLatin1Char(' ') + filler)}),
        1, S(kPhrase));
    ASSERT_EQ(longer.kind, PageKind::Found);
    EXPECT_LE(longer.evidence.snippet.size(), kEvidenceSnippetLimit + 2);
    EXPECT_TRUE(longer.evidence.snippet.contains(S(kPhrase).trimmed()))
        << qPrintable(longer.evidence.snippet);

    const PageReading possible = ReadPage(ResultsPage("http://www.google.com/search?q=x", "",
                                                      {Result("https://example.org/a", "A", S("A\nx"))}),
                                          1, S(kPhrase));
    ASSERT_EQ(possible.kind, PageKind::Possible);
    EXPECT_TRUE(possible.evidence.address.isEmpty());
    ASSERT_EQ(possible.sources.size(), 1);
    EXPECT_EQ(possible.sources.first().address, S("https://example.org/a"));
}

// Every no-results phrase of every site, on a page that lists nothing, is NotFound; the
// results words alone ("12 results") are no evidence of anything; a result that shows the
// phrase beats every notice.
TEST(ReadPage, NoResultsPhrasesOfEverySite)
{
    for (int site = 0; site < 7; ++site) {
        SCOPED_TRACE(site);
        const PhraseRow &row = PhrasesFor(site);
        for (const QString &results : row.results) {
            const PageSnapshot page =
                Page("http://www.google.com/search?q=x", QStringLiteral("12") + results);
            EXPECT_EQ(ReadPage(page, site, S(kPhrase)).kind, PageKind::Unknown) << qPrintable(page.text);
        }
        for (const QString &none : row.noResults) {
            const PageSnapshot page =
                Page("http://www.google.com/search?q=x", none + QStringLiteral(" \"x\""));
            EXPECT_EQ(ReadPage(page, site, S(kPhrase)).kind, PageKind::NotFound) << qPrintable(page.text);
            const PageSnapshot shown = ResultsPage("http://www.google.com/search?q=x", none,
                                                   {Result("https://example.org/a", "A", Shown())});
            EXPECT_EQ(ReadPage(shown, site, S(kPhrase)).kind, PageKind::Found) << qPrintable(shown.text);
        }
    }
}

// Each notice that the quoted phrase had nothing, in the site's own wording and language,
// decides when it echoes this phrase, even from inside a result's block that shows it; the
// same words about another query decide nothing.
TEST(ReadPage, NothingNoticesEchoingThePhrase)
{
    const QString phrase = S("Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ");
    const QString other = S("ein ganz anderer Satz über etwas Anderes");
    for (const NothingNotice &notice : NothingNotices()) {
        SCOPED_TRACE(qPrintable(notice.wording));
        for (const bool echoed : {true, false}) {
            const QString echo = S("„") + (echoed ? phrase.trimmed() : other) + S("”");
            const QString line = notice.echoAfter
                                     ? QString(notice.wording + QLatin1Char(' ') + echo + QLatin1Char('.'))
                                     : QString(S("Wyniki: ") + echo + QLatin1Char(' ') + notice.wording);
            const PageSnapshot page =
                ResultsPage("http://www.google.pl/search?q=x", line,
                            {Result("https://przyklad.pl/a", "A",
                                    S("A\nKażdy tekst sprawdzany jest zdanie po zdaniu w "
                                      "wyszukiwarce internetowej."))});
            EXPECT_EQ(ReadPage(page, 0, phrase).kind, echoed ? PageKind::NotFound : PageKind::Found)
                << qPrintable(page.text);
        }
    }
}

TEST(SponsoredLabels, InEveryLanguageAndNoOtherWord)
{
    const struct
    {
        const char *label;
        bool ad;
    } cases[] = {
        {"Sponsored", true},     {"Ad", true},          {"Ads ·", true},        {"Sponsorowane", true},
        {"Reklama", true},       {"Anzeige", true},     {"Gesponsert", true},   {"Sponsorizzato", true},
        {"Annuncio", true},      {"Sponsorisé", true},  {"Annonce :", true},    {"Patrocinado", true},
        {"Anuncio", true},       {"SPONSORED", true},   {"Add", false},         {"Advertising law", false},
        {"Sponsored by", false}, {"Reklamacje", false}, {"example.org", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsSponsoredLabel(S(c.label)), c.ad) << c.label;
}

} // namespace
