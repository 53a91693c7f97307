// How a check ends, and that nothing the user made is lost on the way: the last verdict
// stops it, new text starts plain, and the changed-text question keeps a check whole.
#include "app/widgets.h"
#include "i18n/check_texts.h"
#include "i18n/run_messages.h"
#include "reports/highlight.h"
#include "search/check_run.h"
#include "search/run_state.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The format of the character at position, as the box shows it.
QTextCharFormat FormatAt(QTextEdit *edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1); // a cursor gives the format of the character before it
    return cursor.charFormat();
}

// Nothing of a mark at any character of the word: no background, not bold, not white.
void ExpectPlain(QTextEdit *edit, const QString &word)
{
    const qsizetype at = edit->toPlainText().indexOf(word);
    ASSERT_GE(at, 0) << qPrintable(word);
    for (qsizetype i = at; i < at + word.size(); ++i) {
        const QTextCharFormat format = FormatAt(edit, int(i));
        EXPECT_EQ(format.background().style(), Qt::NoBrush) << "at " << i;
        EXPECT_NE(format.fontWeight(), QFont::Bold) << "at " << i;
        EXPECT_FALSE(format.boolProperty(kCheckMarkProperty)) << "at " << i;
    }
}

bool IsMarkedAt(QTextEdit *edit, int position)
{
    return FormatAt(edit, position).background().color() == ColourFromBgr(FindingStyle().background);
}

// A check of three sentences on the English site that ends on a found sentence, which the
// box leaves selected, as the real check leaves it.
void CheckEndingOnAFinding(TestWindow &t)
{
    TKorvex1 &w = *t.window;
    w.ComboBox1->setCurrentIndex(1);
    w.RichEdit1->setPlainText(Sentences(3));
    w.BitBtn4Click();
    CheckHead(t, kResultsPage);
    CheckHead(t, kNoResultsPage);
    CheckHead(t, kResultsPage);
    ASSERT_TRUE(w.RichEdit1->textCursor().hasSelection());
    ASSERT_TRUE(w.Run().IsFinished());
}

// Text pasted or typed after a check, in the ways a user puts it in, starts plain.
TEST(NewText, NeverInheritsTheMarksOfAFinishedCheck)
{
    const QString pasted = QStringLiteral("Pasted words");
    const struct
    {
        const char *name;
        bool clearFirst;
        std::function<void(TKorvex1 &)> put;
    } cases[] = {
        {"Clear, then the menu's Paste", true, [](TKorvex1 &w) { w.Wklej1Click(); }},
        {"Clear, then Ctrl+V", true,
         [](TKorvex1 &w) { QTest::keyClick(w.RichEdit1, Qt::Key_V, Qt::ControlModifier); }},
        {"Clear, then typed", true, [&](TKorvex1 &w) { QTest::keyClicks(w.RichEdit1, pasted); }},
        {"pasted over the found sentence left selected", false, [](TKorvex1 &w) { w.Wklej1Click(); }},
        {"typed right after a found sentence", false,
         [&](TKorvex1 &w) {
             QTextCursor at = w.RichEdit1->textCursor();
             at.setPosition(at.selectionEnd());
             w.RichEdit1->setTextCursor(at);
             QTest::keyClicks(w.RichEdit1, pasted);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow t;
        TKorvex1 &w = *t.window;
        w.show();
        CheckEndingOnAFinding(t);
        QGuiApplication::clipboard()->setText(pasted);
        if (c.clearFirst)
            w.Button8Click();
        w.RichEdit1->setFocus();
        c.put(w);
        ExpectPlain(w.RichEdit1, pasted);
        if (!c.clearFirst) { // the first sentence's mark is the check's and stays
            EXPECT_TRUE(IsMarkedAt(w.RichEdit1, 0));
        }
    }
}

// After Clear, a pasted text is checked afresh: only its found sentences are marked.
TEST(NewText, ACheckOfPastedTextMarksOnlyWhatItFinds)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    CheckEndingOnAFinding(t);
    w.Button8Click();
    QGuiApplication::clipboard()->setText(Sentences(4));
    w.Wklej1Click();
    w.BitBtn4Click();
    CheckHead(t, kNoResultsPage);
    CheckHead(t, kResultsPage);
    CheckHead(t, kNoResultsPage);
    CheckHead(t, kNoResultsPage);
    EXPECT_EQ(w.labelplagiatow->text(), QStringLiteral("1"));
    for (int line = 0; line < 4; ++line) {
        const int start = w.RichEdit1->document()->findBlockByNumber(line).position();
        EXPECT_EQ(IsMarkedAt(w.RichEdit1, start + 3), line == 1) << "line " << line;
    }
}

void ExpectStopped(TKorvex1 &w)
{
    EXPECT_FALSE(w.Timer3->isActive());
    EXPECT_FALSE(w.Timerodliczanie->isActive());
    EXPECT_FALSE(w.Run().IsRunning());
    // Start is what the user sees at their place (Stop hidden, or covered as at start-up).
    EXPECT_TRUE(w.BitBtn4->isVisibleTo(&w));
    EXPECT_EQ(w.childAt(w.BitBtn4->mapTo(&w, QPoint(50, 12))), w.BitBtn4);
}

TEST(CheckEnd, TheLastVerdictEndsTheCheckAndSaysSo)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    CheckEndingOnAFinding(t);

    ExpectStopped(w);
    EXPECT_TRUE(w.BitBtn4->isEnabled());
    EXPECT_TRUE(w.runClock->isVisible());
    const qint64 elapsed = w.Run().ElapsedMs();
    EXPECT_EQ(w.runClock->text(), i18n::CheckFinished(1, 2, 3, 66, elapsed / 1000));
    EXPECT_TRUE(t.messages->informed.isEmpty()) << "no box to click away";
    EXPECT_TRUE(w.Button9->isEnabled()) << "the finished check can be certified at once";
    testing_wait::Pause(30);
    EXPECT_EQ(w.Run().ElapsedMs(), elapsed) << "the clock stands";
    EXPECT_FALSE(QFile::exists(w.Journal().Path()));

    // Start again on the same text searches nothing and keeps the end as it was.
    const int searches = t.browser->SearchCount();
    w.BitBtn4Click();
    ExpectStopped(w);
    EXPECT_EQ(w.runClock->text(), i18n::CheckFinished(1, 2, 3, 66, elapsed / 1000));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);

    // Another text: one click checks it.
    w.ComboBox1->setCurrentIndex(2);
    w.RichEdit1->setPlainText(Sentences(2));
    w.BitBtn4Click();
    EXPECT_TRUE(w.Timer3->isActive());
    EXPECT_TRUE(w.BitBtn1->isVisibleTo(&w));
    EXPECT_FALSE(w.Button9->isEnabled()) << "the certificate would describe a check not yet made";
    CheckHead(t, kNoResultsPage);
    CheckHead(t, kNoResultsPage);
    EXPECT_EQ(t.browser->SearchCount(), searches + 2);
    ExpectStopped(w);
    EXPECT_EQ(w.runClock->text(), i18n::CheckFinished(2, 0, 2, 0, w.Run().ElapsedMs() / 1000));
}

