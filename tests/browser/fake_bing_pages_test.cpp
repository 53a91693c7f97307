// The fake site's Bing pages, which the whole-program runs search, shown by the real browser
// engine, read by the snapshot script and judged as Bing's: they must read as the kind they
// stand for, or those runs would test nothing.
#include "search/engine.h"
#include "search/page_kind_printer.h"
#include "search/page_snapshot.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Builds each fake page in memory, loads it into one shared browser page under the address the
// engine would search, and compares the verdict with the kind expected. Snapshot carries a page
// from HTML through loading and the script to a PageSnapshot, and gives nullopt if either wait
// runs out. The test runs 7 sites by 4 kinds, 28 loads one after another, with the interceptor
// blocking outside requests throughout.
constexpr int kWaitMs = 20000;

// Nothing leaves the machine: the pages stand under Bing's address.
class OffTheNetwork final : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // setContent delivers its HTML through a data: URL, so blocking that scheme would stop the
        // page under test itself.
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("data") && scheme != QLatin1String("about"))
            info.block(true);
    }
};

std::optional<PageSnapshot> Snapshot(QWebEnginePage &page, const QByteArray &html, const QUrl &base)
{
    // The spy must exist before setContent, or a load that finishes early would go unnoticed and
    // the wait would time out.
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.setContent(html, QStringLiteral("text/html;charset=UTF-8"), base);
    if (!loaded.wait(kWaitMs))
        return std::nullopt;
    // The script answers asynchronously; the optional tells "no answer yet" from an answer that is
    // an invalid QVariant.
    std::optional<QVariant> result;
    page.runJavaScript(SnapshotScript(), QWebEngineScript::ApplicationWorld,
                       [&result](const QVariant &value) { result = value; });
    if (!testing_wait::WaitUntil([&] { return result.has_value(); }, kWaitMs))
        return std::nullopt;
    PageSnapshot snapshot = SnapshotFromScriptResult(*result);
    snapshot.url = base;
    return snapshot;
}

TEST(FakeBingPages, ReadAsBingsPagesOfTheirKindInEveryLanguage)
{
    // Declaration order matters: destruction runs backwards, so the page goes before its profile,
    // and the profile before the interceptor it uses without owning.
    OffTheNetwork blocker;
    QWebEngineProfile profile; // off the record
    profile.setUrlRequestInterceptor(&blocker);
    QWebEnginePage page(&profile);
    page.settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);

    const QString phrase =
        QStringLiteral("Every text is checked sentence by sentence in an internet search engine ");
    // The page gets the phrase in quotes, its trailing blank inside them; ReadEnginePage gets it
    // bare.
    const QString q = QLatin1Char('"') + phrase + QLatin1Char('"');
    // Indexed by site number, so English stands at both 1 and 4.
    const char *const languages[] = {"pl", "en", "de", "it", "en", "fr", "es"};
    for (int site = 0; site < 7; ++site) {
        SCOPED_TRACE(site);
        const QUrl base(EngineSearchAddress(Engine::Bing, site, phrase));
        const QString language = QString::fromLatin1(languages[site]);
        struct Case
        {
            FakePage kind;
            PageKind reads;
        };
        for (const Case c :
             {Case{FakePage::Results, PageKind::Found}, Case{FakePage::Related, PageKind::Possible},
              Case{FakePage::NoResults, PageKind::NotFound},
              Case{FakePage::Challenge, PageKind::Challenge}}) {
            SCOPED_TRACE(int(c.kind));
            const auto snapshot = Snapshot(page, FakeSite::BingSearchPageHtml(c.kind, language, q), base);
            ASSERT_TRUE(snapshot.has_value());
            const PageReading reading = ReadEnginePage(Engine::Bing, *snapshot, site, phrase);
            EXPECT_EQ(reading.kind, c.reads) << qPrintable(snapshot->text);
            if (c.reads == PageKind::Found) { // past Bing's redirect
                EXPECT_EQ(reading.evidence.address, QStringLiteral("http://example.org/a"));
            }
        }
    }
}

} // namespace
