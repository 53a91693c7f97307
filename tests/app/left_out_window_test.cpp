// What a check leaves out, as the user sees it: the two switches in the Options menu, the
// grey text with its reason, the strip's count, and what Start then searches.
#include "app/korvex_window.h"
#include "app/rich_edit.h"
#include "app/widgets.h"
#include "i18n/left_out_texts.h"
#include "i18n/texts.h"
#include "reports/highlight.h"
#include "search/address.h"
#include "search/check_run.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kOwn =
    QStringLiteral("The survey covered several hundred households in three districts of the region.");
const QString kQuoted =
    U("“Every theory is only an approximation of the reality that it tries to describe anew.”");
const QString kMiddle =
    U("As Smith notes, “theory is an approximation”, and his remarks still hold for the studies "
      "carried out in our own time.");
const QString kText = QStringList{kOwn, kQuoted, kMiddle}.join(QLatin1Char('\n'));

// The text under the grey marks, and their tooltips.
QStringList GreyStretches(const QTextEdit *edit)
{
    QStringList out;
    for (const QTextEdit::ExtraSelection &selection : edit->extraSelections()) {
        EXPECT_EQ(selection.format.foreground().color(), LeftOutColour());
        out.append(selection.cursor.selectedText());
    }
    return out;
}

QString PreferencesIn(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("Korvex.conf"));
}

TEST(LeftOutWindow, SwitchesAreOnAtFirstAndKeptBetweenSessions)
{
    QTemporaryDir dir;
    {
        TestWindow t([&](KorvexServices &s) { s.preferencesPath = PreferencesIn(dir); });
        TKorvex1 &w = *t.window;
        EXPECT_TRUE(w.LeaveOutQuotations1->isChecked());
        EXPECT_TRUE(w.LeaveOutBibliography1->isChecked());
        EXPECT_EQ(w.LeaveOutChoice(), (LeaveOut{true, true}));
        // In the menu bar, in the language of the site.
        w.ComboBox1->setCurrentIndex(1);
        w.ComboBox1Change();
        EXPECT_EQ(w.Options1->title(), QStringLiteral("Options"));
        EXPECT_EQ(w.LeaveOutQuotations1->text(), QStringLiteral("Leave out quotations"));
        EXPECT_EQ(w.LeaveOutBibliography1->text(), QStringLiteral("Leave out the bibliography"));
        w.ComboBox1->setCurrentIndex(0);
        w.ComboBox1Change();
        EXPECT_EQ(w.Options1->title(), QStringLiteral("Opcje"));
        EXPECT_EQ(w.LeaveOutBibliography1->text(), U("Pomijaj bibliografię"));
        w.LeaveOutQuotations1->trigger();
        EXPECT_FALSE(w.LeaveOutQuotations1->isChecked());
    }
    TestWindow again([&](KorvexServices &s) { s.preferencesPath = PreferencesIn(dir); });
    EXPECT_EQ(again.window->LeaveOutChoice(), (LeaveOut{false, true}));
}

TEST(LeftOutWindow, LeftOutTextIsGreyWithItsReasonAndCounted)
{
    QTemporaryDir dir;
    TestWindow t([&](KorvexServices &s) { s.preferencesPath = PreferencesIn(dir); });
    TKorvex1 &w = *t.window;
    w.ComboBox1->setCurrentIndex(1);
    w.ComboBox1Change();
    w.RichEdit1->setPlainText(kText);
    w.ShowLeftOut();
    const QString quotation = U("“theory is an approximation”");
    EXPECT_EQ(GreyStretches(w.RichEdit1), (QStringList{kQuoted, quotation}));
    auto *box = static_cast<TRichEdit *>(w.RichEdit1);
    const int inQuotation = int(w.RichEdit1->toPlainText().indexOf(quotation)) + 3;
    EXPECT_EQ(box->ToolTipAt(inQuotation), QStringLiteral("Left out of the check: a quotation"));
    EXPECT_TRUE(box->ToolTipAt(2).isEmpty());
    // The whole quotation is left out; the sentence with one in its middle is searched by
    // its own words, so it is not counted.
    EXPECT_EQ(w.LeftOutCount(), 1);
    EXPECT_FALSE(w.possibleCount->isHidden());
    EXPECT_EQ(w.possibleCount->property("fullText").toString(), QStringLiteral("Left out: 1"));
    // Marks drawn over the text are no change of it: nothing to undo, nothing to save.
    EXPECT_FALSE(w.RichEdit1->document()->isUndoAvailable());

    // Switched off, the quotations are the text's like any other.
    w.LeaveOutQuotations1->trigger();
    EXPECT_TRUE(GreyStretches(w.RichEdit1).isEmpty());
    EXPECT_EQ(w.LeftOutCount(), 0);
    EXPECT_TRUE(w.possibleCount->isHidden());
}

