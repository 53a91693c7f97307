// The real embedded browser against the fake search site on loopback.
#include "browser/webengine_browser.h"
#include "support/fake_site.h"
#include "support/wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr int kLoadTimeoutMs = 20000;

struct Completion
{
    quint64 navigation;
    bool bodyRead;
    QString text;
    PageSnapshot page;
};

class BrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.Listen());
        browser = std::make_unique<WebEngineBrowser>();
        QObject::connect(browser.get(), &IBrowser::DocumentComplete,
                         [this](quint64 id, const PageSnapshot &page) {
                             done.append({id, page.bodyRead, page.text, page});
                         });
    }

    // The first completion reported under this navigation id, waiting for it if need be.
    std::optional<Completion> CompletionOf(quint64 navigation)
    {
        const auto find = [&]() -> std::optional<Completion> {
            for (const Completion &c : done)
                if (c.navigation == navigation)
                    return c;
            return std::nullopt;
        };
        if (!testing_wait::WaitUntil([&] { return find().has_value(); }, kLoadTimeoutMs))
            return std::nullopt;
        return find();
    }

    QString Url(const QString &pathAndQuery) const { return site.Origin() + pathAndQuery; }

    FakeSite site;
    std::unique_ptr<WebEngineBrowser> browser;
    QList<Completion> done;
};

TEST_F(BrowserTest, ReportsTheBodyTextOfAPageUnderItsNavigationWithPolishLettersIntact)
{
    site.SetRoute(QStringLiteral("/polish"), "text/html; charset=utf-8",
                  S("<html><head><title>t</title></head><body><p>Zażółć gęślą jaźń</p>"
                    "<p>ZAŻÓŁĆ GĘŚLĄ JAŹŃ</p><script>var hidden = 'not text';</script></body></html>")
                      .toUtf8());
    const quint64 id = browser->Navigate(Url(QStringLiteral("/polish")));
    EXPECT_NE(id, 0u);
    const auto page = CompletionOf(id);
    ASSERT_TRUE(page.has_value()) << "no completion for the navigation";
    EXPECT_TRUE(page->bodyRead);
    EXPECT_TRUE(page->text.contains(S("Zażółć gęślą jaźń"))) << qPrintable(page->text);
    EXPECT_TRUE(page->text.contains(S("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"))) << qPrintable(page->text);
    EXPECT_FALSE(page->text.contains(QStringLiteral("not text"))) << "script source is no visible text";
    ASSERT_FALSE(site.Requests().isEmpty());
    EXPECT_EQ(site.Requests().first().path, QStringLiteral("/polish"));
}

// The program writes search addresses with blanks, double quotes and percent escapes left
// as they are; what matters is the phrase the site receives once the engine has put the
// address on the wire.
TEST_F(BrowserTest, SearchAddressReachesTheSiteAsTheIntendedPhrase)
{
    struct Case
    {
        const char *query; // as the program writes it after "q="
        const char *q;     // as the site decodes it
    };
    const Case cases[] = {
        {"\"Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce \"",
         "\"Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce \""},
        {"\"Za%C5%BC%C3%B3%C5%82%C4%87 g%C4%99%C5%9Bl%C4%85 ja%C5%BA%C5%84 \"", "\"Zażółć gęślą jaźń \""},
        {"\"Fish %26 chips %23 1 %2B 1 \"", "\"Fish & chips # 1 + 1 \""},
        {"\"Grüß Gott \"", "\"Grüß Gott \""},
    };
    for (const Case &c : cases) {
        const qsizetype before = site.Searches().size();
        const quint64 id = browser->Navigate(Url(QStringLiteral("/search?hl=en&q=")) + S(c.query));
        const auto page = CompletionOf(id);
        ASSERT_TRUE(page.has_value()) << c.query;
        ASSERT_EQ(site.Searches().size(), before + 1) << c.query;
        EXPECT_EQ(site.Searches().last().q, S(c.q));
        EXPECT_EQ(site.Searches().last().hl, QStringLiteral("en"));
        EXPECT_TRUE(page->text.contains(QStringLiteral("About 1,230 results")) ||
                    page->text.contains(QStringLiteral("did not match any documents")))
            << qPrintable(page->text);
    }
}

