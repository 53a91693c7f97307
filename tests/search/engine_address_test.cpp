// The engines' addresses: Bing's exact-phrase search in the market of each site's language,
// and telling an engine's pages by their address.
#include "search/address.h"
#include "search/engine.h"
#include "support/qt_printers.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <ostream>

// Failure messages name the engine.
static void PrintTo(Engine engine, std::ostream *os)
{
    *os << EngineName(engine).toStdString();
}

namespace {

QString S(const char *utf8)
{
    // Literals are decoded as UTF-8, so "ł" or an emoji reaches the code under test as the right
    // characters whatever the locale.
    return QString::fromUtf8(utf8);
}

TEST(BingSearchAddress, EachSiteGivesTheMarketOfItsLanguage)
{
    // The expected addresses hold the quotes and the blank unescaped, because they are compared as
    // plain strings before any URL parser sees them.
    const struct
    {
        // Sites run from 0 to 6; the last two rows go past both ends, so -3 must give the
        // addresses of site 0 (pl, PL) and 9 those of site 6 (es, ES).
        int site;
        const char *address;
        const char *home;
    } cases[] = {
        {0, "http://www.bing.com/search?q=\"a b\"&setlang=pl&cc=PL", "http://www.bing.com/?setlang=pl&cc=PL"},
        {1, "http://www.bing.com/search?q=\"a b\"&setlang=en&cc=US", "http://www.bing.com/?setlang=en&cc=US"},
        {2, "http://www.bing.com/search?q=\"a b\"&setlang=de&cc=DE", "http://www.bing.com/?setlang=de&cc=DE"},
        {3, "http://www.bing.com/search?q=\"a b\"&setlang=it&cc=IT", "http://www.bing.com/?setlang=it&cc=IT"},
        {4, "http://www.bing.com/search?q=\"a b\"&setlang=en-GB&cc=GB",
         "http://www.bing.com/?setlang=en-GB&cc=GB"},
        {5, "http://www.bing.com/search?q=\"a b\"&setlang=fr&cc=FR", "http://www.bing.com/?setlang=fr&cc=FR"},
        {6, "http://www.bing.com/search?q=\"a b\"&setlang=es&cc=ES", "http://www.bing.com/?setlang=es&cc=ES"},
        // An index out of range is the nearest site's, as for Google.
        {-3, "http://www.bing.com/search?q=\"a b\"&setlang=pl&cc=PL",
         "http://www.bing.com/?setlang=pl&cc=PL"},
        {9, "http://www.bing.com/search?q=\"a b\"&setlang=es&cc=ES", "http://www.bing.com/?setlang=es&cc=ES"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.site);
        EXPECT_EQ(EngineSearchAddress(Engine::Bing, c.site, S("a b")), S(c.address));
        EXPECT_EQ(EngineHomePage(Engine::Bing, c.site), S(c.home));
        // The way back: both kinds of address built for Bing must also be recognised as Bing's.
        EXPECT_EQ(EngineOfAddress(S(c.address)), Engine::Bing);
        EXPECT_EQ(EngineOfAddress(S(c.home)), Engine::Bing);
    }
}

// Google's addresses are the ones it has always had.
TEST(BingSearchAddress, GoogleKeepsItsOwnAddresses)
{
    for (int site = 0; site < 7; ++site) {
        // EngineSearchAddress takes the raw text while SearchAddress gets it already through
        // EncodePolishLetters, so the Google branch has to apply that encoding itself.
        EXPECT_EQ(EngineSearchAddress(Engine::Google, site, S("Zażółć & co")),
                  SearchAddress(site, EncodePolishLetters(S("Zażółć & co"))));
        EXPECT_EQ(EngineOfAddress(EngineSearchAddress(Engine::Google, site, S("x"))), Engine::Google);
    }
}

// Whatever the sentence holds, a URL parser finds it whole as the one q value, in quotes,
// and the market stays two items of its own.
TEST(BingSearchAddress, ParsedAddressGivesThePhraseBack)
{
    // Each text strains one part of the address: a bare "#" would start a fragment, "&setlang=de"
    // would add items to the query, and "%zz" or a lone "%" is no valid escape yet must come back
    // unchanged.
    for (const char *text : {"Zażółć gęślą jaźń", "Tom & Jerry #1 + 100% über", "a=b&setlang=de&cc=DE",
                             "x %C5%82 %zz %", "\"cytat\" i 'apostrof'", "tab\there", "emoji 😀 end", "   "}) {
        SCOPED_TRACE(text);
        for (int site = 0; site < 7; ++site) {
            const QUrl url(EngineSearchAddress(Engine::Bing, site, S(text)));
            ASSERT_TRUE(url.isValid());
            EXPECT_EQ(url.scheme(), QStringLiteral("http"));
            EXPECT_EQ(url.host(), QStringLiteral("www.bing.com"));
            EXPECT_EQ(url.path(), QStringLiteral("/search"));
            EXPECT_TRUE(url.fragment().isEmpty());
            // QUrlQuery does not read "+" as a blank, so blanks written as "+" would fail the
            // comparison of the phrase below.
            const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
            // An ASSERT, since the lines below index three items; a text whose "&" leaked out
            // would give more than three.
            ASSERT_EQ(items.size(), 3);
            EXPECT_EQ(items[0].first, QStringLiteral("q"));
            QString expected = S(text);
            // An escape already present in the text is read as the letter it stands for: "x %C5%82
            // %zz %" comes back as "x ł %zz %". The other texts do not contain it and stay as they
            // are.
            expected.replace(QStringLiteral("%C5%82"), S("ł"));
            EXPECT_EQ(items[0].second, QString(QLatin1Char('"') + expected + QLatin1Char('"')));
            // Only the names and their order are checked here; the values for each site are pinned
            // by the table in the first test.
            EXPECT_EQ(items[1].first, QStringLiteral("setlang"));
            EXPECT_EQ(items[2].first, QStringLiteral("cc"));
        }
    }
    // The Polish letters go as Google's do: the same escapes.
    EXPECT_EQ(EngineSearchAddress(Engine::Bing, 0, S("łąka")),
              S("http://www.bing.com/search?q=\"%C5%82%C4%85ka\"&setlang=pl&cc=PL"));
}

// Bing is recognised by a host that is bing.com or ends in ".bing.com", in either letter case.
// Hosts that merely contain the name, and a query that mentions it, do not count. Everything else
// in the table falls back to Google, even an empty string or text that is no address.
TEST(EngineOfAddress, ByTheHostAlone)
{
    const struct
    {
        const char *address;
        Engine engine;
    } cases[] = {
        {"https://www.bing.com/search?q=x&setlang=de&cc=DE", Engine::Bing},
        {"https://cn.bing.com/search?q=x", Engine::Bing},
        {"http://BING.com/", Engine::Bing},
        {"https://www.bing.com/turing/captcha/challenge", Engine::Bing},
        {"http://www.google.pl/search?hl=pl&q=x", Engine::Google},
        {"https://www.notbing.com/search?q=x", Engine::Google},
        {"https://www.bing.com.example.org/search?q=x", Engine::Google},
        {"http://www.google.com/search?q=www.bing.com", Engine::Google},
        {"", Engine::Google},
        {"not an address", Engine::Google},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EngineOfAddress(S(c.address)), c.engine) << c.address;
}

} // namespace
