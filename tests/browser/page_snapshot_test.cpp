// The snapshot script run by the real browser engine on small pages, and the reading of
// what the engine hands back.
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
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Goes through fromUtf8 because the literals in these tests hold Polish and German letters, dashes
// and an emoji. The text ends at the first zero byte, so a literal with one inside would be cut
// there.
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Bounds one wait, not a whole test. Snapshot waits twice, for the load and then for the script,
// so a page that hangs can hold it for up to 40 seconds before it gives nullopt.
constexpr int kWaitMs = 20000;

// Gives an empty array when the file cannot be opened, so a caller has to assert that the bytes
// are not empty before showing them. Otherwise a blank page would be judged in place of the
// fixture.
QByteArray Fixture(const QString &name)
{
    // The source directory comes from the environment when the test runs. With the variable unset
    // the path starts at /tests and the open fails, which callers see as an empty fixture.
    QFile file(qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/tests/fixtures/pages/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// GoogleTest builds a new object of this class for each test, so no cookies, page or list of
// blocked requests pass from one test to the next. A test calls Snapshot or SnapshotOfHtml as
// often as it likes; each call replaces the content of the same page.
class RealBrowserSnapshot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        profile = std::make_unique<QWebEngineProfile>(); // no storage name: off the record
        // The profile does not own the interceptor, it just holds the pointer. It is set before
        // the page exists, so no request of the page can go out ahead of it.
        profile->setUrlRequestInterceptor(&blocker);
        page = std::make_unique<QWebEnginePage>(profile.get());
        // With icons on, the engine may ask the base address for a favicon by itself. The blocker
        // would record that request and TearDown would fail a test whose page did nothing wrong.
        page->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    }

    void TearDown() override
    {
        // Runs after every test of the class, even one ended early by an ASSERT. Markup in any
        // case must therefore load nothing: an image or a frame with a real source fails the test
        // here, whatever the snapshot said.
        EXPECT_TRUE(blocker.Blocked().isEmpty())
            << "a page tried to load: " << qPrintable(blocker.Blocked().join(QLatin1Char(' ')));
        page.reset(); // the page goes before its profile
    }

    // Shows the content under the base address, runs the script in the isolated world the
    // adapter uses, and reads its result; nullopt when the page or the script never finished.
    std::optional<PageSnapshot> Snapshot(const QByteArray &content, const QUrl &base,
                                         const QString &mimeType = QStringLiteral("text/html;charset=UTF-8"))
    {
        // The spy is connected before the content is set, so the end of the load cannot slip by
        // between the two calls.
        QSignalSpy loaded(page.get(), &QWebEnginePage::loadFinished);
        // The bytes and the charset in the MIME type must agree: SnapshotOfHtml encodes as UTF-8,
        // which the default type names. The base becomes the document's address, against which
        // relative links and form actions are resolved.
        page->setContent(content, mimeType, base);
        if (!loaded.wait(kWaitMs))
            return std::nullopt;
        // The optional tells "no answer yet" from an answer that is itself an invalid QVariant, as
        // when a script returns undefined. Waiting on the QVariant's own validity would run into
        // the time limit in that case.
        std::optional<QVariant> result;
        // The call returns at once and the value arrives later through the event loop, which is
        // why the next step has to wait. The application world shares the page's DOM but not the
        // variables and functions of the page's own scripts.
        page->runJavaScript(SnapshotScript(), QWebEngineScript::ApplicationWorld,
                            [&result](const QVariant &value) { result = value; });
        if (!testing_wait::WaitUntil([&] { return result.has_value(); }, kWaitMs))
            return std::nullopt;
        PageSnapshot snapshot = SnapshotFromScriptResult(*result);
        // The address is filled in here rather than taken from the script's result, so one fixture
        // can be judged under several addresses. The robot check page, for one, is read both at
        // /sorry/index and at an ordinary search address.
        snapshot.url = base;
        return snapshot;
    }

    std::optional<PageSnapshot>
    SnapshotOfHtml(const QString &html,
                   const QUrl &base = QUrl(QStringLiteral("http://www.google.com/search?q=x")))
    {
        return Snapshot(html.toUtf8(), base);
    }

    // Declared first so that it is destroyed last: members go in reverse order, and the profile
    // keeps a pointer to the blocker until it is gone itself.
    NetworkBlocker blocker;
    std::unique_ptr<QWebEngineProfile> profile;
    std::unique_ptr<QWebEnginePage> page;
};

std::optional<PageLink> LinkTo(const PageSnapshot &page, const QString &href)
{
    for (const PageLink &link : page.links)
        if (link.href == href)
            return link;
    return std::nullopt;
}

// Uses one results page that has title links in three shapes and navigation links beside them. The
// mark inHeading speaks of the markup alone: a link to the site's own support pages carries it as
// well, so telling web results from the site's links is left to later steps.
TEST_F(RealBrowserSnapshot, ResultTitlesAreHeadingLinksWithAbsoluteAddresses)
{
    const QByteArray html = Fixture(QStringLiteral("results_no_count_en.html"));
    ASSERT_FALSE(html.isEmpty());
    const auto page = Snapshot(html, QUrl(QStringLiteral("http://www.google.com/search?q=x&hl=en")));
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->bodyRead);
    EXPECT_TRUE(page->text.contains(QStringLiteral("How plagiarism checkers search the web")))
        << qPrintable(page->text);
    EXPECT_FALSE(page->recaptcha);
    EXPECT_FALSE(page->consentForm) << "a search form is no cookie question";

    struct Expected
    {
        const char *href;
        bool inHeading;
    };
    // Addresses must differ from one another. The count after the loops then proves, together with
    // the lookups, that the snapshot holds these nine links and nothing else.
    const Expected expected[] = {
        {"https://example.org/essays/exact-phrase", true}, // anchor holding an h3
        {"http://www.google.com/url?q=https://example.net/notes/page%3Fid%3D7&sa=U&ved=0ahUKE",
         true},                                           // inside an h3, resolved
        {"https://www.youtube.com/watch?v=abc123", true}, // inside role=heading
        {"https://support.google.com/websearch/answer/2466433", true},
        {"http://www.google.com/search?q=x&tbm=isch", false}, // relative, resolved against the base
        {"http://www.google.com/search?q=x&tbm=nws", false},
        {"https://maps.google.com/maps?q=x", false},
        {"https://policies.google.com/privacy?hl=en", false},
        {"https://policies.google.com/terms?hl=en", false},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.href);
        const auto link = LinkTo(*page, S(e.href));
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->inHeading, e.inHeading);
    }
    for (const PageLink &link : page->links) {
        EXPECT_TRUE(link.href.startsWith(QLatin1String("http"))) << qPrintable(link.href);
        EXPECT_FALSE(link.href.endsWith(QLatin1String("#svg"))) << "an SVG anchor has no string href";
    }
    // Lookups alone would not notice an extra link. Nine different addresses found and nine links
    // in the list leave no room for a tenth.
    EXPECT_EQ(page->links.size(), qsizetype(std::size(expected)))
        << "nothing for <a>Tools</a> or the SVG anchor";
}

