// The HTML report: a page that needs nothing else and shows outside text only as text.
#include "reports/html_report.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Test texts hold letters beyond ASCII, such as ż and é, so the literals are decoded explicitly as
// UTF-8.
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The text between <div class="text"> and its end.
QString TextPart(const QString &html)
{
    const QString open = QStringLiteral("<div class=\"text\">");
    const qsizetype start = html.indexOf(open);
    // A page without the text part gives an empty string, so a comparison with the expected marked
    // text fails instead of matching some other piece of the page.
    if (start < 0)
        return {};
    // The first closing tag after the start ends the part. This holds as long as the report nests
    // no div inside the text; a closing tag in the checked text itself would be escaped and so not
    // match.
    const qsizetype end = html.indexOf(QStringLiteral("</div>"), start);
    return html.mid(start + open.size(), end - start - open.size());
}

// Returns link targets in page order, duplicates included, exactly as the HTML writes them:
// entities are not decoded, so an ampersand is still seen as its entity. Tests can therefore check
// the escaping as well as the address.
QStringList Hrefs(const QString &html)
{
    QStringList hrefs;
    // The capture runs to the next double quote. A raw quote inside an address would end it early,
    // and the cut-off value would then differ from the one a test expects.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (const QRegularExpressionMatch &m : href.globalMatch(html))
        hrefs.append(m.captured(1));
    return hrefs;
}

// Fills just the text and the findings. Everything else keeps the defaults of ReportData,
// including the site, for which the tests below expect English words; a test that looks at another
// field sets it on the returned value.
ReportData Report(const QString &text, QList<ReportFinding> findings)
{
    ReportData data;
    data.text = text;
    data.findings = std::move(findings);
    return data;
}

TEST(HtmlReport, OutsideTextIsEscapedEverywhere)
{
    // Holds all five characters that matter in HTML: both angle brackets, both kinds of quote and
    // the ampersand. The same string goes in as checked text, as a finding's sentence and as a
    // source title, since each of these is written at its own place in the page.
    const QString hostile = S("<script>alert('x')</script> \"quoted\" & <b>bold</b>");
    ReportData data =
        Report(S("Before. ") + hostile + S(" after."), {{hostile,
                                                         S("http://www.google.com/search?hl=en&q=\"<x>\""),
                                                         {{hostile, S("https://example.org/a?b=1&c=\"2\"")},
                                                          {S("x"), S("https://e.example/\"><script>")}}}});
    // The date is a plain string to the report, so it has to be escaped like any other text.
    data.madeOn = S("<i>today</i>");
    const QString html = HtmlReport(data);

    // Ignoring case catches a differently written tag too. The check covers the whole page, so it
    // also means that the report brings no script element of its own.
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive)) << qPrintable(html);
    EXPECT_FALSE(html.contains(QStringLiteral("<b>bold")));
    EXPECT_FALSE(html.contains(QStringLiteral("<i>today")));
    // The checks above would also pass if the text were simply dropped; this one requires that it
    // is still there in escaped form.
    EXPECT_TRUE(html.contains(
        QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &quot;quoted&quot; &amp; "
                       "&lt;b&gt;bold&lt;/b&gt;")));
    // No attribute is closed early: every href is one address, its quotes and brackets encoded.
    for (const QString &href : Hrefs(html)) {
        SCOPED_TRACE(href.toStdString());
        EXPECT_FALSE(href.contains(u'<'));
        EXPECT_FALSE(href.contains(u'>'));
        EXPECT_TRUE(href.startsWith(QLatin1String("http")));
    }
    // Two encodings are at work, one after the other: the quotes around 2 become %22 as part of
    // the address, then the ampersand between the parameters becomes an entity as part of the
    // HTML.
    EXPECT_TRUE(Hrefs(html).contains(QStringLiteral("https://example.org/a?b=1&amp;c=%222%22")));
}

