#include "search/address.h"
#include "support/fake_site.h"
#include "support/loopback_browser.h"
#include "support/qt_printers.h"
#include "support/wait.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The real engine puts the address on the wire by its own rules; the site must still read
// the whole sentence as q, and "+" must not turn into a blank on the way.
TEST(SearchAddress, TheRealBrowserDeliversThePhraseToTheSite)
{
    FakeSite site;
    ASSERT_TRUE(site.Listen());
    LoopbackBrowser browser(site.Origin());
    QList<quint64> completed;
    QObject::connect(&browser, &IBrowser::DocumentComplete,
                     [&completed](quint64 id, const PageSnapshot &) { completed.append(id); });

    const struct
    {
        int index;
        const char *hl;
        const char *text;
        const char *q; // as the site decodes it
    } cases[] = {
        {0, "pl", "Zażółć gęślą jaźń, rzekł Łukasz ", "\"Zażółć gęślą jaźń, rzekł Łukasz \""},
        {1, "en", "Fish & chips #1 + 1 = 2, 100% sure ", "\"Fish & chips #1 + 1 = 2, 100% sure \""},
        {2, "de", "Grüß Gott über € 😀 ", "\"Grüß Gott über € 😀 \""},
        {5, "fr", "typed %C5%82 and %zz and %41 ", "\"typed ł and %zz and %41 \""},
    };
    for (const auto &c : cases) {
        const qsizetype before = site.Searches().size();
        const quint64 id = browser.Navigate(SearchAddress(c.index, EncodePolishLetters(S(c.text))));
        ASSERT_TRUE(testing_wait::WaitUntil([&] { return completed.contains(id); }, 20000)) << c.text;
        ASSERT_EQ(site.Searches().size(), before + 1) << c.text;
        EXPECT_EQ(site.Searches().last().q, S(c.q)) << qPrintable(site.Searches().last().target);
        EXPECT_EQ(site.Searches().last().hl, S(c.hl));
    }
    EXPECT_TRUE(browser.Blocked().isEmpty()) << qPrintable(browser.Blocked().join(QLatin1Char(' ')));
}

} // namespace
