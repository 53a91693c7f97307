// A check that an earlier session left unfinished: offered at the next start, and taken up
// with the window as it was, going on at the sentence that had no verdict yet.
#include "app/widgets.h"
#include "i18n/check_texts.h"
#include "i18n/evidence_texts.h"
#include "i18n/run_messages.h"
#include "i18n/texts.h"
#include "reports/highlight.h"
#include "search/check_run.h"
#include "search/run_state.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

const QString kQuoted =
    QStringLiteral("Sentence \"two\" holds a quote and is long enough to become a search phrase.");

QString Text()
{
    QStringList lines = Sentences(4).split(u'\n');
    lines[2] = kQuoted;
    return lines.join(u'\n');
}

// The background of the text box's character at the start of the given line.
QColor BackgroundOfLine(QTextEdit *edit, int line)
{
    QTextCursor cursor(edit->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::NextCharacter);
    const QBrush brush = cursor.charFormat().background();
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

// The kept checks put aside beside the kept check's own file.
QStringList PutAside()
{
    return QFileInfo(DefaultRunStatePath())
        .dir()
        .entryList({QStringLiteral("unfinished-check.damaged-*")}, QDir::AllEntries | QDir::System);
}

// Offers the kept check as the program's start does and waits for the offer to end: whether
// the check was taken up, or nothing when the offer never ended.
std::optional<bool> Offer(TKorvex1 &w)
{
    QSignalSpy offered(&w, &TKorvex1::ResumeOffered);
    w.OfferResume();
    if (!testing_wait::WaitUntil([&] { return offered.count() > 0; }, 30000) || offered.count() != 1)
        return std::nullopt;
    return offered.first().first().toBool();
}

class ResumeTest : public ::testing::Test
{
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean()
    {
        QFile::remove(DefaultRunStatePath());
        for (const QString &name : PutAside())
            QFile::remove(QFileInfo(DefaultRunStatePath()).dir().filePath(name));
    }

    // A first session: French site, 30-second speed; the first sentence found, the second
    // not, the quoted one found (marked only), and the fourth's search out when it ends.
    void FirstSessionEndsMidway()
    {
        // Quotations searched, so that the quoted sentence is marked only.
        TestWindow first(
            [](KorvexServices &services) { services.preferencesPath = PreferencesWith(false, true); });
        TKorvex1 &w = *first.window;
        w.ComboBox1->setCurrentIndex(5);
        w.ComboBox1Change();
        w.RadioButton2->setChecked(true);
        w.RichEdit1->setPlainText(Text());
        w.BitBtn4Click();
        CheckHead(first, kResultsPage);
        CheckHead(first, kNoResultsPage);
        CheckHead(first, kResultsPage);
        w.Timer3Timer();
        ASSERT_EQ(w.Run().Checked().Count(), 3);
        ASSERT_TRUE(QFile::exists(DefaultRunStatePath()));
    } // the window goes without a word, as a killed program does
};

TEST_F(ResumeTest, TakenUpAsItWasAndGoesOnAtTheHead)
{
    FirstSessionEndsMidway();

    TestWindow second;
    TKorvex1 &w = *second.window;
    second.messages->answer = true;
    QSignalSpy offered(&w, &TKorvex1::ResumeOffered);
    w.OfferResume();
    // The kept check is read off the window's thread: the question comes once it is read.
    EXPECT_TRUE(second.messages->asked.isEmpty());
    ASSERT_TRUE(testing_wait::WaitUntil([&] { return offered.count() > 0; }, 30000));
    ASSERT_EQ(offered.count(), 1);
    EXPECT_TRUE(offered.first().first().toBool());
    EXPECT_TRUE(w.Journal().Load().has_value()); // still kept until the next verdict
    EXPECT_EQ(second.messages->asked,
              QStringList{i18n::ResumeCaption(0) + u'|' + i18n::ResumeQuestion(0, 3, 4, 1)});

    // The window as the first session left it, with the switches the check was cut with.
    EXPECT_EQ(w.SiteIndex(), 5);
    EXPECT_EQ(w.LeaveOutChoice(), (LeaveOut{false, true}));
    EXPECT_EQ(w.BitBtn4->text(), QStringLiteral("Commencer"));
    EXPECT_TRUE(w.RadioButton2->isChecked());
    EXPECT_EQ(w.RichEdit1->toPlainText(), Text());
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_TRUE(Text().startsWith(w.ListView1->topLevelItem(0)->text(0).trimmed()))
        << qPrintable(w.ListView1->topLevelItem(0)->text(0));
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(1), w.Run().Findings()[0].address);
    EXPECT_EQ(BackgroundOfLine(w.RichEdit1, 0), ColourFromBgr(FindingStyle().background));
    EXPECT_EQ(BackgroundOfLine(w.RichEdit1, 1), QColor());
    EXPECT_EQ(BackgroundOfLine(w.RichEdit1, 2), ColourFromBgr(QuotedHitStyle().background));
    EXPECT_EQ(w.labelplagiatow->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Gauge1->Progress(), 1);
    EXPECT_EQ(w.Gauge1->MaxValue(), 4);
    EXPECT_EQ(w.ProgressBar1->Position(), 3);
    EXPECT_TRUE(w.BitBtn4->isEnabled());
    EXPECT_TRUE(w.Button8->isEnabled()); // the text can be cleared
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    EXPECT_TRUE(w.SaveReport1->isEnabled());

    // Start goes on at the head without asking: the text is the one that was being checked.
    w.BitBtn4Click();
    EXPECT_EQ(second.messages->asked.size(), 1);
    EXPECT_EQ(w.runClock->text(), i18n::RunClock(5, 2, 0)); // one sentence at the short pace
    CheckHead(second, kResultsPage);
    EXPECT_EQ(second.browser->SearchCount(), 1);
    EXPECT_TRUE(w.Run().Queue().IsEmpty());
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.labelplagiatow->text(), QStringLiteral("2"));
    EXPECT_FALSE(QFile::exists(DefaultRunStatePath())); // finished: nothing left to take up
}

