// The findings table's sources: the row's tooltip, its context menu and the report it saves.
#include "app/findings_menu.h"
#include "app/widgets.h"
#include "search/address.h"
#include "search/check_run.h"
#include "i18n/run_messages.h"
#include "support/fakes.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so that the "…" and "ö" in the expected texts compare correctly
// with what the window shows.
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A results page of the international site whose titles lead to two web pages, behind
// the site's own links and its redirect; the first shows the phrase.
PageSnapshot PageWithResults(const QString &phrase)
{
    PageSnapshot page = FakeBrowser::Page(S("About 2 results"));
    page.url = QUrl(S("http://www.google.com/search?hl=en&q=x"));
    page.links = {
        {S("https://www.google.com/search?q=related"), true, S("Related searches")},
        {S("https://www.google.com/url?q=https://example.org/a&sa=U"), true, S("Example <article>"),
         S("Example <article> … ") + phrase + S(" …")},
        {S("https://example.net/b"), true, S("Another page"), S("Another page")},
        {S("https://policies.google.com/privacy"), false, {}}};
    return page;
}

// A run on the international site over three sentences: the first found with two sources,
// the second found on the stand-in browser's results page, the third not found.
class FindingsMenu : public ::testing::Test
{
protected:
    // Leaves a run with two rows in the table. The first sentence is stepped by hand because its
    // page needs links built around its own phrase; the other two go through CheckHead with
    // ready-made pages.
    void SetUp() override
    {
        w.ComboBox1->setCurrentIndex(1);
        w.ApplyLanguage(1);
        w.RichEdit1->setPlainText(Sentences(3));
        w.BitBtn4Click();
        // Taken before the first tick, while all three sentences are still queued. The tests use
        // this copy later, when the run has worked through its queue.
        phrases = w.Run().Queue().Lines();
        // A fatal failure here keeps the test body from running, so phrases[0] to phrases[2] can
        // be indexed freely in the tests.
        ASSERT_EQ(phrases.size(), 3);
        // The order matters: the first tick sends the search, the browser then delivers the page
        // for that last request, and the second tick analyses what arrived.
        w.Timer3Timer();
        t.browser->CompletePage(t.browser->LastId(), PageWithResults(phrases[0]));
        w.Timer1Timer();
        CheckHead(t, kResultsPage);
        CheckHead(t, kNoResultsPage);
        ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    }

    // Gives nullptr for an index past the last row, so tests that dereference the result rely on
    // the two rows asserted in SetUp.
    QTreeWidgetItem *Row(int i) { return w.ListView1->topLevelItem(i); }
    // The menu is updated explicitly, so the entries also follow data a test has just changed on a
    // row that was already current. Passing nullptr leaves no row current.
    void Select(QTreeWidgetItem *row)
    {
        w.ListView1->setCurrentItem(row);
        w.UpdateFindingsMenu();
    }

    TestWindow t;
    // Bound to the window that t owns, so it has to be declared after t: members are initialised
    // in the order of their declaration.
    TKorvex1 &w = *t.window;
    // The sentences in queue order: 0 and 1 are found and match rows 0 and 1, while 2 is not found
    // and has no row.
    QStringList phrases;
};

TEST_F(FindingsMenu, FoundSentenceKeepsItsSourcesAndShowsItsEvidence)
{
    const QList<Finding> &findings = w.Run().Findings();
    ASSERT_EQ(findings.size(), 2);
    ASSERT_EQ(findings[0].sources.size(), 2);
    EXPECT_EQ(findings[0].sources[0].title, S("Example <article>"));
    EXPECT_EQ(findings[0].sources[0].address, S("https://example.org/a"));
    EXPECT_EQ(findings[0].sources[1].address, S("https://example.net/b"));
    // The evidence is the source whose text holds the phrase; the text of example.net/b does not
    // mention it.
    EXPECT_EQ(findings[0].evidence.address, S("https://example.org/a"));

    const QString tip = Row(0)->toolTip(0);
    EXPECT_TRUE(tip.contains(S("<b>Example &lt;article&gt;</b>"))) << qPrintable(tip);
    EXPECT_TRUE(tip.contains(S("https://example.org/a"))) << qPrintable(tip);
    EXPECT_FALSE(tip.contains(S("<article>"))) << "the page's words are text, not markup";
    EXPECT_EQ(Row(0)->toolTip(1), tip);
    EXPECT_TRUE(Row(1)->toolTip(0).contains(S("https://example.org/source")));
}

