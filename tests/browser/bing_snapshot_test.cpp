// Bing's pages in its layouts of several years, shown by the real browser engine, read by the
// snapshot script and judged as Bing's: its redirect, its web results, the sections beside
// them, its notices and its robot check.
#include "search/engine.h"
#include "search/evidence.h"
#include "search/page_kind_printer.h"
#include "search/page_snapshot.h"
#include "search/page_verdict.h"
#include "support/network_blocker.h"
#include "support/qt_printers.h"
#include "support/wait.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr int kWaitMs = 20000;

QString Fixture(const char *name)
{
    QFile file(qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/tests/fixtures/pages/") +
               QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The fixture with each {{NAME}} replaced, HTML-escaped; the ones not given are neutral.
QString Filled(QString html, const std::map<QString, QString> &fill)
{
    for (const char *name : {"QUERY", "SNIPPET", "AD", "ANSWER", "PAA", "NEWS", "PANEL", "ECHO"}) {
        const auto given = fill.find(QLatin1String(name));
        const QString value = given != fill.end() ? given->second : S("Words about something else.");
        html.replace(S("{{") + QLatin1String(name) + S("}}"), value.toHtmlEscaped());
    }
    return html;
}

class BingSnapshot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        profile = std::make_unique<QWebEngineProfile>();
        profile->setUrlRequestInterceptor(&blocker);
        page = std::make_unique<QWebEnginePage>(profile.get());
        page->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    }

    void TearDown() override
    {
        EXPECT_TRUE(blocker.Blocked().isEmpty())
            << "a page tried to load: " << qPrintable(blocker.Blocked().join(QLatin1Char(' ')));
        page.reset();
    }

    std::optional<PageSnapshot> Snapshot(const QString &html, const char *base)
    {
        QSignalSpy loaded(page.get(), &QWebEnginePage::loadFinished);
        page->setContent(html.toUtf8(), QStringLiteral("text/html;charset=UTF-8"), QUrl(S(base)));
        if (!loaded.wait(kWaitMs))
            return std::nullopt;
        std::optional<QVariant> result;
        page->runJavaScript(SnapshotScript(), QWebEngineScript::ApplicationWorld,
                            [&result](const QVariant &value) { result = value; });
        if (!testing_wait::WaitUntil([&] { return result.has_value(); }, kWaitMs))
            return std::nullopt;
        PageSnapshot snapshot = SnapshotFromScriptResult(*result);
        snapshot.url = QUrl(S(base));
        return snapshot;
    }

    NetworkBlocker blocker;
    std::unique_ptr<QWebEngineProfile> profile;
    std::unique_ptr<QWebEnginePage> page;
};

QString Blocks(const PageSnapshot &page)
{
    QString out;
    for (const PageLink &link : page.links)
        if (link.inHeading)
            out += link.href + (link.headsListItem ? S(" heads [") : S(" in a section [")) + link.blockText +
                   S("]\n");
    return out;
}

const char *const kEnglish = "Plagiarism checkers compare every sentence with pages on the web ";
const char *const kGerman = "Jede Arbeit wird Satz für Satz in der Suchmaschine geprüft ";

struct Layout
{
    const char *file;
    const char *base;
    int site;
    const char *phrase;
    const char *snippet; // holds the phrase, maybe cut by Bing's ellipsis
    const char *evidence;
    QStringList webResults; // every web result's address, in the page's order, past the redirect
};