TEST_F(ResumeTest, DeclinedItIsDiscarded)
{
    FirstSessionEndsMidway();

    TestWindow second;
    TKorvex1 &w = *second.window;
    second.messages->answer = false;
    EXPECT_EQ(Offer(w), false);
    EXPECT_EQ(second.messages->asked.size(), 1);
    EXPECT_FALSE(QFile::exists(DefaultRunStatePath()));
    EXPECT_TRUE(w.RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(Offer(w), false);
    EXPECT_EQ(second.messages->asked.size(), 1);
}

// Only an explicit No discards the kept check: Escape, the box's close button, or the
// program ending under the question leave it to be offered at the next start.
TEST_F(ResumeTest, OnlyNoDiscardsIt)
{
    FirstSessionEndsMidway();
    for (int start = 0; start < 2; ++start) {
        TestWindow again;
        again.messages->yesNoAnswers = {IMessages::Answer::None};
        EXPECT_EQ(Offer(*again.window), false);
        EXPECT_TRUE(QFile::exists(DefaultRunStatePath())) << "start " << start;
        EXPECT_TRUE(again.window->RichEdit1->toPlainText().isEmpty());
    }
    TestWindow last;
    last.messages->yesNoAnswers = {IMessages::Answer::No};
    EXPECT_EQ(Offer(*last.window), false);
    EXPECT_FALSE(QFile::exists(DefaultRunStatePath()));
}

TEST_F(ResumeTest, NothingKeptNothingAsked)
{
    TestWindow t;
    t.messages->answer = true;
    EXPECT_EQ(Offer(*t.window), false);
    EXPECT_TRUE(t.messages->asked.isEmpty());
    EXPECT_TRUE(t.messages->informed.isEmpty());
}

// A kept check that cannot be read (damaged, or a FIFO that would hang a reader) is not
// offered and never lost: it is put aside beside the kept check's file, and the user is told
// once, in the edition's language, where it is.
TEST_F(ResumeTest, AnUnreadableOneIsPutAsideAndSaidOnce)
{
    const QString path = DefaultRunStatePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const QByteArray damaged = R"({"kind":"korvex-run","format":2,"elapsedMs":1e19})";
    for (const char *what : {"damaged", "fifo"}) {
        SCOPED_TRACE(what);
        if (what == std::string("fifo")) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        TestWindow t;
        TKorvex1 &w = *t.window;
        w.ComboBox1->setCurrentIndex(2);
        w.ComboBox1Change();
        t.messages->answer = true;
        EXPECT_EQ(Offer(w), false);
        EXPECT_TRUE(t.messages->asked.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path));
        const QStringList aside = PutAside();
        ASSERT_EQ(aside.size(), 1);
        const QString keptAs = QFileInfo(path).dir().filePath(aside.first());
        EXPECT_EQ(t.messages->informed, QStringList{i18n::KeptCheckUnreadable(2, keptAs)});
        if (what == std::string("damaged")) {
            QFile kept(keptAs);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), damaged);
        }
        EXPECT_TRUE(w.RichEdit1->toPlainText().isEmpty());

        TestWindow next; // the next start has nothing to say
        EXPECT_EQ(Offer(*next.window), false);
        EXPECT_TRUE(next.messages->informed.isEmpty());
        EXPECT_TRUE(next.messages->asked.isEmpty());
        Clean();
    }
}

} // namespace

