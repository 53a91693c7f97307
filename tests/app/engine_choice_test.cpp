// The engine selector on the strip, and a check on both engines as the window shows it.
#include "app/korvex_window.h"
#include "i18n/check_texts.h"
#include "i18n/engine_texts.h"
#include "search/check_run.h"
#include "search/run_state.h"
#include "search/sites.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testing_wait::WaitUntil;

// A window whose run steps in milliseconds, with Bing's browser of its own.
struct EngineWindow
{
    FakeBrowser *bing = new FakeBrowser;
    TestWindow t;
    explicit EngineWindow(const QString &settingsPath)
        : t([&](KorvexServices &s) {
              s.bingBrowser = bing;
              s.preferencesPath = settingsPath;
              s.timing = RunTiming{1, 1, 10};
          })
    {
    }
    TKorvex1 &w() { return *t.window; }
    void Choose(EngineChoice choice)
    {
        w().engineChoice->setCurrentIndex(w().engineChoice->findData(int(choice)));
        emit w().engineChoice->activated(w().engineChoice->currentIndex()); // as the user's pick
    }
    // A tick that sends a search (waiting for its engine's pace), its page, the analysis.
    FakeBrowser &Check(const QString &page)
    {
        const int google = int(t.browser->urls.size());
        const int onBing = int(bing->urls.size());
        w().Timer3Timer();
        EXPECT_TRUE(
            WaitUntil([&] { return t.browser->urls.size() > google || bing->urls.size() > onBing; }, 2000));
        FakeBrowser &browser = bing->urls.size() > onBing ? *bing : *t.browser;
        browser.Complete(page);
        w().Timer1Timer();
        return browser;
    }
};

TEST(EngineChoice, GoogleAloneUnlessTheUserChoseBothAndTheChoiceOutlivesTheSession)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("Korvex.conf"));
    {
        EngineWindow e(settings);
        EXPECT_EQ(e.w().SelectedEngines(), EngineChoice::GoogleAlone);
        EXPECT_EQ(e.w().Run().Engines(), EngineChoice::GoogleAlone);
        EXPECT_EQ(e.w().Labelodliczanie->text(), QStringLiteral("15"));
        e.Choose(EngineChoice::GoogleAndBing);
        EXPECT_EQ(e.w().Run().Engines(), EngineChoice::GoogleAndBing);
        EXPECT_EQ(e.w().Labelodliczanie->text(), QStringLiteral("8")); // half of 15, rounded up
    }
    {
        EngineWindow e(settings);
        EXPECT_EQ(e.w().SelectedEngines(), EngineChoice::GoogleAndBing);
        EXPECT_EQ(e.w().Run().Engines(), EngineChoice::GoogleAndBing);
        e.Choose(EngineChoice::GoogleAlone);
    }
    EngineWindow e(settings);
    EXPECT_EQ(e.w().SelectedEngines(), EngineChoice::GoogleAlone);
}

// In every language the selector says both choices whole, and the strip's last line keeps
// its order: the certificate's button, the engines, the speed, the clock.
TEST(EngineChoice, TheSelectorSpeaksEachLanguageAndOverlapsNothing)
{
    QTemporaryDir dir;
    EngineWindow e(dir.filePath(QStringLiteral("Korvex.conf")));
    TKorvex1 &w = e.w();
    w.resize(784, 670);
    w.show();
    for (QWidget *speed : {static_cast<QWidget *>(w.RadioButton1), static_cast<QWidget *>(w.RadioButton2),
                           static_cast<QWidget *>(w.RadioButton3), static_cast<QWidget *>(w.Label31)})
        speed->setVisible(true);
    for (int site = 0; site < kSiteCount; ++site) {
        SCOPED_TRACE(site);
        w.ComboBox1->setCurrentIndex(site);
        w.ComboBox1Change();
        QStyleOptionComboBox option;
        option.initFrom(w.engineChoice);
        const QRect field = w.engineChoice->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w.engineChoice);
        for (const EngineChoice choice : {EngineChoice::GoogleAlone, EngineChoice::GoogleAndBing}) {
            const QString text = w.engineChoice->itemText(w.engineChoice->findData(int(choice)));
            EXPECT_EQ(text, i18n::EngineChoiceText(site, choice));
            EXPECT_LE(QFontMetrics(w.engineChoice->font()).horizontalAdvance(text), field.width())
                << text.toStdString();
        }
        EXPECT_GE(w.engineChoice->font().pixelSize() > 0 ? w.engineChoice->font().pixelSize()
                                                         : QFontInfo(w.engineChoice->font()).pixelSize(),
                  8);
        w.SetStripText(w.runClock, i18n::NothingToSearch(site));
        w.runClock->setVisible(true);
        const QList<QWidget *> line = {w.Button9,      w.engineChoice, w.RadioButton1, w.RadioButton2,
                                       w.RadioButton3, w.Label31,      w.runClock};
        for (int i = 1; i < line.size(); ++i)
            EXPECT_GT(line[i]->x(), line[i - 1]->geometry().right()) << line[i]->objectName().toStdString();
        EXPECT_TRUE(w.Panel2->rect().contains(w.engineChoice->geometry()));
    }
    // The first language's English names differ from Polish ones.
    EXPECT_NE(i18n::EngineChoiceText(0, EngineChoice::GoogleAlone),
              i18n::EngineChoiceText(1, EngineChoice::GoogleAlone));
}

