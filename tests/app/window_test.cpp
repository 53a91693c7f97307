#include "app/widgets.h"
#include "i18n/texts.h"
#include "search/check_run.h"
#include "search/sites.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

TEST(StartUp, EnglishEditionAsTheUserFirstSeesIt)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    EXPECT_EQ(w.SiteIndex(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Korvex software 1.0.0.1 - www.korvex.example"));
    // Creation loads site 0's home page, the English start-up then site 1's.
    EXPECT_EQ(t.browser->urls, (QStringList{QStringLiteral("http://www.google.pl/"),
                                            QStringLiteral("http://www.google.com/")}));
    EXPECT_EQ(w.BitBtn4->text(), QStringLiteral("Start"));
    EXPECT_EQ(w.BitBtn2->text(), QStringLiteral("Load text from file"));
    EXPECT_EQ(w.Button9->text(), QStringLiteral("print this certificate"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Remaining"));
    EXPECT_EQ(w.ListView1->headerItem()->text(0), QStringLiteral("Plagiarized text"));
    EXPECT_EQ(w.ListView1->headerItem()->text(1), QStringLiteral("Link to plagiarism found"));
    EXPECT_EQ(w.Form2->Label1->text(), QStringLiteral("Enter a title"));

    // Start disabled and lying over Stop at the same place; the speed choice hidden.
    EXPECT_FALSE(w.BitBtn4->isEnabled());
    EXPECT_TRUE(w.BitBtn4->isVisible());
    EXPECT_TRUE(w.BitBtn1->isVisible());
    EXPECT_EQ(w.BitBtn4->geometry(), w.BitBtn1->geometry());
    EXPECT_EQ(w.childAt(w.BitBtn4->mapTo(&w, QPoint(50, 12))), w.BitBtn4);
    EXPECT_TRUE(w.BitBtn2->isEnabled());
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    EXPECT_FALSE(w.Button8->isEnabled());
    EXPECT_FALSE(w.Button9->isEnabled());
    EXPECT_FALSE(w.RadioButton1->isVisible());
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_FALSE(w.Label31->isVisible());
    EXPECT_FALSE(w.Panel4->isVisible());
    EXPECT_EQ(w.Labelodliczanie->text(), QStringLiteral("15"));
    EXPECT_EQ(w.Labellinijki->text(), QStringLiteral("0"));
    EXPECT_EQ(w.labelplagiatow->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Gauge1->Text(), QStringLiteral("0%"));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(w.RichEdit1->toPlainText().isEmpty());
    EXPECT_TRUE(w.Run().CurrentSentence().isEmpty());
    EXPECT_FALSE(w.Run().IsCut());

    // Client area, strip and work area at the design size, under the menu bar.
    EXPECT_EQ(w.size(), QSize(784, 670 + 22));
    EXPECT_EQ(w.MainMenu1->geometry(), QRect(0, 0, 784, 22));
    EXPECT_EQ(w.Panel2->geometry(), QRect(0, 692 - 149, 784, 149));
    EXPECT_EQ(w.ProgressBar1->geometry(), QRect(0, 692 - 149 - 17, 784, 17));
    EXPECT_EQ(w.RichEdit1->geometry(), QRect(0, 22, 784, 504));
    EXPECT_EQ(w.WebBrowser1Widget->size(), QSize(1, 1));

    // The findings table's look.
    EXPECT_EQ(w.ListView1->columnWidth(0), 390);
    EXPECT_EQ(w.ListView1->columnWidth(1), 390);
    EXPECT_EQ(w.ListView1->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(StartUp, GuardSwitchesThePacingTimerOffOnce)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    EXPECT_TRUE(w.Timer4->isActive());
    EXPECT_EQ(w.Timer4->interval(), 333);
    w.Timer3->start(); // as if something had switched pacing on during start-up
    ASSERT_TRUE(testing_wait::WaitUntil([&] { return !w.Timer4->isActive(); }, 3000));
    EXPECT_FALSE(w.Timer3->isActive());
    // Later runs are not affected: the guard never fires again.
    w.Timer3->start();
    testing_wait::Pause(500);
    EXPECT_TRUE(w.Timer3->isActive());
}

// A check started before the guard's tick (a file opened from the desktop, Start pressed at
// once) goes on: its first search goes out.
TEST(StartUp, GuardLeavesACheckStartedBeforeItsTickRunning)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    ASSERT_TRUE(w.Timer4->isActive());
    w.RichEdit1->setPlainText(Sentences(3));
    w.BitBtn4Click();
    ASSERT_TRUE(w.Timer3->isActive());
    w.Timer4Timer();
    EXPECT_TRUE(w.Timer3->isActive());
    EXPECT_FALSE(w.Timer4->isActive());
    w.Timer3Timer();
    EXPECT_EQ(t.browser->SearchCount(), 1);
}

TEST(StartUp, TimersHaveTheirIntervals)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    EXPECT_EQ(w.Timer3->interval(), 15000);
    EXPECT_EQ(w.Timerodliczanie->interval(), 1000);
    EXPECT_EQ(w.Timer1->interval(), 1000);
    EXPECT_EQ(w.Timercertyfikat->interval(), 3000);
    EXPECT_EQ(w.Timer5->interval(), 222);
    for (QTimer *timer : {w.Timer3, w.Timerodliczanie, w.Timer1, w.Timercertyfikat, w.Timer5})
        EXPECT_FALSE(timer->isActive());
}

TEST(Panes, BrowserAndTextBoxTradeTheWorkArea)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    EXPECT_EQ(w.WebBrowser1Widget->geometry(), QRect(1, 1, 1, 1));
    w.ShowBrowserPane();
    EXPECT_EQ(w.WebBrowser1Widget->geometry(), QRect(0, 22, 784, 504));
    EXPECT_EQ(w.RichEdit1->size(), QSize(1, 1));
    EXPECT_TRUE(w.WebBrowser1Widget->isVisible());
    w.ShowTextPane();
    EXPECT_EQ(w.RichEdit1->geometry(), QRect(0, 22, 784, 504));
    // Back at one pixel, at the work area's corner, and still not hidden.
    EXPECT_EQ(w.WebBrowser1Widget->geometry(), QRect(0, 22, 1, 1));
    EXPECT_TRUE(w.WebBrowser1Widget->isVisible());
    // A resize keeps the text box filling the work area.
    w.resize(900, 700);
    EXPECT_EQ(w.RichEdit1->geometry(), QRect(0, 22, 900, 700 - 166 - 22));
}

TEST(Screenshot, StartedWindowIsSavedForLooking)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString dir =
        qEnvironmentVariable("KORVEX_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QImage shot = w.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(784, 670 + 22));
    // The findings table's own background colour shows in the picture.
    EXPECT_EQ(shot.pixelColor(w.ListView1->mapTo(&w, QPoint(300, 80))), QColor(254, 239, 207));
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/main-window.png")));
}

TEST(StartUp, PolishEditionKeepsTheDesignCaptions)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.CheckBox2 = false;
    w.show();
    EXPECT_EQ(w.SiteIndex(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Program Korvex - www.korvex.example/pl"));
    EXPECT_EQ(w.BitBtn2->text(), QStringLiteral("Wczytaj tekst z pliku"));
    EXPECT_EQ(w.Form2->Label2->text(), QStringLiteral("Imię i nazwisko"));      // no final blank as designed
    EXPECT_EQ(w.Label26->text(), QString::fromUtf8(i18n::kProductWebSiteName)); // the checking system's name
    EXPECT_EQ(t.browser->urls, QStringList{QStringLiteral("http://www.google.pl/")});
}

// The hidden preparation button cuts the box's text into the run as a new check, and the
// gauges and the progress bar measure against the queue it leaves.
TEST(Button1Click, CutsTheTextAndTheGaugesFollowTheQueue)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    const QString sentence =
        QStringLiteral("Sentence %1 is long enough to become a search phrase on the web today.");
    w.RichEdit1->setPlainText(sentence.arg(1) + QStringLiteral("\nShort one.\n") + sentence.arg(2) + u'\n' +
                              sentence.arg(3));
    w.Gauge1->SetMaxValue(10);
    w.Gauge1->SetProgress(7);
    w.Button1Click();
    ASSERT_EQ(w.Run().Queue().Count(), 3);
    for (TGauge *gauge : {w.Gauge1, w.Gauge2}) {
        EXPECT_EQ(gauge->Progress(), 0);
        EXPECT_EQ(gauge->MinValue(), 0);
        EXPECT_EQ(gauge->MaxValue(), 3);
    }
    EXPECT_EQ(w.ProgressBar1->Max(), 3);

    // Another text is another check: cut whole, and the maxima follow it.
    w.RichEdit1->setPlainText(sentence.arg(4));
    w.Button1Click();
    EXPECT_EQ(w.Run().Queue().Count(), 1);
    EXPECT_EQ(w.Gauge1->MaxValue(), 1);
    EXPECT_EQ(w.ProgressBar1->Max(), 1);

    w.RichEdit1->clear();
    w.Button1Click();
    EXPECT_EQ(w.Run().Queue().Count(), 0);
    EXPECT_EQ(w.Gauge2->MaxValue(), 0);
}