TEST_F(FindingsMenu, EntriesActOnTheSelectedRow)
{
    QClipboard *clipboard = QGuiApplication::clipboard();

    Select(Row(0));
    EXPECT_TRUE(w.OpenSource1->isEnabled());
    EXPECT_TRUE(w.OpenSearch1->isEnabled());
    EXPECT_TRUE(w.CopyAddress1->isEnabled());
    w.OpenSource1->trigger();
    w.OpenSearch1->trigger();
    ASSERT_EQ(t.desktop->openedUrls.size(), 2);
    // The redirect's target is opened, not the google.com/url address that stood on the results
    // page.
    EXPECT_EQ(t.desktop->openedUrls[0], QUrl(S("https://example.org/a")));
    // The search address is built again from the phrase, with site 1 and its Polish letters
    // encoded, and must equal what the row opens.
    EXPECT_EQ(t.desktop->openedUrls[1], QUrl(SearchAddress(1, EncodePolishLetters(phrases[0]))));
    w.CopyAddress1->trigger();
    EXPECT_EQ(clipboard->text(), S("https://example.org/a"));

    // A row without a source (a finding kept before findings had any): nothing to open but
    // its search; the copy takes the search.
    Row(1)->setData(0, kSourceAddressRole, QVariant());
    Select(Row(1));
    EXPECT_FALSE(w.OpenSource1->isEnabled());
    EXPECT_TRUE(w.OpenSearch1->isEnabled());
    // Calls the handler directly, past the disabled entry: it must itself open nothing for a row
    // without a source, so the count stays at 2.
    w.OpenSource1Click();
    EXPECT_EQ(t.desktop->openedUrls.size(), 2);
    w.CopyAddress1->trigger();
    EXPECT_EQ(clipboard->text(), Row(1)->text(1));
    w.OpenSearch1->trigger();
    ASSERT_EQ(t.desktop->openedUrls.size(), 3);
    EXPECT_EQ(t.desktop->openedUrls[2], QUrl(Row(1)->text(1)));

    // No row: only the report.
    Select(nullptr);
    EXPECT_FALSE(w.OpenSource1->isEnabled());
    EXPECT_FALSE(w.OpenSearch1->isEnabled());
    EXPECT_FALSE(w.CopyAddress1->isEnabled());
    EXPECT_TRUE(w.SaveReport1->isEnabled());
    EXPECT_TRUE(t.messages->errors.isEmpty());

    // Clearing the run must both empty the table and disable the report entry by itself; the test
    // does not call UpdateFindingsMenu again.
    w.Run().Clear();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(w.SaveReport1->isEnabled());
}

TEST_F(FindingsMenu, OnlyWebAddressesAreOpened)
{
    Row(0)->setData(0, kSourceAddressRole, S("javascript:alert(1)"));
    Row(0)->setData(0, kSearchAddressRole, S("file:///etc/passwd"));
    Select(Row(0));
    EXPECT_FALSE(w.OpenSource1->isEnabled());
    EXPECT_FALSE(w.OpenSearch1->isEnabled());
    // The handlers are called directly as well, so the check of the address cannot rest on the
    // disabled entries alone.
    w.OpenSource1Click();
    w.OpenSearch1Click();
    EXPECT_TRUE(t.desktop->openedUrls.isEmpty());
}

// The menu opens on the row under the pointer, and off the rows on none.
TEST_F(FindingsMenu, RightClickSelectsTheRowUnderThePointer)
{
    w.show();
    const auto popupAt = [&](const QPoint &pos) {
        // The close is queued before the menu opens, so a menu that runs its own event loop is
        // shut from within it and the call returns.
        QTimer::singleShot(0, w.PopupMenu2, [&] { w.PopupMenu2->close(); });
        w.ListView1ContextPopup(pos);
    };
    Row(1)->setData(0, kSourceAddressRole, QVariant()); // a row without a source
    // Starts on the other row, so the right click has to move the selection and refresh the
    // entries, which were enabled for row 0.
    Select(Row(0));
    popupAt(w.ListView1->visualItemRect(Row(1)).center());
    EXPECT_EQ(w.ListView1->currentItem(), Row(1));
    EXPECT_FALSE(w.OpenSource1->isEnabled());

    popupAt(w.ListView1->visualItemRect(Row(0)).center());
    EXPECT_EQ(w.ListView1->currentItem(), Row(0));
    EXPECT_TRUE(w.OpenSource1->isEnabled());

    // A point just above the viewport's bottom edge, well below the two rows, where there is no
    // item.
    popupAt(QPoint(5, w.ListView1->viewport()->height() - 2));
    EXPECT_EQ(w.ListView1->currentItem(), nullptr);
    EXPECT_FALSE(w.CopyAddress1->isEnabled());
}