// A check on both engines as the window shows it: Bing's page in Bing's browser, a challenge
// there shown and said while the check goes on with Google, findings that name their engine,
// and a certificate that names both.
TEST(EngineChoice, ACheckOnBothEnginesGoesOnWhileBingWaitsForTheUser)
{
    QTemporaryDir dir;
    EngineWindow e(dir.filePath(QStringLiteral("Korvex.conf")));
    TKorvex1 &w = e.w();
    w.resize(784, 670);
    w.show();
    e.Choose(EngineChoice::GoogleAndBing);
    w.RichEdit1->setPlainText(Sentences(5));
    w.BitBtn4Click();
    w.Run().PaceTimer()->setInterval(1 << 30); // the test steps the pace
    ASSERT_TRUE(w.Run().IsRunning());
    EXPECT_EQ(&e.Check(kResultsPage), e.t.browser);
    EXPECT_EQ(w.WebBrowser1Widget, e.t.browser->Widget());
    FakeBrowser &bing = e.Check(kResultsPage);
    ASSERT_EQ(&bing, e.bing);
    EXPECT_EQ(w.WebBrowser1Widget, e.bing->Widget()); // the pane follows the last search
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    const QTreeWidgetItem *row = w.ListView1->topLevelItem(1);
    EXPECT_EQ(row->text(1), e.bing->urls.first());
    EXPECT_TRUE(row->toolTip(0).contains(i18n::CertificateSite(1, QStringLiteral("Bing"))))
        << row->toolTip(0).toStdString();
    EXPECT_TRUE(w.ListView1->topLevelItem(0)->toolTip(0).contains(
        i18n::CertificateSite(1, QStringLiteral("Google"))));

    // Google's next search, then Bing's robot check: shown, said, and the run goes on.
    e.Check(kNoResultsPage);
    e.Check(QStringLiteral("One last step\nPlease solve the challenge below to continue\nFeedback"));
    EXPECT_TRUE(w.Run().IsRunning());
    EXPECT_TRUE(w.Run().IsPaused(Engine::Bing));
    ASSERT_TRUE(WaitUntil([&] { return !e.t.messages->informed.isEmpty(); }, 2000));
    EXPECT_EQ(w.WebBrowser1Widget, e.bing->Widget());
    EXPECT_GT(w.WebBrowser1Widget->width(), 100); // the pane shows it
    EXPECT_LE(e.t.browser->Widget()->width(), 1);
    EXPECT_EQ(e.t.messages->informed.last(),
              i18n::EnginePausedMessage(1, Engine::Bing, Engine::Google, true));
    EXPECT_TRUE(w.BitBtn1->isVisible()); // Stop still shows: nothing stopped
    // Google's search goes on and the pane stays on the page the user has to answer.
    EXPECT_EQ(&e.Check(kNoResultsPage), e.t.browser);
    w.Timer3Timer(); // Bing's turn, idle
    EXPECT_EQ(w.WebBrowser1Widget, e.bing->Widget());

    // The user presses Stop and Start: Bing searches its sentence again and the check ends.
    w.BitBtn1Click();
    w.BitBtn4Click();
    w.Run().PaceTimer()->setInterval(1 << 30);
    w.Timer3Timer(); // Google's turn: only Bing's sentence is left, and it is Bing's
    EXPECT_TRUE(w.Run().IsRunning());
    FakeBrowser &again = e.Check(kResultsPage);
    EXPECT_EQ(&again, e.bing);
    EXPECT_EQ(e.bing->urls.last(), e.bing->urls.at(1)); // the same search as the one that met the check
    ASSERT_TRUE(w.Run().IsFinished());
    w.Button9Click();
    EXPECT_EQ(w.certSite->text(), i18n::CertificateSite(1, QStringLiteral("google.com, Bing")));

    // The kept check takes the selector back to both engines.
    RunState state = w.Run().State();
    state.queue = {state.checked.takeLast()};
    e.Choose(EngineChoice::GoogleAlone);
    w.ResumeCheck(state);
    EXPECT_EQ(w.SelectedEngines(), EngineChoice::GoogleAndBing);
    EXPECT_EQ(w.Run().Engines(), EngineChoice::GoogleAndBing);
}

} // namespace