// Whatever takes the text away during a check stops it as Stop does.
TEST(CheckEnd, ClearOrAnEmptiedBoxStopsARunningCheck)
{
    const struct
    {
        const char *name;
        std::function<void(TKorvex1 &)> takeTextAway;
    } cases[] = {
        {"Clear", [](TKorvex1 &w) { w.Button8Click(); }},
        {"emptied by hand",
         [](TKorvex1 &w) {
             w.RichEdit1->selectAll();
             QTest::keyClick(w.RichEdit1, Qt::Key_Delete);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow t;
        TKorvex1 &w = *t.window;
        w.show();
        w.RichEdit1->setPlainText(Sentences(3));
        w.BitBtn4Click();
        CheckHead(t, kResultsPage);
        ASSERT_TRUE(w.Timer3->isActive());

        c.takeTextAway(w);

        ExpectStopped(w);
        EXPECT_FALSE(w.runClock->isVisible());
        EXPECT_FALSE(w.BitBtn3->isEnabled()) << "no findings left to save";
        w.TimercertyfikatTimer();
        EXPECT_FALSE(w.Button9->isEnabled());
    }
}

TEST(CheckEnd, StartWithNothingToSearchDoesNothingAndSaysSo)
{
    for (const QString &text :
         {QStringLiteral("   "), QStringLiteral("  \n \t \n  "), QStringLiteral("Ab. Cd.")}) {
        SCOPED_TRACE(text.toStdString());
        TestWindow t;
        TKorvex1 &w = *t.window;
        w.show();
        w.ComboBox1->setCurrentIndex(3);
        w.RichEdit1->setPlainText(text);
        ASSERT_TRUE(w.BitBtn4->isEnabled());

        w.BitBtn4Click();

        ExpectStopped(w);
        EXPECT_EQ(w.runClock->text(), i18n::NothingToSearch(3));
        EXPECT_TRUE(w.runClock->isVisible());
        w.ComboBox1->setCurrentIndex(5);
        w.ComboBox1Change();
        EXPECT_EQ(w.runClock->text(), i18n::NothingToSearch(5)) << "said again in the new language";
        w.TimercertyfikatTimer();
        EXPECT_FALSE(w.Button9->isEnabled());
        EXPECT_FALSE(w.BitBtn3->isEnabled());
        EXPECT_TRUE(t.messages->informed.isEmpty());
        EXPECT_EQ(t.browser->SearchCount(), 0);
    }
}

// After a finished check, Start on a text with nothing to search leaves that check as it
// is: its findings, its certificate and its results to save.
TEST(CheckEnd, NothingToSearchKeepsTheFinishedCheck)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    CheckEndingOnAFinding(t);
    w.RichEdit1->setPlainText(QStringLiteral("   "));
    w.BitBtn4Click();
    ExpectStopped(w);
    EXPECT_EQ(w.runClock->text(), i18n::NothingToSearch(1));
    EXPECT_TRUE(t.messages->asked.isEmpty());
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_TRUE(w.Run().IsFinished());
    EXPECT_TRUE(w.Button9->isEnabled());
    EXPECT_TRUE(w.BitBtn3->isEnabled());
}

// The earlier check's last verdict arrives while the user is asked whether to start again
// with the new text; "go on with the earlier check" keeps that check as it ended.
TEST(ChangedText, GoingOnKeepsTheEarlierCheckWholeWhateverArrivedMeanwhile)
{
    for (const int sentences : {2, 3}) {
        SCOPED_TRACE(sentences == 2 ? "its last verdict arrives" : "a verdict with one more to go arrives");
        TestWindow t;
        TKorvex1 &w = *t.window;
        w.show();
        const QString text = Sentences(sentences);
        w.RichEdit1->setPlainText(text);
        w.BitBtn4Click();
        CheckHead(t, kResultsPage);
        w.Timer3Timer(); // the second sentence's search goes out
        w.BitBtn1Click();
        t.browser->Complete(kResultsPage); // its page has come; its analysis is still due

        QTextCursor end = w.RichEdit1->textCursor();
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" An edit."));
        const QString edited = w.RichEdit1->toPlainText();
        t.messages->duringAsk = [&] { w.Timer1Timer(); };
        t.messages->answer = false; // go on with the earlier check

        w.BitBtn4Click();

        ASSERT_EQ(t.messages->asked.size(), 1);
        EXPECT_EQ(w.Run().Findings().size(), 2);
        EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
        EXPECT_EQ(w.labelplagiatow->text(), QStringLiteral("2"));
        EXPECT_EQ(w.Run().Checked().Count(), 2);
        EXPECT_EQ(w.Run().CheckedText(), QString(text).replace(u'\n', QStringLiteral("\r\n")));
        EXPECT_EQ(w.RichEdit1->toPlainText(), edited) << "the user's edit stays too";
        if (sentences == 2) {
            EXPECT_TRUE(w.Run().IsFinished());
            ExpectStopped(w);
            EXPECT_EQ(w.runClock->text(), i18n::CheckFinished(1, 2, 2, 100, w.Run().ElapsedMs() / 1000));
            EXPECT_TRUE(w.Button9->isEnabled());
        } else {
            // Goes on at the third sentence, and the kept file still holds the check.
            EXPECT_TRUE(w.Timer3->isActive());
            EXPECT_EQ(w.Run().Queue().Count(), 1);
            const std::optional<RunState> kept = w.Journal().Load();
            ASSERT_TRUE(kept.has_value());
            EXPECT_EQ(kept->findings.size(), 2);
            w.BitBtn1Click();
        }
    }
}