namespace {

// The run's clock fits the strip beside the speed caption (shown after a challenge), in
// every language, with the longest times a check can show.
TEST(RunClockLabel, FitsTheStripInEveryLanguage)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.resize(784, 670);
    w.show();
    for (QWidget *speed : {static_cast<QWidget *>(w.RadioButton1), static_cast<QWidget *>(w.RadioButton2),
                           static_cast<QWidget *>(w.RadioButton3), static_cast<QWidget *>(w.Label31)})
        speed->setVisible(true);
    w.runClock->setVisible(true);
    for (int site = 0; site < 7; ++site) {
        SCOPED_TRACE(site);
        w.ComboBox1->setCurrentIndex(site);
        w.ComboBox1Change();
        // The clock, and the lines that stand in its place when a check ends or Start finds
        // nothing to search.
        const qint64 longest = 99 * 3600 + 59 * 60 + 59;
        for (const QString &line :
             {i18n::RunClock(site, longest, longest), i18n::CheckFinished(site, 9999, 9999, 100, longest),
              i18n::NothingToSearch(site)}) {
            w.SetStripText(w.runClock, line);
            const QRect clock = w.runClock->geometry();
            EXPECT_FALSE(clock.intersects(w.Label31->geometry())) << qPrintable(line);
            EXPECT_LE(clock.right(), w.Panel2->width()) << qPrintable(line);
            EXPECT_EQ(w.runClock->text(), line) << "in full";
        }
        // The word of a pace slowed by a stop, beside the time left of the longest check, leaves
        // room for the possible matches at the strip's right end.
        const QString paceLine = i18n::RunClockPaceChanged(site, 99 * 3600 + 59 * 60 + 59, 60, 30);
        w.SetStripText(w.runClock, paceLine);
        w.possibleCount->setVisible(true);
        w.SetStripText(w.possibleCount, i18n::Text(i18n::EvidenceTextsFor(site).possibleCount).arg(99));
        EXPECT_LT(w.runClock->geometry().right(), w.possibleCount->x()) << qPrintable(w.runClock->text());
        EXPECT_EQ(w.runClock->text(), paceLine) << "in full";
    }
}

} // namespace

namespace {

// A thesis in small: chapters with a heading, paragraphs of several sentences, list lines
// and empty lines between them, far longer than the box shows at once.
QString Thesis()
{
    QStringList blocks;
    for (int chapter = 1; chapter <= 30; ++chapter) {
        blocks << QStringLiteral("Chapter %1").arg(chapter) << QString();
        for (int paragraph = 0; paragraph < 2; ++paragraph) {
            QStringList sentences;
            for (int s = 0; s < 3; ++s)
                sentences << QStringLiteral("In chapter %1 paragraph %2 sentence %3 is long enough to be "
                                            "searched.")
                                 .arg(chapter)
                                 .arg(paragraph)
                                 .arg(s);
            blocks << sentences.join(u' ');
        }
        blocks << QStringLiteral("- a list line") << QStringLiteral("- another list line") << QString();
    }
    return blocks.join(u'\n');
}

// The findings table as it reads: each row's sentence and address, possible rows in italics.
QStringList Rows(const QTreeWidget *table)
{
    QStringList rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = table->topLevelItem(i);
        rows << (row->font(0).italic() ? QStringLiteral("possible: ") : QString()) + row->text(0) + u'|' +
                    row->text(1);
    }
    return rows;
}