// Each layout with the phrase in the second web result's snippet, and without it: the
// results are found by the page's structure, each block holds its own title and snippet
// and none of another result's, and their addresses are the targets past the redirect.
TEST_F(BingSnapshot, WebResultsOfSeveralYearsLayouts)
{
    const Layout layouts[] = {
        {"bing_2012_en.html",
         "http://www.bing.com/search?q=%22x%22&setlang=en&cc=US",
         1,
         kEnglish,
         "Plagiarism checkers compare every sentence with pages on the web, one by one ...",
         "https://example.net/notes?id=7&lang=en",
         {S("https://example.org/essays/checkers"), S("https://example.net/notes?id=7&lang=en"),
          S("https://example.com/other")}},
        {"bing_2019_de.html",
         "http://www.bing.com/search?q=%22x%22&setlang=de&cc=DE",
         2,
         kGerman,
         "Jede Arbeit wird Satz für Satz in der Suchmaschine geprüft, bevor sie abgegeben wird.",
         "https://beispiel.de/suche?x=1&y=2",
         {S("https://beispiel.de/pruefung"), S("https://beispiel.de/suche?x=1&y=2"),
          S("https://example.com/anderes")}},
        {"bing_2024_en.html",
         "https://www.bing.com/search?q=%22x%22&setlang=en-GB&cc=GB",
         4,
         kEnglish,
         "… so plagiarism checkers compare every sentence with pages on …",
         "https://example.net/notes?id=7&lang=en",
         // The deep links under the first result are cards of its item: no results of their own.
         {S("https://example.org/essays/checkers"), S("https://example.net/notes?id=7&lang=en"),
          S("https://example.com/other")}},
    };
    for (const Layout &l : layouts) {
        SCOPED_TRACE(l.file);
        const QString html = Fixture(l.file);
        ASSERT_FALSE(html.isEmpty());
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(shown ? "with the phrase" : "without it");
            std::map<QString, QString> fill = {{S("QUERY"), S("\"") + S(l.phrase).trimmed() + S("\"")}};
            if (shown)
                fill[S("SNIPPET")] = S(l.snippet);
            const auto page = Snapshot(Filled(html, fill), l.base);
            ASSERT_TRUE(page.has_value());
            ASSERT_TRUE(page->complete);
            const PageReading reading = ReadEnginePage(Engine::Bing, *page, l.site, S(l.phrase));
            EXPECT_EQ(reading.kind, shown ? PageKind::Found : PageKind::Possible)
                << qPrintable(Blocks(*page));
            if (shown) {
                EXPECT_EQ(reading.evidence.address, S(l.evidence));
                EXPECT_TRUE(ShowsPhrase(S(l.phrase), reading.evidence.snippet))
                    << qPrintable(reading.evidence.snippet);
            }
            QStringList addresses;
            for (const Source &source : EngineWebResultSources(Engine::Bing, *page, l.site, 100))
                addresses.append(source.address);
            EXPECT_EQ(addresses, l.webResults) << qPrintable(Blocks(*page));

            QStringList titles;
            for (const PageLink &link : page->links)
                if (link.inHeading && link.headsListItem && !link.blockText.isEmpty())
                    titles.append(link.title);
            for (const PageLink &link : page->links) {
                if (!link.inHeading || !link.headsListItem || link.blockText.isEmpty())
                    continue;
                EXPECT_TRUE(link.blockText.contains(link.title)) << qPrintable(link.blockText);
                for (const QString &title : titles) {
                    if (title != link.title) {
                        EXPECT_FALSE(link.blockText.contains(title)) << qPrintable(link.blockText);
                    }
                }
            }
        }
    }
}

// The phrase in each of the sections beside the web results, and nowhere else: an
// advertisement, the answer at the top, an answer of "People also ask", a news card, the
// panel beside the results. None of them is a web result; the page is Possible, its web
// results its sources.
TEST_F(BingSnapshot, SectionsBesideTheResultsAreNoEvidence)
{
    const struct
    {
        const char *file;
        const char *base;
        int site;
        const char *phrase;
        const char *section;
    } cases[] = {
        {"bing_2024_en.html", "https://www.bing.com/search?q=x", 1, kEnglish, "AD"},
        {"bing_2024_en.html", "https://www.bing.com/search?q=x", 1, kEnglish, "ANSWER"},
        {"bing_2024_en.html", "https://www.bing.com/search?q=x", 1, kEnglish, "PAA"},
        {"bing_2024_en.html", "https://www.bing.com/search?q=x", 1, kEnglish, "NEWS"},
        {"bing_2024_en.html", "https://www.bing.com/search?q=x", 1, kEnglish, "PANEL"},
        {"bing_2019_de.html", "http://www.bing.com/search?q=x&setlang=de&cc=DE", 2, kGerman, "AD"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.section);
        const QString words = S("In short, ") + S(c.phrase).trimmed() + S(" and report what they find.");
        const auto page = Snapshot(Filled(Fixture(c.file), {{S(c.section), words}}), c.base);
        ASSERT_TRUE(page.has_value());
        ASSERT_TRUE(page->text.contains(S(c.phrase).trimmed())) << "the section is drawn";
        const PageReading reading = ReadEnginePage(Engine::Bing, *page, c.site, S(c.phrase));
        EXPECT_EQ(reading.kind, PageKind::Possible) << qPrintable(Blocks(*page));
        for (const Source &source : reading.sources) {
            EXPECT_NE(source.address, S("https://advertiser.example/"));
            EXPECT_NE(source.address, S("https://source.example/answer"));
            EXPECT_NE(source.address, S("https://answers.example/why"));
            EXPECT_NE(source.address, S("https://werbung.example/pruefer"));
            EXPECT_NE(source.address, S("https://en.wikipedia.org/wiki/Plagiarism"));
            EXPECT_NE(source.address, S("https://news.example/story"));
        }
    }
}