TEST_F(FindingsMenu, SaveReportWritesThePageWhereTheUserChose)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("checked.html"));

    t.saveChooser->next.clear(); // cancelled: nothing written, nothing said
    w.SaveReport1->trigger();
    // The name is offered even though the user then cancels, so the fake records it either way.
    EXPECT_EQ(t.saveChooser->offered, QStringList{QStringLiteral("report.html")});
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(t.messages->informed.isEmpty());

    t.saveChooser->next = path;
    w.SaveReport1->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<mark>") + phrases[0] + QStringLiteral("</mark>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<mark>") + phrases[1] + QStringLiteral("</mark>")));
    // The closing tag is left out on purpose: a mark that merely begins with the unfound sentence
    // fails the test too.
    EXPECT_FALSE(html.contains(QStringLiteral("<mark>") + phrases[2]));
    EXPECT_TRUE(html.contains(
        S("<a href=\"https://example.org/a\" rel=\"noopener noreferrer\">Example &lt;article&gt;</a>")));
    EXPECT_TRUE(html.contains(S("href=\"https://example.net/b\"")));
    EXPECT_FALSE(html.contains(S("related"))) << "the site's own titles are no sources";
    // The figures as the window shows them: three lines, three sentences checked, two found.
    EXPECT_EQ(w.Gauge1->Text(), QStringLiteral("66%"));
    // Each fragment must appear letter for letter, markup included. Two found of three checked is
    // 66.67 percent, which is cut to 66% and not rounded up to 67%, the same as on the gauge.
    for (const char *row :
         {"<th>Lines</th><td>3</td>", "<th>Words</th><td>42</td>", "<th>Sentences checked</th><td>3</td>",
          "<th>Sentences found on the web</th><td>2</td>", "<th>Plagiarized</th><td>66%</td>",
          "<th>Possible matches (not counted)</th><td>0</td>", "<th>Searches saved</th><td>0</td>"}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(html.contains(S(row)));
    }
    // The check has ended, so its clock stands.
    EXPECT_TRUE(
        html.contains(S("<th>Duration of the check</th><td>") + i18n::Duration(w.Run().ElapsedMs() / 1000)));
    EXPECT_TRUE(t.messages->errors.isEmpty());
    // Confirmed as the results file's save is, naming the file.
    EXPECT_EQ(t.messages->informed, QStringList{S("Saved the report: ") + QDir::toNativeSeparators(path)});

    // The folder does not exist, so the file cannot be created and the save has to report an error
    // that names the path.
    t.saveChooser->next = dir.filePath(QStringLiteral("no such folder/report.html"));
    w.SaveReport1->trigger();
    ASSERT_EQ(t.messages->errors.size(), 1);
    EXPECT_TRUE(t.messages->errors[0].startsWith(S("The report could not be saved to ")))
        << qPrintable(t.messages->errors[0]);
    EXPECT_TRUE(t.messages->errors[0].contains(QStringLiteral("no such folder")));
    // The one message is still that of the earlier successful save.
    EXPECT_EQ(t.messages->informed.size(), 1) << "a failed save confirms nothing";

    // The name offered is in the edition's language.
    const struct
    {
        int site;
        const char *name;
    } names[] = {{0, "raport.html"}, {1, "report.html"}, {2, "bericht.html"}, {3, "rapporto.html"},
                 {4, "report.html"}, {5, "rapport.html"}, {6, "informe.html"}};
    // With no path chosen each save below counts as cancelled: nothing is written, but the offered
    // name is still recorded.
    t.saveChooser->next.clear();
    for (const auto &n : names) {
        w.ComboBox1->setCurrentIndex(n.site);
        w.ComboBox1Change();
        w.SaveReport1->trigger();
        EXPECT_EQ(t.saveChooser->offered.last(), S(n.name)) << n.site;
    }
}

TEST(FindingsMenuStart, NothingToActOnBeforeAFinding)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.UpdateFindingsMenu();
    for (QAction *action : {w.OpenSource1, w.OpenSearch1, w.CopyAddress1, w.SaveReport1}) {
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_FALSE(action->isEnabled());
    }
    // Called directly, the handler has to give up before it asks for a file name, since the run
    // has no findings.
    w.SaveReport1Click();
    EXPECT_TRUE(t.saveChooser->offered.isEmpty()) << "no report of no findings";
}

TEST(FindingsMenuStart, EntriesFollowTheSiteLanguage)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    // The sites are taken in the order 1, 0, 2, so each later step is a real change of language
    // and cannot pass on texts left from the step before.
    w.ComboBox1->setCurrentIndex(1);
    w.ComboBox1Change();
    EXPECT_EQ(w.SaveReport1->text(), S("Save report…"));
    EXPECT_EQ(w.OpenSource1->text(), S("Open source page"));
    w.ComboBox1->setCurrentIndex(0);
    w.ComboBox1Change();
    EXPECT_EQ(w.SaveReport1->text(), S("Zapisz raport…"));
    EXPECT_EQ(w.CopyAddress1->text(), S("Kopiuj adres"));
    w.ComboBox1->setCurrentIndex(2);
    w.ComboBox1Change();
    EXPECT_EQ(w.OpenSearch1->text(), S("Suchergebnisse öffnen"));
}

} // namespace