// A page of endless links stays within the limit, and the result titles are kept even when
// they come after the limit's worth of other links.
TEST_F(RealBrowserSnapshot, LinksAreCappedWithTitlesKept)
{
    QString html = QStringLiteral("<html><body>");
    // Makes the limit plus 100 plain links, and the title after them is one more. A snapshot that
    // took links in page order until it was full would stop before reaching the title. arg puts
    // the number in both places marked %1.
    for (int i = 0; i < kSnapshotLinkLimit + 100; ++i)
        html += QStringLiteral("<a href=\"/page%1\">p%1</a> ").arg(i);
    html += QStringLiteral("<h3><a href=\"https://example.org/late\">late title</a></h3></body></html>");
    const auto page = SnapshotOfHtml(html);
    ASSERT_TRUE(page.has_value());
    // Exactly the limit, not less: the late title takes the place of one plain link, and the rest
    // of the room is still used.
    EXPECT_EQ(page->links.size(), kSnapshotLinkLimit);
    const auto late = LinkTo(*page, QStringLiteral("https://example.org/late"));
    ASSERT_TRUE(late.has_value());
    EXPECT_TRUE(late->inHeading);
}

// More result titles than a snapshot holds: the page is read as incomplete, never judged by
// the part that was read.
TEST_F(RealBrowserSnapshot, MoreTitlesThanTheLimitMakeThePageIncomplete)
{
    QString html = QStringLiteral("<html><body>");
    // The <= is meant: counting from 0 up to and including the limit gives one title more than
    // fits. With < all titles would fit and the page would be complete.
    for (int i = 0; i <= kSnapshotLinkLimit; ++i)
        html += QStringLiteral("<h3><a href=\"https://example.org/%1\">t%1</a></h3>").arg(i);
    html += QStringLiteral("</body></html>");
    const auto page = SnapshotOfHtml(html);
    ASSERT_TRUE(page.has_value());
    // Plain links may be dropped, as in the test before; a dropped title may have been the very
    // result that shows the phrase. The snapshot says so here, and the verdict below must then be
    // Unknown, not Possible or NotFound.
    EXPECT_FALSE(page->complete);
    EXPECT_EQ(ReadPage(*page, 1, S("Plagiarism checkers compare every sentence with pages on the web")).kind,
              PageKind::Unknown);
}

// A result's title is what the user reads as its heading: the heading the anchor holds
// (not the address line beside it), or the anchor's own text inside a heading, on one line.
TEST_F(RealBrowserSnapshot, HeadingLinksCarryTheirVisibleTitles)
{
    // Must stay longer than kLinkTitleLimit. Were the limit raised to 400 or more, left() below
    // would give back the whole string and the cut would no longer be tested.
    const QString longTitle = QString(400, u'w');
    // One link for each way a title is found. Runs of spaces, line breaks, tabs and non-breaking
    // spaces become one space, so the first heading reads "Exact phrase found". Text under
    // display:none is left out, words beside an anchor inside the heading are too, and an anchor
    // with no text of its own takes the heading's.
    const QString html =
        S("<html><body>"
          "<div class=\"g\"><a href=\"https://example.org/a\"><br><h3>  Exact\n   phrase\tfound </h3>"
          "<div><cite>example.org \u203a a</cite></div></a></div>"
          "<div class=\"g\"><h3><a href=\"/url?q=https://example.net/b&amp;sa=U\">Another <b>page</b></a>"
          " <span>beside the link</span></h3></div>"
          "<div role=\"heading\"><a href=\"https://example.com/c\"><span style=\"display:none\">hidden "
          "</span>Shown&nbsp;&nbsp;text</a></div>"
          "<h3><a href=\"https://example.com/d\"><span></span></a> Heading of an empty anchor</h3>"
          "<h3><a href=\"https://example.com/e\">") +
        longTitle +
        S("</a></h3>"
          "<p><a href=\"https://plain.example/\">a plain link</a></p>"
          "</body></html>");
    const auto page = SnapshotOfHtml(html);
    ASSERT_TRUE(page.has_value());
    // Addresses are written as the engine reports them: &amp; in the markup is a plain & here, and
    // /url has gained the host of the base. The last row shows that a link outside any heading is
    // kept but gets no title.
    const struct
    {
        const char *href;
        QString title;
    } expected[] = {
        {"https://example.org/a", S("Exact phrase found")},
        {"http://www.google.com/url?q=https://example.net/b&sa=U", S("Another page")},
        {"https://example.com/c", S("Shown text")},
        {"https://example.com/d", S("Heading of an empty anchor")},
        {"https://example.com/e", longTitle.left(kLinkTitleLimit)},
        {"https://plain.example/", QString()},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.href);
        const auto link = LinkTo(*page, S(e.href));
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->title, e.title);
    }

    // The whole way to a found sentence's sources: the site's redirect unwrapped, the first
    // three in the page's order.
    const QList<Source> sources = WebResultSources(*page, 1);
    ASSERT_EQ(sources.size(), 3);
    EXPECT_EQ(sources[0].title, S("Exact phrase found"));
    EXPECT_EQ(sources[0].address, S("https://example.org/a"));
    EXPECT_EQ(sources[1].title, S("Another page"));
    EXPECT_EQ(sources[1].address, S("https://example.net/b"));
    EXPECT_EQ(sources[2].title, S("Shown text"));
    EXPECT_EQ(sources[2].address, S("https://example.com/c"));
}