// A document that has no body to read (an SVG image shown on its own has an svg root and
// no body) is reported as such, not as an empty text or as the text of the page before it.
TEST_F(BrowserTest, ADocumentWithoutABodyIsReportedAsNotRead)
{
    site.SetRoute(
        QStringLiteral("/image.svg"), "image/svg+xml",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><text>svg text</text></svg>");
    const quint64 before = browser->Navigate(Url(QStringLiteral("/search?hl=en&q=before")));
    ASSERT_TRUE(CompletionOf(before).has_value());
    const quint64 id = browser->Navigate(Url(QStringLiteral("/image.svg")));
    const auto page = CompletionOf(id);
    ASSERT_TRUE(page.has_value());
    EXPECT_FALSE(page->bodyRead) << qPrintable(page->text);
    EXPECT_TRUE(page->text.isEmpty()) << qPrintable(page->text);
}

// The pacing tick navigates again while the previous page may still be loading; each load
// must complete under the id of the navigation it belongs to.
TEST_F(BrowserTest, ASecondNavigationBeforeTheFirstCompletesGetsItsOwnId)
{
    site.SetRoute(QStringLiteral("/slow"), "text/html; charset=utf-8", "<html><body>slow page</body></html>",
                  600);
    site.SetRoute(QStringLiteral("/fast"), "text/html; charset=utf-8", "<html><body>fast page</body></html>");
    for (const bool firstRequestSeen : {false, true}) {
        SCOPED_TRACE(firstRequestSeen ? "the first request reached the site" : "back to back");
        done.clear();
        const qsizetype requestsBefore = site.Requests().size();
        const quint64 first = browser->Navigate(Url(QStringLiteral("/slow")));
        if (firstRequestSeen) {
            ASSERT_TRUE(testing_wait::WaitUntil([&] { return site.Requests().size() > requestsBefore; },
                                                kLoadTimeoutMs));
        }
        const quint64 second = browser->Navigate(Url(QStringLiteral("/fast")));
        EXPECT_NE(first, second);
        const auto page = CompletionOf(second);
        ASSERT_TRUE(page.has_value());
        EXPECT_TRUE(page->bodyRead);
        EXPECT_TRUE(page->text.contains(QStringLiteral("fast page"))) << qPrintable(page->text);
        // Give the slow answer time to come; the abandoned load must not be reported as if
        // it were the second one's, nor the second page as the first's.
        testing_wait::Pause(1000);
        for (const Completion &c : done) {
            EXPECT_FALSE(c.navigation == second && c.text.contains(QStringLiteral("slow page")));
            EXPECT_FALSE(c.navigation == first && c.text.contains(QStringLiteral("fast page")));
            EXPECT_NE(c.navigation, 0u) << "a navigation's page reported under no navigation";
        }
    }
}

// A site that hangs up without answering still ends the navigation: an error page is read
// like any other, so the run is not left waiting for this page.
TEST_F(BrowserTest, AConnectionClosedWithoutAnAnswerStillCompletesTheNavigation)
{
    FakeSiteRule drop;
    drop.dropConnection = true;
    site.AddRule(drop);
    const quint64 id = browser->Navigate(Url(QStringLiteral("/search?hl=en&q=%22anything%22")));
    const auto page = CompletionOf(id);
    ASSERT_TRUE(page.has_value());
    EXPECT_FALSE(page->text.contains(QStringLiteral("results"))) << qPrintable(page->text);
    EXPECT_FALSE(site.Searches().isEmpty());
}

// The site's cookie (the answer to its cookie question) outlives the program: set on the home
// page before a restart, it goes with the first search after it.
TEST(BrowserProfile, ACookieSetBeforeARestartGoesWithTheFirstSearchAfterIt)
{
    FakeSite site;
    ASSERT_TRUE(site.Listen());
    site.SetRoute(QStringLiteral("/"), "text/html; charset=utf-8", "<html><body><p>Google</p></body></html>", 0,
                  {"Set-Cookie: CONSENT=YES+cb; Max-Age=86400; Path=/"});
    QTemporaryDir data;
    const QString storage = data.filePath(QStringLiteral("browser"));
    const auto load = [&](WebEngineBrowser &browser, const QString &pathAndQuery) {
        bool done = false;
        quint64 id = 0;
        QObject::connect(&browser, &IBrowser::DocumentComplete,
                         [&](quint64 navigation, const PageSnapshot &) { done = done || navigation == id; });
        id = browser.Navigate(site.Origin() + pathAndQuery);
        return testing_wait::WaitUntil([&] { return done; }, kLoadTimeoutMs);
    };
    {
        WebEngineBrowser first(nullptr, storage);
        ASSERT_TRUE(load(first, QStringLiteral("/")));
        ASSERT_TRUE(site.Requests().first().cookie.isEmpty());
    }
    // The profile writes its cookies out on the engine's own thread, a while after they came:
    // the cookie's row, not just the store's file, must be there before the restart.
    const auto stored = [&] {
        QFile file(storage + QStringLiteral("/Cookies"));
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("CONSENT");
    };
    ASSERT_TRUE(testing_wait::WaitUntil(stored, 60000));
    WebEngineBrowser second(nullptr, storage);
    ASSERT_TRUE(load(second, QStringLiteral("/search?hl=en&q=%22x%22")));
    ASSERT_TRUE(site.Searches().size() == 1);
    EXPECT_TRUE(site.Searches().first().cookie.contains(QStringLiteral("CONSENT=YES+cb")))
        << qPrintable(site.Searches().first().cookie);
}

} // namespace
