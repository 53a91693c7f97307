// A check that an earlier session left unfinished: offered at the next start, and taken up
// with the window as it was, going on at the sentence that had no verdict yet.
#include "app/widgets.h"
#include "i18n/check_texts.h"
#include "i18n/run_messages.h"
#include "reports/highlight.h"
#include "search/check_run.h"
#include "search/run_state.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

const QString kQuoted = QStringLiteral("Sentence \"two\" holds a quote and is long enough to become a search phrase.");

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
        TestWindow first;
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
    EXPECT_EQ(second.messages->asked, QStringList{i18n::ResumeCaption(0) + u'|' + i18n::ResumeQuestion(0, 3, 4, 1)});

    // The window as the first session left it.
    EXPECT_EQ(w.SiteIndex(), 5);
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
        for (const QString &line : {i18n::RunClock(site, longest, longest),
                                    i18n::CheckFinished(site, 9999, 9999, 100, longest), i18n::NothingToSearch(site)}) {
            w.SetStripText(w.runClock, line);
            const QRect clock = w.runClock->geometry();
            EXPECT_FALSE(clock.intersects(w.Label31->geometry())) << qPrintable(line);
            EXPECT_LE(clock.right(), w.Panel2->width()) << qPrintable(line);
            EXPECT_EQ(w.runClock->text(), line) << "in full";
        }
    }
}

} // namespace