// Each case but the last carries one trace of the check in its elements or attributes. The second
// drops the class that the first has, so the site key must be enough by itself; the last has the
// words in running text, where they mean nothing.
TEST_F(RealBrowserSnapshot, RecaptchaInAnyOfItsFormsIsSeen)
{
    struct Case
    {
        const char *what;
        const char *body;
        bool recaptcha;
    };
    // Scripts of a type the engine does not run and frames without a source load nothing.
    const Case cases[] = {
        {"widget element", "<div class=\"g-recaptcha\" data-sitekey=\"k\"></div>", true},
        {"site key only", "<div data-sitekey=\"k\"></div>", true},
        {"frame", "<iframe title=\"reCAPTCHA\"></iframe>", true},
        {"script", "<script type=\"text/plain\" src=\"https://www.google.com/recaptcha/api.js\"></script>",
         true},
        {"check form", "<form id=\"captcha-form\" action=\"index\"><input name=\"q\"></form>", true},
        {"the word only", "<p>Sites use reCAPTCHA and g-recaptcha to tell people from robots.</p>", false},
    };
    // The frame has a title and no source, and the script a type the engine does not run, so both
    // stand in the DOM without a request. Giving the frame a source would make TearDown fail.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto page = SnapshotOfHtml(S("<html><body><p>page</p>") + S(c.body) + S("</body></html>"));
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->recaptcha, c.recaptcha);
    }
}

TEST_F(RealBrowserSnapshot, ConsentFormIsAFormPostingToTheConsentHost)
{
    struct Case
    {
        const char *what;
        const char *base;
        const char *form;
        bool consent;
    };
    // In a form, controls named "action" or "getAttribute" hide the form's own property and method
    // of that name, so a script that reads form.action gets the input element instead of an
    // address. That row holds the snapshot script to reading the action in a way such names cannot
    // spoil.
    const Case cases[] = {
        {"absolute action", "http://www.google.de/search?q=x",
         "<form action=\"https://consent.google.de/save\">", true},
        {"relative action on the consent host", "https://consent.google.it/ml?continue=x",
         "<form action=\"/save\">", true},
        {"control named like a method", "http://www.google.com/search?q=x",
         "<form action=\"https://consent.google.com/s\"><input name=\"getAttribute\"><input name=\"action\">",
         true},
        {"search form", "http://www.google.com/", "<form action=\"/search\">", false},
        {"another site's consent", "http://www.google.com/search?q=x",
         "<form action=\"https://consent.example.org/save\">", false},
        {"form without action", "http://www.google.com/search?q=x", "<form>", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rows open the form and leave it open; the submit button and the closing tag are
        // added here, the same for all.
        const auto page = SnapshotOfHtml(
            S("<html><body>") + S(c.form) + S("<input type=submit></form></body></html>"), QUrl(S(c.base)));
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->consentForm, c.consent);
    }
}

// The MIME type makes the engine build an SVG document, where document.body is null. The result
// must come back as a page that was not read, with no text and no links, and lead to Unknown, not
// to a claim that nothing was found.
TEST_F(RealBrowserSnapshot, DocumentWithoutABodyIsNotRead)
{
    const QByteArray svg = Fixture(QStringLiteral("no_body.svg"));
    ASSERT_FALSE(svg.isEmpty());
    const auto page = Snapshot(svg, QUrl(QStringLiteral("http://www.google.com/search?q=x")),
                               QStringLiteral("image/svg+xml"));
    ASSERT_TRUE(page.has_value()) << "the script must answer on a document without a body";
    EXPECT_FALSE(page->bodyRead);
    EXPECT_TRUE(page->text.isEmpty());
    EXPECT_TRUE(page->links.isEmpty()) << "an SVG anchor is no page link";
    EXPECT_EQ(ReadPage(*page, 1, S("x")).kind, PageKind::Unknown);
}