// The blocks of the box that are not drawn: hidden, or never laid out into a line.
QStringList Undrawn(QTextEdit *edit)
{
    QStringList hidden;
    QTextDocument *document = edit->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const bool drawn = block.isVisible() && block.layout() && block.layout()->lineCount() > 0 &&
                           document->documentLayout()->blockBoundingRect(block).height() > 0;
        if (!drawn)
            hidden.append(QStringLiteral("%1: %2").arg(block.blockNumber()).arg(block.text()));
    }
    return hidden;
}

// The height of the box's whole text once the box has laid it all out (it lays out a long
// text bit by bit, from its event loop); every block it does not draw goes into hidden.
qreal DrawnHeight(QTextEdit *edit, QStringList *hidden)
{
    (void)testing_wait::WaitUntil([&] { return Undrawn(edit).isEmpty(); }, 10000);
    *hidden = Undrawn(edit);
    return edit->document()->documentLayout()->documentSize().height();
}

// After a restart the box shows the whole text with its marks, as it did before the close,
// and is scrolled to the last mark as it was.
TEST_F(ResumeTest, TheWholeTextIsDrawnWithItsMarks)
{
    qreal before = 0;
    int scrolledBefore = 0;
    QString markedLast;
    QStringList rowsBefore;
    {
        TestWindow first;
        TKorvex1 &w = *first.window;
        w.resize(784, 670);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.RichEdit1->setPlainText(Thesis());
        // As a user sees it: the box has laid the text out long before the first verdict.
        QStringList hidden;
        (void)DrawnHeight(w.RichEdit1, &hidden);
        w.BitBtn4Click();
        // Far into the text: findings, possible matches and unmarked sentences mixed.
        for (int i = 0; i < 100; ++i)
            CheckHead(first, i % 5 == 0 ? kResultsPage : i % 7 == 3 ? kPossiblePage : kNoResultsPage);
        ASSERT_EQ(w.Run().Checked().Count(), 100);
        ASSERT_GT(w.Run().PossibleMatches().size(), 0);
        markedLast = w.RichEdit1->textCursor().selectedText();
        ASSERT_FALSE(markedLast.isEmpty());
        before = DrawnHeight(w.RichEdit1, &hidden);
        ASSERT_TRUE(hidden.isEmpty()) << qPrintable(hidden.join(u'\n'));
        scrolledBefore = w.RichEdit1->verticalScrollBar()->value();
        rowsBefore = Rows(w.ListView1);
        w.grab().save(QStringLiteral("/tmp/korvex-resume-before.png"));
    }

    TestWindow second;
    TKorvex1 &w = *second.window;
    w.resize(784, 670);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    second.messages->answer = true;
    ASSERT_EQ(Offer(w), std::optional<bool>(true));
    QCoreApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/korvex-resume-after.png"));

    QStringList hidden;
    EXPECT_EQ(DrawnHeight(w.RichEdit1, &hidden), before);
    EXPECT_TRUE(hidden.isEmpty()) << hidden.size() << " blocks not drawn, the first:\n"
                                  << qPrintable(hidden.mid(0, 5).join(u'\n'));
    EXPECT_EQ(w.RichEdit1->toPlainText(), Thesis());
    // The table as it was, possible rows among the findings where they came.
    EXPECT_EQ(Rows(w.ListView1), rowsBefore);
    EXPECT_EQ(w.RichEdit1->textCursor().selectedText(), markedLast);
    EXPECT_EQ(w.RichEdit1->verticalScrollBar()->value(), scrolledBefore);
    // Ctrl+End reaches the text's end.
    QTest::keyClick(w.RichEdit1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.RichEdit1->textCursor().position(), w.RichEdit1->document()->characterCount() - 1);
    EXPECT_EQ(w.RichEdit1->textCursor().block().text(), QStringLiteral(""));
}

} // namespace