TEST(HtmlReport, NeedsNothingFromOutside)
{
    const QString html = HtmlReport(Report(S("One sentence."), {{S("One sentence"),
                                                                 S("http://www.google.com/search?q=x"),
                                                                 {{S("A"), S("https://example.org/a")}}}}));
    EXPECT_TRUE(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<style>")));
    // Each of these would make a browser load or run something when the page opens. Ordinary links
    // are not among them, because they fetch nothing until clicked. The sample data contains none
    // of these strings, so a hit comes from the report's own markup.
    for (const char *outside : {"<script", "<link", "<img", "<iframe", "src=", "url(", "@import"}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(html.contains(S(outside), Qt::CaseInsensitive));
    }
}

struct MarkCase
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char *name;
    const char *text;
    // Each entry becomes one finding, in this order, which need not be the order in the text.
    std::vector<const char *> sentences;
    const char *marked; // the text part as the report writes it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MarkCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MarkCase &c, std::ostream *os)
{
    *os << c.name;
}

// Sentences are looked up in the raw text and the result is escaped afterwards, with the text's
// own letter case kept. In the overlapping case the first sentence covers characters 0 to 13 and
// the second 4 to 18, which merge into a single mark from 0 to 18. An empty sentence marks
// nothing, and CR LF comes out as a single LF.
const MarkCase kMarkCases[] = {
    {"OneSentence", "Aa bb. Cc dd.", {"Cc dd"}, "Aa bb. <mark>Cc dd</mark>."},
    {"EveryOccurrenceWhateverItsCase", "Ab cd ab CD", {"ab cd"}, "<mark>Ab cd</mark> <mark>ab CD</mark>"},
    {"OverlappingSentencesMarkedOnce",
     "one two three four",
     {"one two three", "two three four"},
     "<mark>one two three four</mark>"},
    {"SentencesInTextOrder",
     "first. second. third.",
     {"third", "first"},
     "<mark>first</mark>. second. <mark>third</mark>."},
    {"LinesKeptAsLines", "line one\r\nline two", {"line two"}, "line one\n<mark>line two</mark>"},
    {"MarkedTextEscaped", "a <b> & c", {"<b> &"}, "a <mark>&lt;b&gt; &amp;</mark> c"},
    {"SentenceNotInTheText", "abc", {"xyz", ""}, "abc"},
    {"PolishLetters", "Zażółć gęślą JAŹŃ", {"jaźń"}, "Zażółć gęślą <mark>JAŹŃ</mark>"},
};

class ReportMarks : public ::testing::TestWithParam<MarkCase>
{
};

TEST_P(ReportMarks, FoundSentencesAreMarkedInTheText)
{
    const MarkCase &c = GetParam();
    QList<ReportFinding> findings;
    for (const char *sentence : c.sentences)
        findings.append({S(sentence), S("http://www.google.com/search?q=x"), {}});
    // Comparing the whole text part, not just looking for a mark, also catches lost, doubled or
    // wrongly marked text around it.
    EXPECT_EQ(TextPart(HtmlReport(Report(S(c.text), findings))), S(c.marked));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportMarks, ::testing::ValuesIn(kMarkCases),
                         [](const ::testing::TestParamInfo<MarkCase> &info) {
                             // Names each case after its row, so a failure shows the name instead
                             // of an index.
                             return std::string(info.param.name);
                         });

TEST(HtmlReport, ListsEachFindingWithItsSourcesAndSearch)
{
    // The first finding has four sources: a titled page, an untitled one, a mail address and a
    // script address. The second has none, which brings up the sentence about missing sources.
    ReportData data =
        Report(S("First found one. Second found one."),
               {{S("First found one"),
                 S("http://www.google.com/search?hl=en&q=\"First found one\""),
                 {{S("Example article"), S("http://example.org/a")},
                  {S(""), S("https://example.net/b")},
                  {S("Mail me"), S("mailto:someone@example.org")},
                  {S("Script"), S("javascript:alert(1)")}}},
                {S("Second found one"), S("http://www.google.com/search?hl=en&q=\"Second found one\""), {}}});
    // These figures are given to the report and printed as they stand; they need not agree with
    // the text. The number of sentences found is not set here: the 2 expected below comes from the
    // two findings.
    data.lines = 1;
    data.words = 6;
    data.sentencesChecked = 4;
    data.percent = QStringLiteral("50%");
    const QString html = HtmlReport(data);

    // Comparing the full list fixes the order, a finding's sources before its search, and fails on
    // any extra link, such as one made from the mail or script address. In the search addresses
    // spaces become %20 and quotes %22.
    EXPECT_EQ(Hrefs(html),
              (QStringList{S("http://example.org/a"), S("https://example.net/b"),
                           S("http://www.google.com/search?hl=en&amp;q=%22First%20found%20one%22"),
                           S("http://www.google.com/search?hl=en&amp;q=%22Second%20found%20one%22")}));
    EXPECT_TRUE(html.contains(QStringLiteral(">Example article</a>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">https://example.net/b</a>")))
        << "an untitled source shows its address";
    // Addresses that are no web pages are shown, never linked.
    EXPECT_TRUE(html.contains(QStringLiteral("mailto:someone@example.org")));
    // The address must remain readable as text; the two checks after this one make sure that it is
    // not a link.
    EXPECT_TRUE(html.contains(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(html.contains(QStringLiteral("href=\"mailto")));
    EXPECT_FALSE(html.contains(QStringLiteral("href=\"javascript")));
    EXPECT_TRUE(html.contains(QStringLiteral("The results page named no sources.")));
    // The figures, each in its row.
    for (const char *row :
         {"<th>Lines</th><td>1</td>", "<th>Words</th><td>6</td>", "<th>Sentences checked</th><td>4</td>",
          "<th>Sentences found on the web</th><td>2</td>", "<th>Plagiarized</th><td>50%</td>"}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(html.contains(S(row)));
    }
}

TEST(HtmlReport, WordsInTheLanguageOfTheSite)
{
    // The same data is rendered twice with just the site index changed, so the difference in
    // wording comes from that index alone: 0 gives Polish, 5 gives French.
    ReportData data = Report(S("Tekst."), {});
    data.siteIndex = 0;
    const QString polish = HtmlReport(data);
    EXPECT_TRUE(polish.contains(QStringLiteral("<html lang=\"pl\">")));
    EXPECT_TRUE(polish.contains(S("<h2>Sprawdzony tekst</h2>")));
    data.siteIndex = 5;
    EXPECT_TRUE(HtmlReport(data).contains(S("<h2>Texte vérifié</h2>")));
}

TEST(CountWords, RunsBetweenBlanksAndLineEnds)
{
    EXPECT_EQ(CountWords(QString()), 0);
    EXPECT_EQ(CountWords(S("  \r\n ")), 0);
    EXPECT_EQ(CountWords(S("one")), 1);
    // Ala, ma, kota, kot, ma and Alę make 6. The double space, the tab and the CR LF each count as
    // one gap, the comma stays with its word, and blanks at either end add nothing.
    EXPECT_EQ(CountWords(S(" Ala  ma\tkota,\r\nkot ma Alę. ")), 6);
}

TEST(IsWebAddress, OnlyHttpAndHttpsWithAHost)
{
    EXPECT_TRUE(IsWebAddress(QUrl(S("http://example.org/"))));
    // QUrl turns the scheme into lower case when it parses, so an address written in capitals is
    // accepted too.
    EXPECT_TRUE(IsWebAddress(QUrl(S("HTTPS://example.org/a?b"))));
    // The last two are the near misses: one has the right scheme but an empty host, the other has
    // neither scheme nor host. The empty string gives an empty QUrl, which must be refused as
    // well.
    for (const char *address : {"", "javascript:alert(1)", "file:///etc/passwd", "mailto:a@example.org",
                                "ftp://example.org/", "data:text/html,x", "http:///path", "/relative"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(IsWebAddress(QUrl(S(address))));
    }
}

TEST(SaveHtmlReport, WritesUtf8AndReportsFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.html"));
    const QString html = S("<p>Zażółć</p>");
    QString reason;
    ASSERT_TRUE(SaveHtmlReport(path, html, &reason)) << qPrintable(reason);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so this compares the exact bytes: no byte order mark
    // and no changed line ends.
    EXPECT_EQ(file.readAll(), html.toUtf8());

    // The subfolder does not exist, and saving must fail there rather than create it.
    EXPECT_FALSE(SaveHtmlReport(dir.filePath(QStringLiteral("missing/report.html")), html, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

// Each finding shows its evidence (the result that shows it, its text with the sentence's
// words in bold); possible matches have their own section and their own marks, and are not
// among the sentences found.
TEST(HtmlReport, EvidenceOfFindingsAndPossibleMatchesApart)
{
    // Both sentences end with a blank, which the expected marks below include.
    const QString found = S("Plagiarism checkers compare every sentence with pages on the web ");
    const QString possible = S("Another sentence of the text that no result shows at all ");
    // The finding's parts are, in order, the sentence, its search address, its sources and its
    // evidence; the evidence is a title, an address and the result's text.
    ReportData data = Report(found + S("and more. ") + possible + S("too."),
                             {{found,
                               S("http://www.google.com/search?q=a"),
                               {{S("Source"), S("https://example.org/s")}},
                               {S("Checkers <compared>"), S("https://example.org/s"),
                                S("… Plagiarism checkers compare every sentence with pages on the web …")}}});
    // Possible matches have the same shape as findings but travel in a list of their own, and that
    // keeps them out of the count of sentences found.
    data.possible = {
        {possible, S("http://www.google.com/search?q=b"), {{S("First"), S("https://example.net/f")}}}};
    const QString html = HtmlReport(data);

    EXPECT_TRUE(html.contains(S("Evidence: <a href=\"https://example.org/s\" rel=\"noopener noreferrer\">"
                                "Checkers &lt;compared&gt;</a>")))
        << qPrintable(html);
    // Each word gets its own bold element, so the blanks between them stay plain.
    EXPECT_TRUE(html.contains(S("<blockquote>… <b>Plagiarism</b> <b>checkers</b> <b>compare</b>")))
        << qPrintable(html);
    EXPECT_TRUE(html.contains(S("<h2>Possible matches (not counted)</h2>")));
    EXPECT_TRUE(html.contains(S("<a href=\"https://example.net/f\"")));
    const QString text = TextPart(html);
    // The plain mark belongs to findings; a possible match carries a class, so the two expected
    // strings cannot stand for each other.
    EXPECT_TRUE(text.contains(S("<mark>") + HtmlEscaped(found))) << qPrintable(text);
    EXPECT_TRUE(text.contains(S("<mark class=\"possible\">") + HtmlEscaped(possible))) << qPrintable(text);
    // The figures count the findings only; the possible matches are a figure of their own.
    EXPECT_TRUE(html.contains(S("<tr><th>Sentences found on the web</th><td>1</td></tr>")))
        << qPrintable(html);
    EXPECT_TRUE(html.contains(S("<tr><th>Possible matches (not counted)</th><td>1</td></tr>")))
        << qPrintable(html);
}

// The figures say what the check cost: the searches it saved and how long it ran, hours
// past a day included.
TEST(HtmlReport, FiguresIncludeSearchesSavedAndDuration)
{
    // Worked example: 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 1:02:05. Minutes
    // and seconds are padded to two digits, hours are not, and 30 hours stay 30 instead of turning
    // into a day and 6 hours.
    const struct
    {
        int site;
        int saved;
        qint64 seconds;
        const char *savedRow, *durationRow;
    } cases[] = {
        {1, 0, 0, "<tr><th>Searches saved</th><td>0</td></tr>",
         "<tr><th>Duration of the check</th><td>0:00:00</td></tr>"},
        {0, 41, 3725, "<tr><th>Zaoszczędzone wyszukiwania</th><td>41</td></tr>",
         "<tr><th>Czas sprawdzania</th><td>1:02:05</td></tr>"},
        {2, 3, 30 * 3600 + 59, "<tr><th>Eingesparte Suchen</th><td>3</td></tr>",
         "<tr><th>Dauer der Prüfung</th><td>30:00:59</td></tr>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.site);
        ReportData data = Report(S("A text."), {});
        data.siteIndex = c.site;
        data.searchesSaved = c.saved;
        data.seconds = c.seconds;
        const QString html = HtmlReport(data);
        EXPECT_TRUE(html.contains(S(c.savedRow))) << qPrintable(html);
        EXPECT_TRUE(html.contains(S(c.durationRow))) << qPrintable(html);
    }
}

// Each finding names the engine whose page found it, beside its search.
TEST(HtmlReport, NamesTheEngineOfEachFinding)
{
    ReportData data;
    data.text = QStringLiteral("One sentence found on Google.\r\nAnother found on Bing.");
    data.findings = {{QStringLiteral("One sentence found on Google."),
                      QStringLiteral("http://www.google.com/search?q=a"),
                      {},
                      {},
                      false,
                      Engine::Google},
                     {QStringLiteral("Another found on Bing."),
                      QStringLiteral("http://www.bing.com/search?q=b"),
                      {},
                      {},
                      false,
                      Engine::Bing}};
    const QString html = HtmlReport(data);
    const qsizetype google = html.indexOf(QStringLiteral("<span class=\"engine\">(Google)</span>"));
    const qsizetype bing = html.indexOf(QStringLiteral("<span class=\"engine\">(Bing)</span>"));
    // A missing name gives -1, which would slip through the order check against the second search
    // below, so the test stops here first.
    ASSERT_GE(google, 0);
    ASSERT_GE(bing, 0);
    // Each beside its own search.
    EXPECT_LT(html.indexOf(QStringLiteral("q=a")), google);
    // Together the comparisons fix the order on the page: first search, Google, second search,
    // Bing. Swapped engine names would break it.
    EXPECT_LT(google, html.indexOf(QStringLiteral("q=b")));
    EXPECT_LT(html.indexOf(QStringLiteral("q=b")), bing);
}

} // namespace

namespace {

// What the check left out is listed apart, each with its kind, escaped, and counted apart.
TEST(HtmlReport, LeftOutListedApartWithItsKind)
{
    ReportData data = Report(S("A text."), {});
    // The first entry has angle brackets to show that left-out text is escaped too; the second has
    // none and appears unchanged after its kind.
    data.leftOut = {{S("„Cytat <z> książki”"), LeftOutReason::Quotation},
                    {S("Kowalski J., Tytuł, Warszawa 2010"), LeftOutReason::Bibliography}};
    const QString html = HtmlReport(data);
    EXPECT_TRUE(html.contains(S("<tr><th>Sentences left out</th><td>2</td></tr>"))) << qPrintable(html);
    EXPECT_TRUE(html.contains(S("<h2>Left out of the check (not searched, not counted)</h2>")));
    EXPECT_TRUE(html.contains(S("<li><span class=\"kind\">Quotation</span> „Cytat &lt;z&gt; książki”</li>")))
        << qPrintable(html);
    EXPECT_TRUE(html.contains(
        S("<li><span class=\"kind\">Bibliography</span> Kowalski J., Tytuł, Warszawa 2010</li>")));
    // Nothing left out: no section, no figure.
    data.leftOut.clear();
    EXPECT_FALSE(HtmlReport(data).contains(S("left out")));
}

} // namespace