// Each page goes the whole way: shown by the engine, read by the script, judged by the
// verdict, with the site index the search was sent to.
TEST_F(RealBrowserSnapshot, FixturePagesReadAsTheirKind)
{
    // A row gives the fixture, the address it is shown under, the site index handed to ReadPage
    // and the expected verdict. In these rows 0 goes with google.pl, 1 with .com, 2 with .de, 3
    // with .it and 4 with .co.uk; index and address have to be changed together.
    struct Case
    {
        const char *file;
        const char *base;
        int site;
        PageKind kind;
        // Searched for in the rows that end before this field. It must keep matching the fixtures
        // that count on it, among them the first row, which expects Found.
        const char *phrase = "every sentence is searched as an exact phrase ";
    };
    // Two pairs of rows show one file twice. The first pair changes the phrase alone and goes from
    // Found to Possible; the second changes the address alone and must stay a Challenge, since the
    // widget in the page is enough without the /sorry/ path.
    const Case cases[] = {
        {"results_no_count_en.html", "http://www.google.com/search?q=x&hl=en", 1, PageKind::Found},
        {"results_no_count_en.html", "http://www.google.com/search?q=x&hl=en", 1, PageKind::Possible,
         "a sentence that none of the results shows at all "},
        {"results_count_pl.html", "http://www.google.pl/search?q=x&hl=pl", 0, PageKind::Found,
         "każde zdanie jest sprawdzane "},
        {"no_results_de.html", "http://www.google.de/search?q=x&hl=de", 2, PageKind::NotFound},
        {"quoted_fallback_en.html", "http://www.google.co.uk/search?q=x&hl=en", 4, PageKind::NotFound,
         "a sentence nobody ever wrote down "},
        {"captcha_sorry_en.html", "http://www.google.com/sorry/index?continue=x", 1, PageKind::Challenge},
        {"captcha_sorry_en.html", "http://www.google.pl/search?q=x", 0, PageKind::Challenge}, // by its widget
        {"consent_form_de.html", "http://www.google.de/search?q=x&hl=de", 2, PageKind::Consent},
        {"consent_page_it.html", "https://consent.google.it/ml?continue=x", 3, PageKind::Consent},
        {"home_en.html", "http://www.google.com/", 1, PageKind::Unknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray html = Fixture(S(c.file));
        ASSERT_FALSE(html.isEmpty());
        const auto page = Snapshot(html, QUrl(S(c.base)));
        ASSERT_TRUE(page.has_value());
        // An unread page is judged Unknown, which is just what the home page row expects. Without
        // this check that row would pass even if the script had read nothing.
        ASSERT_TRUE(page->bodyRead);
        EXPECT_EQ(ReadPage(*page, c.site, S(c.phrase)).kind, c.kind) << qPrintable(page->text);
    }
}

// Pages in the site's layouts of several years, each with the searched phrase put into a
// real-looking snippet and once without it: the result blocks are found by the page's
// structure alone, each holds its own snippet and no other result's, and only the page
// that shows the phrase is Found, with that result as its evidence.
TEST_F(RealBrowserSnapshot, ResultBlocksOfSeveralYearsLayouts)
{
    struct Case
    {
        const char *file;
        const char *base;
        int site;
        const char *phrase;
        // Goes into the page as HTML, so the phrase may stand inside <em> or between ellipses. The
        // phrases end in a space while the German snippet has a comma right after the words, and
        // it still has to be Found: the space at the end is no part of the match.
        const char *snippet; // holds the phrase, maybe cut by an ellipsis
        const char *evidenceAddress;
    };
    const Case cases[] = {
        {"layout_2015_en.html", "http://www.google.com/search?q=x&hl=en", 1,
         "Plagiarism checkers compare every sentence with pages on the web ",
         "... Plagiarism checkers compare every sentence with pages on the web, one at a time ...",
         "https://example.org/a"},
        {"layout_2019_pl.html", "http://www.google.pl/search?q=x&hl=pl", 0,
         "Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ",
         "… <em>Każdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce</em> Google …",
         "https://przyklad.pl/b"},
        {"layout_2023_de.html", "http://www.google.de/search?q=x&hl=de", 2,
         "Jede Arbeit wird Satz für Satz in der Suchmaschine geprüft ",
         "<em>Jede Arbeit wird Satz für Satz in der Suchmaschine geprüft</em>, bevor sie abgegeben wird.",
         "https://beispiel.de/a"},
        {"correction_one_result_en.html", "http://www.google.com/search?q=x&hl=en", 1,
         "Plagiarism checkers compare every sentence with pages on the web ",
         "Plagiarism checkers compare every sentence with pages on the web.", "https://example.org/checker"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray html = Fixture(S(c.file));
        ASSERT_FALSE(html.isEmpty());
        const QString other = S("Words on another subject entirely, with nothing of the sentence.");
        // The same page is judged with and without the phrase, so a verdict that ignored the
        // snippet would fail one of the two. A fixture that lost its {{SNIPPET}} mark would be
        // noticed in the same way.
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(shown ? "with the phrase" : "without it");
            // replace works in place and uses up the mark, so each round starts from its own copy
            // of the fixture.
            QByteArray filled = html;
            filled.replace("{{SNIPPET}}", (shown ? S(c.snippet) : other).toUtf8());
            const auto page = Snapshot(filled, QUrl(S(c.base)));
            ASSERT_TRUE(page.has_value());
            const PageReading reading = ReadPage(*page, c.site, S(c.phrase));
            // Without the phrase the verdict is Possible and not NotFound: the page has results
            // and no notice that there were none, so a copy is neither shown nor ruled out.
            EXPECT_EQ(reading.kind, shown ? PageKind::Found : PageKind::Possible) << qPrintable(page->text);
            if (shown) {
                EXPECT_EQ(reading.evidence.address, S(c.evidenceAddress));
            }
            // Each result's block holds its own title and none of another result's.
            QStringList titles;
            for (const PageLink &link : page->links)
                if (link.inHeading && !link.blockText.isEmpty())
                    titles.append(link.title);
            // Both loops below pass over an empty list without checking anything. One title at
            // least makes sure that some block was found and compared.
            EXPECT_GE(titles.size(), 1);
            for (const PageLink &link : page->links) {
                if (!link.inHeading || link.blockText.isEmpty())
                    continue;
                EXPECT_TRUE(link.blockText.contains(link.title)) << qPrintable(link.blockText);
                for (const QString &title : titles) {
                    // Compares by title, so a link is not held against itself. Two results with
                    // the same title would not be told apart here; titles within one fixture need
                    // to differ for the check to bite.
                    if (title != link.title) {
                        EXPECT_FALSE(link.blockText.contains(title)) << qPrintable(link.blockText);
                    }
                }
            }
        }
    }
}

// The correction notice above a lone result, and the links back into the site, are not
// the result's text.
TEST_F(RealBrowserSnapshot, ALoneResultsBlockLeavesOutSearchLinks)
{
    QByteArray html = Fixture(QStringLiteral("correction_one_result_en.html"));
    ASSERT_FALSE(html.isEmpty());
    // Worded so that it does not hold "Plagiarism checkers compare every sentence". If those words
    // turn up in the block below, they came from the notice above the result and not from the
    // snippet.
    html.replace("{{SNIPPET}}", "A plagiarism checker compares texts.");
    const auto page = Snapshot(html, QUrl(QStringLiteral("http://www.google.com/search?q=x")));
    ASSERT_TRUE(page.has_value());
    const auto result = LinkTo(*page, QStringLiteral("https://example.org/checker"));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->blockText.contains(QStringLiteral("A plagiarism checker compares texts.")));
    EXPECT_FALSE(result->blockText.contains(QStringLiteral("Plagiarism checkers compare every sentence")))
        << qPrintable(result->blockText);
}