// The no-results page decides with the echo of our query, whatever its advertisement says;
// an echo of another query decides nothing.
TEST_F(BingSnapshot, NoResultsPageWithTheEchoOfOurQueryOnly)
{
    const QString phrase = S(kEnglish);
    const QString quoted = S("\"") + phrase.trimmed() + S("\"");
    const struct
    {
        QString echo;
        PageKind kind;
    } cases[] = {
        {quoted, PageKind::NotFound},
        {phrase.trimmed(), PageKind::NotFound},
        {S("\"an entirely different sentence\""), PageKind::Unknown},
        {S("\"") + phrase.trimmed() + S(" and more\""), PageKind::Unknown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.echo));
        const QString html = Filled(Fixture("bing_no_results_en.html"),
                                    {{S("QUERY"), quoted}, {S("ECHO"), c.echo}, {S("AD"), phrase.trimmed()}});
        const auto page = Snapshot(html, "https://www.bing.com/search?q=x&setlang=en&cc=US");
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(ReadEnginePage(Engine::Bing, *page, 1, phrase).kind, c.kind) << qPrintable(page->text);
    }
}

// The robot check by its words, and by its frame or widget where its words are other ones.
TEST_F(BingSnapshot, RobotCheckByItsWordsOrItsWidget)
{
    const QString check = Fixture("bing_challenge_en.html");
    ASSERT_FALSE(check.isEmpty());
    const struct
    {
        const char *name;
        QString html;
    } cases[] = {
        {"OneLastStep", check},
        {"FrameAlone", S("<html><body><div><iframe src=\"about:blank#/turing/captcha/challenge\"></iframe>"
                         "</div></body></html>")},
        {"CaptchaForm", S("<html><body><form id=\"b_captcha\" action=\"/challenge/verify\"><p>Weryfikacja</p>"
                          "</form></body></html>")},
        {"Turnstile", S("<html><body><div class=\"cf-turnstile\"></div></body></html>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = Snapshot(c.html, "https://www.bing.com/search?q=x&setlang=pl&cc=PL");
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(ReadEnginePage(Engine::Bing, *page, 0, S(kEnglish)).kind, PageKind::Challenge);
    }
    const auto results =
        Snapshot(Filled(Fixture("bing_2024_en.html"), {}), "https://www.bing.com/search?q=x");
    ASSERT_TRUE(results.has_value());
    EXPECT_FALSE(results->challengeWidget);
}

// The fields the reading of Bing's pages adds to the script's object: taken when they are
// of their type, their defaults when they are missing (an older script), nothing read when
// they are of another type.
TEST(BingSnapshotFields, ReadWhenGivenDefaultedWhenMissing)
{
    const auto object = [](const QVariantMap &link, const QVariant &widget) {
        QVariantMap map{{S("bodyRead"), true},
                        {S("text"), S("t")},
                        {S("links"), QVariantList{link}},
                        {S("recaptcha"), false},
                        {S("consentForm"), false}};
        if (widget.isValid())
            map.insert(S("challengeWidget"), widget);
        return QVariant(map);
    };
    const QVariantMap plain{{S("href"), S("https://example.org/a")}, {S("inHeading"), true}};
    QVariantMap inSection = plain;
    inSection.insert(S("headsListItem"), false);
    QVariantMap wrong = plain;
    wrong.insert(S("headsListItem"), S("no"));

    const PageSnapshot older = SnapshotFromScriptResult(object(plain, QVariant()));
    ASSERT_EQ(older.links.size(), 1);
    EXPECT_TRUE(older.links[0].headsListItem);
    EXPECT_FALSE(older.challengeWidget);

    const PageSnapshot read = SnapshotFromScriptResult(object(inSection, true));
    ASSERT_EQ(read.links.size(), 1);
    EXPECT_FALSE(read.links[0].headsListItem);
    EXPECT_TRUE(read.challengeWidget);

    EXPECT_FALSE(SnapshotFromScriptResult(object(wrong, false)).bodyRead);
    EXPECT_FALSE(SnapshotFromScriptResult(object(plain, S("yes"))).bodyRead);
}

} // namespace
