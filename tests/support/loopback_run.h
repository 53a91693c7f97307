#pragma once

// The main window with the real browser, sent to the fake search site on loopback, ready
// for a check in real time. Every search host goes to the fake site, so nothing leaves the
// machine; TearDown checks that this held.
#include "app/korvex_window.h"
#include "search/check_run.h"
#include "support/fake_site.h"
#include "support/fakes.h"
#include "support/loopback_browser.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Three lines, so the short-text pace of 2 seconds applies. Each line is longer than the
// 72-character cut; the phrases are what the preparation leaves of them.
extern const QString kRunText;
extern const QString kRunPhrase1; // the cut ends on a blank: nothing more is removed
extern const QString kRunPhrase2; // the cut ends inside "web": the cut word goes
extern const QString kRunPhrase3;

FakeSiteRule Rule(const QString &qContains, FakePage page, int delayMs = 0, int times = -1,
                  bool drop = false);
QString Quoted(const QString &phrase);

class LoopbackRunTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The q values the site received, in order (each between its double quotes).
    QStringList SearchedPhrases() const;
    // The sentences of the findings table, in order.
    QStringList Findings() const;
    // Waits until the queue is empty and `checked` sentences have been analysed.
    bool WaitForRunToEmptyTheQueue(int checked, int timeoutMs);

    // Sets the run's clock to a pace of half a second, for runs whose subject is not the
    // pace itself. A page on loopback takes some milliseconds, one of megabytes some hundred;
    // tries gives a page that many paces on a busy machine before the run gives up on it.
    void UseQuickClock(int tries);

    // The run's clock: the real one unless a fixture sets it before SetUp.
    RunTiming timing;
    FakeSite site;
    LoopbackBrowser *browser = nullptr; // owned by the window
    std::shared_ptr<FakeMessages> messages;
    std::shared_ptr<FakeSaveChooser> saveChooser;
    std::unique_ptr<TKorvex1> window;
};
