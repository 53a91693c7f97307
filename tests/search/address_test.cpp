#include "search/address.h"
#include "support/qt_printers.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The query value between the outer quotation marks, as built for site 0.
QString QueryPhrase(const QString &encodedPhrase)
{
    const QString address = SearchAddress(0, encodedPhrase);
    const QString start = QStringLiteral("http://www.google.pl/search?hl=pl&q=\"");
    EXPECT_TRUE(address.startsWith(start)) << qPrintable(address);
    EXPECT_TRUE(address.endsWith(QLatin1Char('"'))) << qPrintable(address);
    return address.mid(start.size(), address.size() - start.size() - 1);
}

TEST(EncodePolishLetters, EscapesEveryLetterOfTheTable)
{
    EXPECT_EQ(EncodePolishLetters(S("Zażółć gęślą jaźń")),
              S("Za%C5%BC%C3%B3%C5%82%C4%87 g%C4%99%C5%9Bl%C4%85 ja%C5%BA%C5%84"));
    EXPECT_EQ(EncodePolishLetters(S("śąźłćęńóżŚĄŹŁĆĘŃÓŻ")),
              S("%C5%9B%C4%85%C5%BA%C5%82%C4%87%C4%99%C5%84%C3%B3%C5%BC"
                "%C5%9A%C4%84%C5%B9%C5%81%C4%86%C4%98%C5%83%C3%93%C5%BB"));
    // Each escape is the letter's UTF-8 in upper-case percent form.
    for (const PolishEscape &e : PolishEscapes()) {
        const QString letter(QChar(e.letter));
        EXPECT_EQ(EncodePolishLetters(letter).toLatin1(), QUrl::toPercentEncoding(letter))
            << qPrintable(letter);
    }
    // Letters of other languages and everything else stay.
    const QString other = S("über façade ñ 100% a&b #1 + \"x\" 'y'\t");
    EXPECT_EQ(EncodePolishLetters(other), other);
    EXPECT_EQ(EncodePolishLetters(QString()), QString());
}

TEST(EncodePolishLetters, EncodingTwiceChangesNothing)
{
    for (const char *text : {"Zażółć gęślą jaźń", "ŚĄŹŁĆĘŃÓŻ śąźłćęńóż", "bez liter", "%C5%82 ł %"}) {
        const QString once = EncodePolishLetters(S(text));
        EXPECT_EQ(EncodePolishLetters(once), once) << text;
        EXPECT_EQ(SearchAddress(0, EncodePolishLetters(once)), SearchAddress(0, once)) << text;
    }
}

TEST(SearchAddress, PolishPhraseOnThePolishSite)
{
    EXPECT_EQ(SearchAddress(0, EncodePolishLetters(S("Zażółć gęślą jaźń i reszta zdania "))),
              S("http://www.google.pl/search?hl=pl&q=\"Za%C5%BC%C3%B3%C5%82%C4%87 "
                "g%C4%99%C5%9Bl%C4%85 ja%C5%BA%C5%84 i reszta zdania \""));
}

TEST(SearchAddress, EachSiteIndexGivesItsHostAndLanguage)
{
    const struct
    {
        int index;
        const char *address;
    } cases[] = {
        {0, "http://www.google.pl/search?hl=pl&q=\"abc def\""},
        {1, "http://www.google.com/search?hl=en&q=\"abc def\""},
        {2, "http://www.google.de/search?hl=de&q=\"abc def\""},
        {3, "http://www.google.it/search?hl=it&q=\"abc def\""},
        {4, "http://www.google.co.uk/search?hl=en&q=\"abc def\""},
        {5, "http://www.google.fr/search?hl=fr&q=\"abc def\""},
        {6, "http://www.google.es/search?hl=es&q=\"abc def\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SearchAddress(c.index, S("abc def")), S(c.address)) << c.index;
}

TEST(SearchAddress, PlainPhrasesStandUnchanged)
{
    // Blanks, double quotes and the rest of printable ASCII stay; the browser escapes
    // what it must.
    for (const char *phrase :
         {"", " a b  c ", "He said \"no\" twice", "it's (1/2) = 50; ok? [x] {y} a@b.c ~!$*,:<>|^`\\",
          "Za%C5%BC%C3%B3%C5%82%C4%87"}) {
        EXPECT_EQ(QueryPhrase(S(phrase)), S(phrase)) << phrase;
    }
}

TEST(SearchAddress, CharactersThatWouldChangeTheQueryAreEscaped)
{
    const struct
    {
        const char *phrase;
        const char *value;
    } cases[] = {
        {"Tom & Jerry", "Tom %26 Jerry"},
        {"hl=de&q=x", "hl=de%26q=x"},
        {"C# #1", "C%23 %231"},
        {"1+1", "1%2B1"},
        {"100% pewne", "100%25 pewne"},
        {"%", "%25"},
        {"%C5", "%25C5"},
        {"%C5%8", "%25C5%258"},
        {"%c5%82", "%25c5%2582"},     // lower case is not one of ours
        {"%41%42", "%2541%2542"},     // a valid escape, but not a Polish letter
        {"%%C5%82%", "%25%C5%82%25"}, // the Polish escape in the middle stays
        {"über", "%C3%BCber"},
        {"ł", "%C5%82"}, // an unencoded Polish letter gets the same escape
        {"é€", "%C3%A9%E2%82%AC"},
        {"😀", "%F0%9F%98%80"},
        {"a\tb\r\nc", "a%09b%0D%0Ac"},
        {"\x7f", "%7F"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QueryPhrase(S(c.phrase)), S(c.value)) << c.phrase;
}

// A URL parser must find the whole phrase as the single q value.
TEST(SearchAddress, ParsedAddressGivesThePhraseBack)
{
    for (const char *text : {"Zażółć gęślą jaźń", "Tom & Jerry #1 + 100% über", "a=b&hl=de", "x %C5%82 %zz %",
                             "\"cytat\" i 'apostrof'", "tab\there", "emoji 😀 end", "   "}) {
        const QString phrase = EncodePolishLetters(S(text));
        for (int index = 0; index < 7; ++index) {
            const QUrl url(SearchAddress(index, phrase));
            ASSERT_TRUE(url.isValid()) << text;
            EXPECT_EQ(url.scheme(), QStringLiteral("http"));
            EXPECT_EQ(url.path(), QStringLiteral("/search"));
            const QUrlQuery query(url);
            const auto items = query.queryItems(QUrl::FullyDecoded);
            ASSERT_EQ(items.size(), 2) << text;
            EXPECT_EQ(items[0].first, QStringLiteral("hl"));
            EXPECT_EQ(items[1].first, QStringLiteral("q"));
            // "%C5%82" typed literally in the text is read as the letter it encodes.
            QString expected = S(text);
            expected.replace(QStringLiteral("%C5%82"), S("ł"));
            EXPECT_EQ(items[1].second, QString(QLatin1Char('"') + expected + QLatin1Char('"'))) << text;
        }
    }
}

} // namespace