// Pages in the shapes the site uses today, each built around a phrase: a skeleton with the
// search box (holding the query), the tabs and the footer, and the part under test. Each
// is read by the real engine and judged; the evidence, where there is one, is checked too.
QString ModernPage(const QString &lang, const QString &query, const QString &center)
{
    // The query is escaped since it goes in with its quotation marks, while center is markup and
    // goes in as it is. The title and the search box repeat the searched phrase on each page built
    // here, so a verdict that took the phrase from anywhere on the page would call them all Found.
    return S("<!DOCTYPE html><html lang=\"") + lang + S("\"><head><meta charset=\"utf-8\"><title>") +
           query.toHtmlEscaped() +
           S(" - Google Search</title></head><body>"
             "<div id=\"searchform\"><form action=\"/search\"><textarea name=\"q\">") +
           query.toHtmlEscaped() +
           S("</textarea><button>Search</button></form></div>"
             "<div role=\"navigation\"><a href=\"/search?q=x&amp;tbm=isch\">Images</a> "
             "<a href=\"/search?q=x&amp;tbm=nws\">News</a></div>"
             "<div id=\"center_col\"><div id=\"search\"><h1 style=\"position:absolute;left:-10000px\">Search "
             "Results</h1>") +
           center +
           S("</div></div><div id=\"footer\"><a href=\"https://policies.google.com/privacy\">Privacy</a> "
             "<a href=\"https://support.google.com/websearch\">Help</a></div></body></html>");
}

// One web result in the layout of about 2024: the title anchor holds an h3 and the address
// line; the snippet stands in a sibling.
QString WebResult(const QString &href, const QString &title, const QString &snippet)
{
    return S("<div class=\"MjjYud\"><div class=\"g\"><div class=\"yuRUbf\"><div><span><a href=\"") + href +
           S("\"><br><h3 class=\"LC20lb\">") + title + S("</h3><div><cite>") + QUrl(href).host() +
           S(" › page</cite></div></a></span></div></div><div class=\"VwiC3b\"><span>Mar 4, 2024 — </span>"
             "<span>") +
           snippet + S("</span></div></div></div>");
}