TEST(LeftOutWindow, StartSearchesOnlyWhatIsNotLeftOut)
{
    QTemporaryDir dir;
    TestWindow t([&](KorvexServices &s) { s.preferencesPath = PreferencesIn(dir); });
    TKorvex1 &w = *t.window;
    w.RichEdit1->setPlainText(kText);
    w.BitBtn4Click();
    ASSERT_EQ(w.Run().QueuedCount(), 2);
    // The gauge measures against the sentences checked, not the ones left out.
    EXPECT_EQ(w.Gauge1->MaxValue(), 2);
    CheckHead(t, kResultsPage);
    CheckHead(t, kResultsPage);
    ASSERT_TRUE(w.Run().IsFinished());
    ASSERT_EQ(t.browser->urls.size() - 1, 2); // after the home page
    for (const QString &url : t.browser->urls.mid(1)) {
        EXPECT_FALSE(url.contains(QStringLiteral("approximation"))) << qPrintable(url);
        EXPECT_FALSE(url.contains(QStringLiteral("Every theory"))) << qPrintable(url);
    }
    EXPECT_TRUE(t.browser->urls.last().contains(QStringLiteral("his remarks still hold")));
    EXPECT_EQ(w.Gauge1->Text(), QStringLiteral("100%"));
    EXPECT_EQ(w.Run().LeftOut().size(), 1);

    // The quotations switched back on after the end: the next Start searches the quotation
    // left out, and the two findings stay.
    w.LeaveOutQuotations1->trigger();
    w.BitBtn4Click();
    EXPECT_EQ(w.Run().Findings().size(), 2);
    ASSERT_EQ(w.Run().Queue().Count(), 1);
    EXPECT_TRUE(w.Run().Queue().Line(0).contains(QStringLiteral("Every theory")));
}

} // namespace

namespace {

// The grey follows the text as the user types or pastes, once the text has rested for the
// delay the window is given.
TEST(LeftOutWindow, GreyFollowsTheTextAsItChanges)
{
    QTemporaryDir dir;
    TestWindow t([&](KorvexServices &s) {
        s.preferencesPath = PreferencesIn(dir);
        s.leftOutDelayMs = 1;
    });
    TKorvex1 &w = *t.window;
    w.RichEdit1->setPlainText(kOwn);
    QTextCursor end(w.RichEdit1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" \"Quoted words\" after it."));
    const QStringList quoted{QStringLiteral("\"Quoted words\"")};
    EXPECT_TRUE(testing_wait::WaitUntil([&] { return GreyStretches(w.RichEdit1) == quoted; }, 5000));
    // A mark never closed quotes nothing.
    end.insertText(QStringLiteral(" And an unclosed \" mark."));
    EXPECT_TRUE(testing_wait::WaitUntil(
        [&] { return w.RichEdit1->toPlainText().endsWith(QStringLiteral("mark.")); }, 5000));
    EXPECT_TRUE(testing_wait::WaitUntil([&] { return !w.RichEdit1->extraSelections().isEmpty(); }, 5000));
    EXPECT_EQ(GreyStretches(w.RichEdit1), quoted);
    w.RichEdit1->clear();
    EXPECT_TRUE(testing_wait::WaitUntil([&] { return w.RichEdit1->extraSelections().isEmpty(); }, 5000));
}

} // namespace
