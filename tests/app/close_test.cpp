#include "app/korvex_window.h"
#include "support/fakes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// One more sentence found in a check that then stops.
void AddFinding(TKorvex1 &w)
{
    auto *browser = static_cast<FakeBrowser *>(w.WebBrowser1);
    if (w.RichEdit1->document()->isEmpty())
        w.RichEdit1->setPlainText(Sentences(3));
    w.BitBtn4Click();
    w.Timer3Timer();
    browser->Complete(kResultsPage);
    w.Timer1Timer();
    w.BitBtn1Click();
}

// Closing asks only when work would be lost: during a check, or with findings made since
// the last save. The question is in the site's language; No keeps the window open.
TEST(Closing, AsksOnlyWhenWorkWouldBeLost)
{
    const ResultsFileLock lock; // the "saved" cases write plagiat.csv
    const QString csv = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plagiat.csv"));
    const struct
    {
        const char *name;
        int site;
        std::function<void(TKorvex1 &)> setUp;
        const char *question; // nullptr: closes without asking
    } cases[] = {
        {"nothing to lose", 1, [](TKorvex1 &) {}, nullptr},
        {"a check running", 0,
         [](TKorvex1 &w) { w.Timer3->start(); },
         "Sprawdzanie tekstu wciąż trwa. Czy na pewno zamknąć program i przerwać sprawdzanie?"},
        {"a check stopped", 1,
         [](TKorvex1 &w) {
             w.Timer3->start();
             w.BitBtn1Click();
         },
         nullptr},
        {"findings not saved", 2, AddFinding,
         "Die gefundenen Plagiate wurden nicht gespeichert. Möchten Sie Korvex wirklich beenden, ohne die "
         "Ergebnisse zu speichern?"},
        {"findings saved", 1,
         [](TKorvex1 &w) {
             AddFinding(w);
             w.BitBtn3Click();
         },
         nullptr},
        {"a finding after the save", 5,
         [](TKorvex1 &w) {
             AddFinding(w);
             w.BitBtn3Click();
             AddFinding(w);
         },
         "Les plagiats trouvés n'ont pas été enregistrés. Voulez-vous vraiment fermer Korvex sans enregistrer "
         "les résultats ?"},
        {"findings cleared", 1,
         [](TKorvex1 &w) {
             AddFinding(w);
             w.Button8Click();
         },
         nullptr},
        {"both", 6,
         [](TKorvex1 &w) {
             AddFinding(w);
             w.Timer3->start();
         },
         "La comprobación sigue en curso y los plagios encontrados no se han guardado. ¿Seguro que quiere cerrar "
         "Korvex?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool yes : {false, true}) {
            QFile::remove(csv); // results of an earlier case are not this case's to keep
            TestWindow t;
            TKorvex1 &w = *t.window;
            w.show();
            w.ComboBox1->setCurrentIndex(c.site);
            c.setUp(w);
            t.messages->answer = yes;
            const int informed = int(t.messages->informed.size());

            const bool closed = w.close();

            if (!c.question) {
                EXPECT_TRUE(t.messages->asked.isEmpty());
                EXPECT_TRUE(closed);
                continue;
            }
            ASSERT_EQ(t.messages->asked.size(), 1);
            EXPECT_EQ(t.messages->asked.first().section(QLatin1Char('|'), 1), QString::fromUtf8(c.question));
            EXPECT_EQ(closed, yes);
            EXPECT_EQ(w.isVisible(), !yes);
            // The answer changes nothing else: the run and the findings are as they were.
            EXPECT_EQ(t.messages->informed.size(), informed);
            w.Timer3->stop();
        }
    }
    QFile::remove(csv);
}

TEST(Closing, TheCaptionFollowsTheSite)
{
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    w.ComboBox1->setCurrentIndex(3);
    w.Timer3->start();
    w.close();
    ASSERT_EQ(t.messages->asked.size(), 1);
    EXPECT_EQ(t.messages->asked.first().section(QLatin1Char('|'), 0, 0), QStringLiteral("Chiudi Korvex"));
    w.Timer3->stop();
}

} // namespace