// Most rows place the searched words somewhere and ask whether that place counts. The partial
// snippet has all ten words in order, as "Plagiarism checkers compare", "Every sentence with" and
// "pages on the web", but other words break the runs, so it is no copy.
TEST_F(RealBrowserSnapshot, PagesOfTodaysShapes)
{
    // Kept with its trailing space for ReadPage and ShowsPhrase, while the markup and the address
    // use the trimmed form.
    const QString phrase = S("Plagiarism checkers compare every sentence with pages on the web ");
    const QString p = phrase.trimmed();
    const QString quoted = S("\"") + p + S("\"");
    const QString other = S("Words on another subject entirely, with nothing of the sentence.");
    const QString shown = S("In short, ") + p + S(" and report what they find.");
    // Three of its words in a row, a common run, and most of its words in runs of three.
    const QString partial =
        S("Plagiarism checkers compare texts. Every sentence with links … pages on the web.");
    QString stories;
    // Each of the 45 cards has its own address and a heading inside its link, so they count as
    // titles and come before the real result. They test that neither the text nor the list of
    // titles is cut before the result is reached.
    for (int i = 0; i < 45; ++i)
        stories += S("<g-inner-card><a href=\"https://news%1.example/story\"><div role=\"heading\" "
                     "aria-level=\"3\">Story number %1 about checking</div></a><span>2 hours ago</span>"
                     "</g-inner-card>")
                       .arg(i);
    const QString storiesBlock = S("<div><h2>Top stories</h2><div>") + stories + S("</div></div>");

    // The three last fields have defaults, so a row names them just when it differs. A Found row
    // should give its evidence address: with none, the loop checks the verdict and skips the
    // evidence.
    struct Case
    {
        const char *name;
        QString center;
        PageKind kind;
        const char *evidence = nullptr; // the evidence's address, for a Found page
        int site = 1;
        // For rows whose searched sentence is itself the wording of a robot check. Empty means the
        // common phrase.
        QString sought = {};
    };
    // Where words stand decides what they mean. "No results found" above the results makes the
    // page NotFound even when a result shows the phrase, while the same wording inside a result's
    // snippet changes nothing and leaves it Possible. The phrase inside an advertisement, a folded
    // answer, a hidden result or a suggested question is no evidence. For sitelinks and the
    // featured snippet, the evidence must be the address of the result that the text belongs to.
    const Case cases[] = {
        // Controls: a copy in an ordinary result, and in Google's hosts of others' writing.
        {"ResultShowingThePhrase",
         S("<div id=\"rso\">") + WebResult(S("https://example.org/a"), S("A"), shown) +
             WebResult(S("https://example.net/b"), S("B"), other) + S("</div>"),
         PageKind::Found, "https://example.org/a"},
        {"ResultNotShowingIt",
         S("<div id=\"rso\">") + WebResult(S("https://example.org/a"), S("A"), other) + S("</div>"),
         PageKind::Possible},
        {"LoneBooksResult",
         S("<div id=\"rso\">") + WebResult(S("https://books.google.com/books?id=x1"), S("A book"), shown) +
             S("</div>"),
         PageKind::Found, "https://books.google.com/books?id=x1"},
        {"LoneSitesResultWithout",
         S("<div id=\"rso\">") + WebResult(S("https://sites.google.com/view/x"), S("A site"), other) +
             S("</div>"),
         PageKind::Possible},
        {"DocsResultBesideAnother",
         S("<div id=\"rso\">") + WebResult(S("https://example.org/a"), S("A"), other) +
             WebResult(S("https://docs.google.com/document/d/1"), S("A document"), shown) + S("</div>"),
         PageKind::Found, "https://docs.google.com/document/d/1"},
        // Quotes dropped: the notice and a lone result in one wrapper, no heading between.
        {"NoticeAndLoneResultInOneWrapper",
         S("<div id=\"rso\"><div><div><p>No results found for <b>") + quoted.toHtmlEscaped() +
             S("</b>.</p><p>Results for ") + p.toHtmlEscaped() + S(" (without quotes):</p></div>") +
             WebResult(S("https://example.org/a"), S("A"), partial) + S("</div></div>"),
         PageKind::NotFound},
        {"NoticeAndLoneResultShowingTheWordsAnyway",
         S("<div id=\"rso\"><div><p>No results found for <b>") + quoted.toHtmlEscaped() + S("</b>.</p>") +
             WebResult(S("https://example.org/a"), S("A"), shown) + S("</div></div>"),
         PageKind::NotFound},
        {"DidNotMatchWithAResult",
         S("<div id=\"rso\"><div><p>Your search - <b>") + quoted.toHtmlEscaped() +
             S("</b> - did not match any documents.</p>") +
             WebResult(S("https://example.org/a"), S("A"), other) + S("</div></div>"),
         PageKind::NotFound},
        {"NoticeInsideTheResultsList",
         S("<div id=\"rso\">") + WebResult(S("https://example.org/a"), S("A"), partial) +
             S("<div><span>No results found for ") + quoted.toHtmlEscaped() + S(".</span></div>") +
             WebResult(S("https://example.net/b"), S("B"), other) + S("</div>"),
         PageKind::NotFound},
        {"GermanNoticeOnTheGermanSite",
         S("<div id=\"rso\"><div><p>Keine Ergebnisse für <b>„") + p.toHtmlEscaped() +
             S("“</b> gefunden.</p><p>Ergebnisse für ") + p.toHtmlEscaped() +
             S(" (ohne Anführungszeichen):</p>") + WebResult(S("https://beispiel.de/a"), S("A"), shown) +
             S("</div></div>"),
         PageKind::NotFound, nullptr, 2},
        // Without a notice, words of the phrase in runs are no evidence.
        {"QuotesDroppedSilently",
         S("<div id=\"rso\">") + WebResult(S("https://example.org/a"), S("A"), partial) + S("</div>"),
         PageKind::Possible},
        // Advertisements: by the ad service's address in another attribute, by the label.
        {"AdWithTheAdvertisersAddress",
         S("<div id=\"tads\"><div><div><a href=\"https://advertiser.example/\" "
           "data-rw=\"https://www.googleadservices.com/pagead/aclk?sa=L&amp;ai=x\" "
           "data-pcu=\"https://advertiser.example/\"><div role=\"heading\" aria-level=\"3\"><span>Best "
           "checker</span></div></a><div>") +
             shown + S("</div></div></div></div><div id=\"rso\">") +
             WebResult(S("https://example.org/a"), S("A"), other) + S("</div>"),
         PageKind::Possible},
        {"AdByItsLabelOnly",
         S("<div><div><div><span>Sponsored</span></div><a href=\"https://advertiser.example/\"><div "
           "role=\"heading\" aria-level=\"3\"><span>Best checker</span></div></a><div>") +
             shown + S("</div></div></div><div id=\"rso\">") +
             WebResult(S("https://example.org/a"), S("A"), other) + S("</div>"),
         PageKind::Possible},
        {"GermanAdByItsLabel",
         S("<div aria-label=\"Anzeigen\"><div><a href=\"https://werbung.example/\"><h3>Prüfer</h3></a>"
           "<div>") +
             shown + S("</div></div></div><div id=\"rso\">") +
             WebResult(S("https://beispiel.de/a"), S("A"), other) + S("</div>"),
         PageKind::Possible, nullptr, 2},
        // People also ask: a question equal to the sentence, its answer and link folded away.
        {"QuestionEqualToTheSentence",
         S("<div id=\"rso\">") + WebResult(S("https://example.org/a"), S("A"), other) +
             S("<div><div role=\"heading\" aria-level=\"2\">People also ask</div><div "
               "class=\"related-question-pair\">"
               "<div role=\"button\" aria-expanded=\"false\"><span>") +
             p + S("?</span></div><div style=\"display:none\"><span>") + shown +
             S("</span><a href=\"https://example.com/answer\"><h3>Answer</h3></a></div></div></div></div>"),
         PageKind::Possible},
        {"AnswerFoldedToNoHeight",
         S("<div id=\"rso\">") + WebResult(S("https://example.org/a"), S("A"), other) +
             S("<div><div aria-expanded=\"false\">") + p +
             S("</div><div style=\"height:0;overflow:hidden\"><a "
               "href=\"https://example.com/answer\"><h3>Answer"
               "</h3></a><span>") +
             shown + S("</span></div></div></div>"),
         PageKind::Possible},
        {"HiddenResult",
         S("<div id=\"rso\">") + WebResult(S("https://example.org/a"), S("A"), other) +
             S("<div style=\"display:none\">") + WebResult(S("https://example.com/hidden"), S("H"), shown) +
             S("</div><div style=\"visibility:hidden\">") +
             WebResult(S("https://example.com/v"), S("V"), shown) + S("</div></div>"),
         PageKind::Possible},
        // Sitelinks in a table, and a featured snippet: the result keeps its own snippet.
        {"ResultWithSitelinks",
         S("<div id=\"rso\"><div class=\"g\"><div><a href=\"https://example.org/\"><h3>Example</h3>"
           "<cite>example.org</cite></a></div><div>") +
             shown +
             S("</div><table><tr><td><h3><a href=\"https://example.org/about\">About</a></h3><div>Who we "
               "are.</div></td><td><h3><a "
               "href=\"https://example.org/blog\">Blog</a></h3><div>News.</div></td>"
               "</tr></table></div>") +
             WebResult(S("https://example.net/b"), S("B"), other) + S("</div>"),
         PageKind::Found, "https://example.org/"},
        {"FeaturedSnippet",
         S("<div><h2>Featured snippet from the web</h2><div><div role=\"heading\" aria-level=\"3\"><span>") +
             shown +
             S("</span></div></div><div><a href=\"https://source.example/answer\"><h3>The source</h3><cite>"
               "source.example</cite></a></div></div><div id=\"rso\">") +
             WebResult(S("https://example.net/b"), S("B"), other) + S("</div>"),
         PageKind::Found, "https://source.example/answer"},
        // Everything is read: a copy after 45 stories, notices quoted late in results.
        {"CopyAfterManyStories",
         storiesBlock + S("<div id=\"rso\">") + WebResult(S("https://example.org/late"), S("Late"), shown) +
             S("</div>"),
         PageKind::Found, "https://example.org/late"},
        {"NoResultsWordingInALateResult",
         storiesBlock + S("<div id=\"rso\">") +
             WebResult(S("https://example.org/late"), S("Late"),
                       S("Search tips: No results found for a query? Try other words.")) +
             S("</div>"),
         PageKind::Possible},
        {"ChallengeLineInALateResult",
         storiesBlock + S("<div id=\"rso\">") +
             WebResult(S("https://example.org/late"), S("Late"),
                       S("Our systems have detected unusual traffic from your computer network, it said.")) +
             S("</div>"),
         PageKind::Possible},
        // A sentence that holds the robot check's words: its own no-results page echoes them.
        {"SentenceQuotingTheRobotCheck",
         S("<div id=\"rso\"><div><p>Your search - <b>\"Our systems have detected unusual traffic from your "
           "computer network\"</b> - did not match any documents.</p></div></div>"),
         PageKind::NotFound, nullptr, 1,
         S("Our systems have detected unusual traffic from your computer network")},
        {"SentenceQuotingTheRobotCheckCorrected",
         S("<div><p>Showing results for <a href=\"/search?q=y\">our system detected unusual traffic</a></p>"
           "<p>Search instead for <a href=\"/search?q=z\">\"Our systems have detected unusual traffic from "
           "your computer network\"</a></p></div><div id=\"rso\">") +
             WebResult(S("https://example.org/a"), S("A"), other) + S("</div>"),
         PageKind::Possible, nullptr, 1,
         S("Our systems have detected unusual traffic from your computer network")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sought = c.sought.isEmpty() ? phrase : c.sought;
        // Site 2 is the German one; every other row is shown as the English page. The searched
        // phrase stays English in the German rows, so there it is the notice or the label that is
        // tested in German.
        const char *lang = c.site == 2 ? "de" : "en";
        const char *host = c.site == 2 ? "www.google.de" : "www.google.com";
        // The address repeats the quoted query as a real search has it: %22 is the quotation mark
        // and each space becomes %20, giving q=%22Plagiarism%20checkers and so on. Box, title and
        // address thus name the same sentence.
        const auto page =
            SnapshotOfHtml(ModernPage(S(lang), S("\"") + sought.trimmed() + S("\""), c.center),
                           QUrl(S("http://") + S(host) + S("/search?q=%22") +
                                QString::fromLatin1(QUrl::toPercentEncoding(sought.trimmed())) + S("%22")));
        ASSERT_TRUE(page.has_value());
        // All these pages fit within the limit of titles, the one with 45 stories too. An
        // incomplete page would be judged without some of its results and the row would test
        // something else.
        EXPECT_TRUE(page->complete);
        const PageReading reading = ReadPage(*page, c.site, sought);
        // Gathered for the failure message alone: each heading link with the text of its block
        // shows at once which block took in too much or too little.
        QString blocks;
        for (const PageLink &link : page->links)
            if (link.inHeading)
                blocks += link.href + S(" [") + link.blockText + S("]\n");
        EXPECT_EQ(reading.kind, c.kind) << qPrintable(page->siteText) << "\n" << qPrintable(blocks);
        if (c.evidence) {
            EXPECT_EQ(reading.evidence.address, S(c.evidence));
            // The right address is not enough. The snippet kept as evidence must itself show the
            // sentence that was searched, for it could come from another part of the page.
            EXPECT_TRUE(ShowsPhrase(sought, reading.evidence.snippet))
                << qPrintable(reading.evidence.snippet);
        }
    }
}

// What runJavaScript hands back is taken only when it is the object the script builds.
TEST(SnapshotFromScriptResult, ReadsTheScriptsObject)
{
    // Maps and lists stand for what the engine makes of JavaScript objects and arrays. The links
    // leave out keys such as rendered and labels, and the page leaves out siteText and complete; a
    // key of this kind may be missing, but the next test shows that it may not have the wrong
    // type.
    const QVariantMap link{{QStringLiteral("href"), QStringLiteral("https://example.org/a")},
                           {QStringLiteral("inHeading"), true},
                           {QStringLiteral("title"), S(" Tytuł\n\t wyniku ")}};
    // An engine that hands back more than the script cuts: still one line of the limit.
    const QVariantMap longTitle{
        {QStringLiteral("href"), QStringLiteral("https://example.org/b")},
        {QStringLiteral("inHeading"), true},
        {QStringLiteral("title"), QString(QString(kLinkTitleLimit - 1, u'x') + S("\U0001F600 tail"))}};
    const QVariantMap untitled{{QStringLiteral("href"), QStringLiteral("https://example.org/c")},
                               {QStringLiteral("inHeading"), false}};
    // The two flags have different values, so reading one in place of the other would show.
    const QVariantMap map{{QStringLiteral("bodyRead"), true},
                          {QStringLiteral("text"), S("Około 3 wyników")},
                          {QStringLiteral("links"), QVariantList{link, longTitle, untitled}},
                          {QStringLiteral("recaptcha"), false},
                          {QStringLiteral("consentForm"), true}};
    const PageSnapshot page = SnapshotFromScriptResult(map);
    EXPECT_TRUE(page.bodyRead);
    EXPECT_EQ(page.text, S("Około 3 wyników"));
    ASSERT_EQ(page.links.size(), 3);
    EXPECT_EQ(page.links[0].href, QStringLiteral("https://example.org/a"));
    EXPECT_TRUE(page.links[0].inHeading);
    EXPECT_EQ(page.links[0].title, S("Tytuł wyniku"));
    // With a limit of L, the x's fill places 0 to L-2 and the emoji takes two UTF-16 units, at L-1
    // and L. Cutting at L units would keep the first half of the emoji, which is no character by
    // itself, so the title ends one unit short of the limit.
    EXPECT_EQ(page.links[1].title, QString(kLinkTitleLimit - 1, u'x')) << "no half of a surrogate pair";
    // A link without the title key is still a good link, and its title is empty.
    EXPECT_TRUE(page.links[2].title.isEmpty());
    EXPECT_FALSE(page.recaptcha);
    EXPECT_TRUE(page.consentForm);
    // The script's object carries neither a status nor a load failure, so reading it leaves both
    // at their starting values.
    EXPECT_EQ(page.httpStatus, 0);
    EXPECT_FALSE(page.loadFailed);
}

TEST(SnapshotFromScriptResult, AnythingMalformedIsNotRead)
{
    // Text is not empty and both flags are true on purpose. If a refused object left anything
    // behind in the snapshot, the checks in the loop would see it; with false flags they would
    // pass by chance.
    const QVariantMap good{{QStringLiteral("bodyRead"), true},
                           {QStringLiteral("text"), QStringLiteral("About 3 results")},
                           {QStringLiteral("links"), QVariantList{}},
                           {QStringLiteral("recaptcha"), true},
                           {QStringLiteral("consentForm"), true}};
    // Gives a copy of the good object with one key changed, so each row fails for one reason. An
    // invalid QVariant as the value means that the key is taken out, which is how the rows for
    // missing keys are written.
    const auto with = [&](const QString &key, const QVariant &value) {
        QVariantMap map = good;
        if (value.isValid())
            map.insert(key, value);
        else
            map.remove(key);
        return QVariant(map);
    };
    const QVariantMap noHref{{QStringLiteral("inHeading"), true}};
    // Has the right type and is refused all the same: a link without an address is of no use as a
    // source.
    const QVariantMap emptyHref{{QStringLiteral("href"), QString()}, {QStringLiteral("inHeading"), true}};
    // QVariant would turn the text "true" into the boolean true without complaint, so the reading
    // has to look at the type and not just convert.
    const QVariantMap textHeading{{QStringLiteral("href"), QStringLiteral("https://example.org/")},
                                  {QStringLiteral("inHeading"), QStringLiteral("true")}};
    // JavaScript numbers arrive as doubles, and QVariant would gladly turn 3.0 into text. It must
    // be refused like the other wrong types.
    const QVariantMap numberTitle{{QStringLiteral("href"), QStringLiteral("https://example.org/")},
                                  {QStringLiteral("inHeading"), true},
                                  {QStringLiteral("title"), 3.0}};
    const QVariantMap textRendered{{QStringLiteral("href"), QStringLiteral("https://example.org/")},
                                   {QStringLiteral("inHeading"), true},
                                   {QStringLiteral("rendered"), QStringLiteral("false")}};
    const QVariantMap textLabels{{QStringLiteral("href"), QStringLiteral("https://example.org/")},
                                 {QStringLiteral("inHeading"), true},
                                 {QStringLiteral("labels"), QStringLiteral("Sponsored")}};
    // The list is of the right type and its element is not, so the labels have to be checked one
    // by one.
    const QVariantMap numberLabel{{QStringLiteral("href"), QStringLiteral("https://example.org/")},
                                  {QStringLiteral("inHeading"), true},
                                  {QStringLiteral("labels"), QVariantList{1.0}}};
    // In the rows about links a single bad link spoils the whole page; it is not dropped while the
    // rest is kept. A page judged without one of its links might miss the result that matters.
    const struct
    {
        const char *what;
        QVariant result;
    } cases[] = {
        {"nothing", QVariant()},
        {"the body text alone", QVariant(QStringLiteral("About 3 results"))},
        {"a list", QVariant(QVariantList{true})},
        {"bodyRead as text", with(QStringLiteral("bodyRead"), QStringLiteral("true"))},
        {"no text", with(QStringLiteral("text"), QVariant())},
        {"text as a number", with(QStringLiteral("text"), 3.0)},
        {"links as text", with(QStringLiteral("links"), QStringLiteral("https://example.org/"))},
        {"no recaptcha flag", with(QStringLiteral("recaptcha"), QVariant())},
        {"no consent flag", with(QStringLiteral("consentForm"), QVariant())},
        {"link that is no object",
         with(QStringLiteral("links"), QVariantList{QStringLiteral("https://example.org/")})},
        {"link without href", with(QStringLiteral("links"), QVariantList{noHref})},
        {"link with an empty href", with(QStringLiteral("links"), QVariantList{emptyHref})},
        {"inHeading as text", with(QStringLiteral("links"), QVariantList{textHeading})},
        {"title as a number", with(QStringLiteral("links"), QVariantList{numberTitle})},
        {"rendered as text", with(QStringLiteral("links"), QVariantList{textRendered})},
        {"labels as text", with(QStringLiteral("links"), QVariantList{textLabels})},
        {"a label that is a number", with(QStringLiteral("links"), QVariantList{numberLabel})},
        {"siteText as a number", with(QStringLiteral("siteText"), 3.0)},
        {"complete as text", with(QStringLiteral("complete"), QStringLiteral("true"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PageSnapshot page = SnapshotFromScriptResult(c.result);
        EXPECT_FALSE(page.bodyRead);
        EXPECT_TRUE(page.text.isEmpty());
        EXPECT_TRUE(page.links.isEmpty());
        EXPECT_FALSE(page.recaptcha);
        EXPECT_FALSE(page.consentForm);
        // A result that cannot be read must come out as Unknown. Any other verdict would say
        // something about a page nobody has read.
        EXPECT_EQ(ReadPage(page, 1, S("x")).kind, PageKind::Unknown);
    }
    // Guards the rows above: if the base object were refused by itself, each of them would pass
    // without its own change having any part in it.
    EXPECT_TRUE(SnapshotFromScriptResult(good).bodyRead) << "the base case itself is well formed";
}

} // namespace