// Answering "start again" checks the new text instead, also after such a verdict.
TEST(ChangedText, StartingAgainChecksTheNewText)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.RichEdit1->setPlainText(Sentences(2));
    w.BitBtn4Click();
    CheckHead(t, kResultsPage);
    w.Timer3Timer();
    w.BitBtn1Click();
    t.browser->Complete(kResultsPage);
    w.RichEdit1->setPlainText(Sentences(3));
    t.messages->duringAsk = [&] { w.Timer1Timer(); };
    t.messages->answer = true;
    w.BitBtn4Click();
    EXPECT_TRUE(w.Timer3->isActive());
    EXPECT_EQ(w.Run().Queue().Count(), 3);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(w.Button9->isEnabled());
    w.BitBtn1Click();
}

TEST(OpenDialog, OffersWhatKorvexReadsInTheSitesLanguage)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    for (int site : {0, 2, 5}) {
        w.ComboBox1->setCurrentIndex(site);
        w.BitBtn2Click();
        EXPECT_EQ(t.chooser->filters.last(), i18n::OpenFileFilters(site));
    }
    const QStringList german = t.chooser->filters.at(1).split(QStringLiteral(";;"));
    EXPECT_EQ(german.last(), QStringLiteral("Alle Dateien (*)"));
    for (const char *pattern : {"*.rtf", "*.txt", "*.doc ", "*.docx", "*.odt"})
        EXPECT_TRUE(german.first().contains(QLatin1String(pattern))) << pattern;
}

} // namespace
