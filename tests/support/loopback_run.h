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

    // The run's clock: the real one. A page from the real engine can take more than a
    // second on a busy machine, so these runs keep the real pace; the run's logic is
    // stepped in milliseconds with the stand-in browser instead.
    RunTiming timing;
    FakeSite site;
    LoopbackBrowser *browser = nullptr; // owned by the window
    std::shared_ptr<FakeMessages> messages;
    std::shared_ptr<FakeSaveChooser> saveChooser;
    std::unique_ptr<TKorvex1> window;
};
