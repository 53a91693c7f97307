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

// The fixture's countdown second, and a delay of the real clock on the fixture's clock.
inline constexpr int kSecondMs = 400;
constexpr int Scaled(int realMs)
{
    return realMs * kSecondMs / 1000;
}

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

    // The run's clock: kSecondMs to the countdown second, so a short text's pace is two of
    // them. A test that must see the real pace sets timing = RunTiming{} in its constructor.
    RunTiming timing{kSecondMs, kSecondMs, 10};
    FakeSite site;
    LoopbackBrowser *browser = nullptr; // owned by the window
    std::shared_ptr<FakeMessages> messages;
    std::unique_ptr<TKorvex1> window;
};
