// What a page says, from small made-up pages in the site's style and language.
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
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<Case> Cases()
{
    const char *const search = "http://www.google.com/search?q=%22x%22&hl=en";
    return {
        // Results pages.
        {"EnglishCountLineWithoutLinks", Page(search, "About 1,230 results (0.31 seconds)"), 1,
         PageKind::Found},
        {"EnglishTitlesWithoutCountLine",
         Page(search, "All Images News\nHow plagiarism checkers work\nexample.org › essays\n... x ...",
              Chrome({Title("https://example.org/essays/x")})),
         1, PageKind::Found},
        {"PolishCountLine", Page("http://www.google.pl/search?q=x", "Około 1 230 wyników (0,31 s)\nArtykuł"),
         0, PageKind::Found},
        {"PolishTitleBehindTheRedirect",
         Page("http://www.google.pl/search?q=x", "Wszystko Grafika\nJak działa sprawdzanie\nprzyklad.pl",
              Chrome({Title("http://www.google.pl/url?q=https://przyklad.pl/artykul%3Fid%3D3&sa=U&ved=0a")})),
         0, PageKind::Found},
        {"TitleBehindTheScriptRedirect",
         Page(search, "A page",
              Chrome({Title("https://www.google.com/url?sa=t&url=https%3A%2F%2Fexample.net%2Fb")})),
         1, PageKind::Found},
        {"GermanCountLine", Page("http://www.google.de/search?q=x", "Ungefähr 12 Ergebnisse (0,20 Sekunden)"),
         2, PageKind::Found},
        {"ItalianTitles",
         Page("http://www.google.it/search?q=x", "Tutti Immagini\nUn articolo\nesempio.it",
              Chrome({Title("https://esempio.it/a")})),
         3, PageKind::Found},
        {"BritishTitles",
         Page("http://www.google.co.uk/search?q=x", "All Images\nAn article\nexample.co.uk",
              Chrome({Title("https://example.co.uk/a")})),
         4, PageKind::Found},
        {"FrenchCountLine", Page("http://www.google.fr/search?q=x", "Environ 4 résultats (0,25 secondes)"), 5,
         PageKind::Found},
        {"SpanishTitles",
         Page("http://www.google.es/search?q=x", "Todo Imágenes\nUn artículo\nejemplo.es",
              Chrome({Title("https://ejemplo.es/a")})),
         6, PageKind::Found},
        {"VideoResultIsAWebResult",
         Page(search, "Videos\nChecking a thesis\nYouTube",
              Chrome({Title("https://www.youtube.com/watch?v=abc")})),
         1, PageKind::Found},
        {"FakeSiteOnLoopbackListsResults",
         Page("http://127.0.0.1:8080/search?q=x", "Example article\nexample.org/a",
              {Plain("http://127.0.0.1:8080/intl/en/about.html"), Title("http://example.org/a")}),
         1, PageKind::Found},
        // A result may quote the words the site uses for "nothing found" or for its robot
        // check; with titles listed, that is a result's text.
        {"ItalianResultQuotingTheNoResultsWords",
         Page("http://www.google.it/search?q=x", "La ricerca di nuovi materiali è lunga\nesempio.it",
              Chrome({Title("https://esempio.it/ricerca")})),
         3, PageKind::Found},
        {"ResultQuotingTheRobotCheck",
         Page(search,
              "Why Google says: Our systems have detected unusual traffic from your computer "
              "network\nexample.org",
              Chrome({Title("https://example.org/unusual-traffic")})),
         1, PageKind::Found},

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
        // Another site's wording is nothing to go by.
        {"GermanNoResultsOnThePolishSite",
         Page("http://www.google.de/search?q=x", "Keine Ergebnisse für „x“ gefunden.", kChrome), 0,
         PageKind::Unknown},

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
        {"ConsentFormOverResults",
         With(Page("http://www.google.de/search?q=x",
                   "Bevor Sie zu Google weitergehen\nUngefähr 3 Ergebnisse",
                   Chrome({Title("https://beispiel.de/a")})),
              [](PageSnapshot &p) { p.consentForm = true; }),
         2, PageKind::Consent},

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
    EXPECT_EQ(ReadPage(c.page, c.site).kind, c.kind) << qPrintable(c.page.text);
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
            EXPECT_EQ(ReadPage(page, c.site).kind, c.kind);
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
        3);
    EXPECT_EQ(both.kind, PageKind::Challenge);
    EXPECT_EQ(both.challengeMessages, (QStringList{table[0].message, table[5].message}));

    // A check seen by today's signs has no message of that table: the run says its own.
    const PageReading today =
        ReadPage(With(Page("http://www.google.com/sorry/index",
                           "Our systems have detected unusual traffic from your computer network."),
                      [](PageSnapshot &p) { p.recaptcha = true; }),
                 1);
    EXPECT_EQ(today.kind, PageKind::Challenge);
    EXPECT_TRUE(today.challengeMessages.isEmpty());

    const PageReading found = ReadPage(Page("http://www.google.com/search?q=x", "About 3 results"), 1);
    EXPECT_EQ(found.kind, PageKind::Found);
    EXPECT_TRUE(found.challengeMessages.isEmpty());
}

// The old rule still decides where it did: any page it calls a hit, with no other sign on
// it, is Found; any page with one of the site's no-results phrases and nothing listed is
// NotFound.
TEST(ReadPage, KeepsTheOldPhraseRuleOfEverySite)
{
    for (int site = 0; site < 7; ++site) {
        SCOPED_TRACE(site);
        const PhraseRow &row = PhrasesFor(site);
        for (const QString &results : row.results) {
            const PageSnapshot page =
                Page("http://www.google.com/search?q=x", QStringLiteral("12") + results);
            ASSERT_TRUE(IsHit(site, page.text));
            EXPECT_EQ(ReadPage(page, site).kind, PageKind::Found) << qPrintable(page.text);
            for (const QString &none : row.noResults) {
                PageSnapshot both = page;
                both.text += QStringLiteral("\n") + none;
                EXPECT_EQ(ReadPage(both, site).kind, PageKind::NotFound) << qPrintable(both.text);
            }
        }
    }
}

} // namespace
