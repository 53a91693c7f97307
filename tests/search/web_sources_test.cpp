// The sources of a found sentence, from the result titles of its page.
#include "search/page_verdict.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

PageLink Title(const char *href, const char *title)
{
    return {S(href), true, S(title)};
}

PageLink Plain(const char *href)
{
    return {S(href), false, {}};
}

struct Expected
{
    const char *title;
    const char *address;
};

struct SourcesCase
{
    const char *name;
    const char *pageUrl;
    int site;
    QList<PageLink> links;
    std::vector<Expected> sources;
    int max = 3;
};

void PrintTo(const SourcesCase &c, std::ostream *os)
{
    *os << c.name;
}

const char *const kEnglishSearch = "http://www.google.com/search?q=%22x%22&hl=en";

std::vector<SourcesCase> Cases()
{
    return {
        {"FirstThreeInPageOrder",
         kEnglishSearch,
         1,
         {Title("https://d.example/4", "D"), Title("http://a.example/1", "A"),
          Title("https://b.example/2", "B"), Title("https://c.example/3", "C")},
         {{"D", "https://d.example/4"}, {"A", "http://a.example/1"}, {"B", "https://b.example/2"}}},
        {"OwnSiteAndServiceTitlesLeftOut",
         kEnglishSearch,
         1,
         {Title("https://www.google.com/search?q=y", "Related search"),
          Title("https://maps.google.com/maps?q=x", "Maps"),
          Title("https://webcache.googleusercontent.com/search?q=cache:x", "Cached"),
          Title("http://www.google.com/url?q=https://accounts.google.com/signin", "Sign in"),
          Title("https://example.org/a", "Example")},
         {{"Example", "https://example.org/a"}}},
        {"RedirectUnwrapped",
         "http://www.google.pl/search?q=x",
         0,
         {Title("http://www.google.pl/url?q=https://przyklad.pl/artykul%3Fid%3D3&sa=U&ved=0a", "Artykuł"),
          Title("https://www.google.com/url?sa=t&url=https%3A%2F%2Fexample.net%2Fb", "Script redirect")},
         {{"Artykuł", "https://przyklad.pl/artykul?id=3"}, {"Script redirect", "https://example.net/b"}}},
        {"RedirectOnAnotherHostIsNoRedirect",
         kEnglishSearch,
         1,
         {Title("https://tracker.example/url?q=https://example.org/a", "Tracked")},
         {{"Tracked", "https://tracker.example/url?q=https://example.org/a"}}},
        {"LinksOutsideHeadingsIgnored",
         kEnglishSearch,
         1,
         {Plain("https://plain.example/1"), Title("https://example.org/a", "A"),
          Plain("https://plain.example/2")},
         {{"A", "https://example.org/a"}}},
        {"DuplicatesCountOnce",
         kEnglishSearch,
         1,
         {Title("https://example.org/a", "First"),
          Title("http://www.google.com/url?q=https://example.org/a&sa=U", "Same target, wrapped"),
          Title("https://example.org/a", "Again"), Title("https://example.org/b", "B"),
          Title("https://example.org/c", "C"), Title("https://example.org/d", "D")},
         {{"First", "https://example.org/a"},
          {"B", "https://example.org/b"},
          {"C", "https://example.org/c"}}},
        {"OnlyWebAddresses",
         kEnglishSearch,
         1,
         {Title("mailto:someone@example.org", "Mail"), Title("javascript:alert(1)", "Script"),
          Title("ftp://files.example/x", "Files"), Title("https://example.org/a", "Web")},
         {{"Web", "https://example.org/a"}}},
        {"FakeSiteOnLoopbackIsTheSearchSite",
         "http://127.0.0.1:8080/search?q=x",
         1,
         {Title("http://127.0.0.1:8080/search?q=y", "Related"),
          Title("http://example.org/a", "Example article"), Title("http://example.net/b", "Another page")},
         {{"Example article", "http://example.org/a"}, {"Another page", "http://example.net/b"}}},
        {"UntitledResultKeepsItsAddress",
         kEnglishSearch,
         1,
         {Title("https://example.org/a", "")},
         {{"", "https://example.org/a"}}},
        {"NoResults", kEnglishSearch, 1, {Plain("https://policies.google.com/privacy")}, {}},
        {"SmallerMax",
         kEnglishSearch,
         1,
         {Title("https://example.org/a", "A"), Title("https://example.org/b", "B")},
         {{"A", "https://example.org/a"}},
         1},
    };
}

class WebResultSourcesCase : public ::testing::TestWithParam<SourcesCase>
{
};

TEST_P(WebResultSourcesCase, ListsTheFirstWebResults)
{
    const SourcesCase &c = GetParam();
    PageSnapshot page;
    page.url = QUrl(S(c.pageUrl));
    page.bodyRead = true;
    page.text = QStringLiteral("About 3 results");
    page.links = c.links;
    QList<Source> expected;
    for (const Expected &e : c.sources)
        expected.append({S(e.title), S(e.address)});
    const QList<Source> sources = WebResultSources(page, c.site, c.max);
    ASSERT_EQ(sources.size(), expected.size());
    for (qsizetype i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sources[i].title, expected[i].title);
        EXPECT_EQ(sources[i].address, expected[i].address);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, WebResultSourcesCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SourcesCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
