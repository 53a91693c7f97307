// A check on two engines: the sentences go to Google and Bing in turn, each engine at the
// pace, and what stops one engine (a challenge, a block, no answer) leaves the other going.
#include "search/check_run.h"
#include "search/run_state.h"
#include "sources/source_reader.h"
#include "support/fake_browser.h"
#include "support/wait.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using testing_wait::WaitUntil;

const QStringList kSentences = {
    QStringLiteral("The first sentence of the text is long enough to be searched on its own "),
    QStringLiteral("The second sentence of the text is long enough to be searched as well "),
    QStringLiteral("The third sentence of the text is long enough to be searched too here "),
    QStringLiteral("The fourth sentence of the text is long enough to be searched at last "),
    QStringLiteral("The fifth sentence of the text closes it and is long enough to search "),
};

const QString kGoogleNothing = QStringLiteral("No results found for this phrase.");
const QString kGoogleChallenge = QStringLiteral("To continue, please type the characters below:");
const QString kBingChallenge =
    QStringLiteral("One last step\nPlease solve the challenge below to continue\nFeedback");

// Bing's no-results page for the phrase its navigation searched.
QString BingNothing(const FakeBrowser &browser)
{
    return QStringLiteral("There are no results for \"%1\"\nCheck your spelling or try different keywords")
        .arg(browser.PhraseOf(browser.LastId()).trimmed());
}

// The pace is 2 seconds of 10 ms (a short text): each engine is searched at most every 20 ms,
// the check every 10 ms.
constexpr int kSecondMs = 10;
constexpr int kPaceMs = CheckRun::kShortPace * kSecondMs;

struct TwoEngines
{
    FakeBrowser google;
    FakeBrowser bing;
    CheckRun run{&google, RunTiming{kSecondMs, 1, 3}};
    QSignalSpy searched{&run, &CheckRun::Searched};
    QSignalSpy paused{&run, &CheckRun::EnginePaused};
    QSignalSpy challenge{&run, &CheckRun::ChallengeSeen};
    QSignalSpy attention{&run, &CheckRun::NeedsAttention};

    TwoEngines(int sentences = 5)
    {
        run.SetSite(1);
        run.SetEngineBrowser(Engine::Bing, &bing);
        run.SetEngines(EngineChoice::GoogleAndBing);
        run.Start(kSentences.mid(0, sentences).join(QStringLiteral("\r\n")), sentences);
        run.Stop(); // stepped by hand from here
    }
    // Started, but the pace is the test's: its timer runs without ever coming due.
    void StartHeld(int sentences = 5)
    {
        run.Start(kSentences.mid(0, sentences).join(QStringLiteral("\r\n")), sentences);
        run.PaceTimer()->setInterval(1 << 30);
    }
    FakeBrowser &BrowserOf(Engine engine) { return engine == Engine::Bing ? bing : google; }
    // A tick that sends a search: it may wait for its engine's pace.
    Search Tick()
    {
        const qsizetype before = searched.size();
        run.PaceTick();
        EXPECT_TRUE(WaitUntil([&] { return searched.size() > before; }, 2000)) << "no search was sent";
        return searched.isEmpty() ? Search{} : searched.last().at(0).value<Search>();
    }
    // One whole step: the search, its own page in its engine's browser, the analysis.
    Search Check(const QString &page)
    {
        const Search search = Tick();
        FakeBrowser &browser = BrowserOf(search.engine);
        browser.Complete(page == kGoogleNothing && search.engine == Engine::Bing ? BingNothing(browser)
                                                                                 : page);
        run.AnalysisTick();
        return search;
    }
    QStringList CheckedOn(Engine engine) const
    {
        QStringList out;
        for (const QList<QVariant> &args : searched) {
            const Search s = args.at(0).value<Search>();
            if (s.engine == engine)
                out.append(s.sentence);
        }
        return out;
    }
};

TEST(TwoEngines, TheSentencesGoToTheEnginesInTurnEachFromItsOwnBrowser)
{
    TwoEngines t;
    const Search first = t.Check(kFoundPage);
    const Search second = t.Check(kFoundPage);
    const Search third = t.Check(kGoogleNothing);
    const Search fourth = t.Check(kGoogleNothing);
    EXPECT_EQ(first.engine, Engine::Google);
    EXPECT_EQ(second.engine, Engine::Bing);
    EXPECT_EQ(third.engine, Engine::Google);
    EXPECT_EQ(fourth.engine, Engine::Bing);
    EXPECT_EQ(t.google.urls, (QStringList{EngineSearchAddress(Engine::Google, 1, kSentences[0]),
                                          EngineSearchAddress(Engine::Google, 1, kSentences[2])}));
    EXPECT_EQ(t.bing.urls, (QStringList{EngineSearchAddress(Engine::Bing, 1, kSentences[1]),
                                        EngineSearchAddress(Engine::Bing, 1, kSentences[3])}));
    EXPECT_EQ(t.run.Checked().Lines(), kSentences.mid(0, 4));
    // Each finding keeps its engine and the address of the search that found it.
    ASSERT_EQ(t.run.Findings().size(), 2);
    EXPECT_EQ(t.run.Findings()[0].engine, Engine::Google);
    EXPECT_EQ(t.run.Findings()[0].address, t.google.urls[0]);
    EXPECT_EQ(t.run.Findings()[1].engine, Engine::Bing);
    EXPECT_EQ(t.run.Findings()[1].address, t.bing.urls[0]);
    EXPECT_EQ(t.run.Findings()[1].evidence.address, QStringLiteral("https://example.org/source"));
}

// A page that came to one engine's browser is never the other's: navigation ids are each
// browser's own, and the first search of each engine has the id 1.
TEST(TwoEngines, APageSettlesOnlyTheSearchOfItsOwnBrowser)
{
    TwoEngines t;
    t.Check(kGoogleNothing);
    const Search bing = t.Tick();
    ASSERT_EQ(bing.engine, Engine::Bing);
    ASSERT_EQ(bing.id, 1u);
    t.google.CompleteFor(1, kFoundPage); // Google's late page of its own first search
    t.run.AnalysisTick();
    EXPECT_EQ(t.run.Checked().Count(), 1);
    EXPECT_TRUE(t.run.Findings().isEmpty());
    t.bing.Complete(BingNothing(t.bing));
    t.run.AnalysisTick();
    EXPECT_EQ(t.run.Checked().Lines(), kSentences.mid(0, 2));
}

// Each engine's searches are a pace apart, counted from its own last search, however soon a
// tick comes: a tick that comes early waits.
TEST(TwoEngines, NoEngineIsSearchedSoonerThanAPaceAfterItsLastSearch)
{
    TwoEngines t;
    QElapsedTimer sinceGoogle;
    t.Check(kGoogleNothing);
    sinceGoogle.start();
    t.Check(kGoogleNothing); // Bing, at once: its first search
    const Search again = t.Check(kGoogleNothing);
    EXPECT_EQ(again.engine, Engine::Google);
    EXPECT_GE(sinceGoogle.elapsed(), kPaceMs);
    EXPECT_EQ(t.google.urls.size(), 2);
}

TEST(TwoEngines, ThePaceIsSharedByTheEngines)
{
    FakeBrowser browser;
    CheckRun run{&browser, RunTiming{1000, 1, 10}};
    QStringList lines = kSentences.mid(0, 4);
    while (lines.size() < 60)
        lines.append(QString());
    const QString text = lines.join(QStringLiteral("\r\n"));
    for (const auto &[choice, interval, countdown, left] :
         {std::tuple{EngineChoice::GoogleAlone, 15000, 14, 60},
          std::tuple{EngineChoice::GoogleAndBing, 7500, 7, 30}}) {
        run.Stop();
        run.Clear();
        run.SetEngines(choice);
        ASSERT_TRUE(run.Start(text, int(lines.size())));
        EXPECT_EQ(run.PaceTimer()->interval(), interval);
        EXPECT_EQ(run.Countdown(), countdown); // the first step of the countdown is taken
        EXPECT_EQ(run.SecondsLeft(), left);
    }
    // 15 s shared by two is 7.5 s: the countdown says 8 until the next search.
    run.SelectSpeed(15);
    EXPECT_EQ(run.Countdown(), 8);
    run.SelectSpeed(60);
    EXPECT_EQ(run.Countdown(), 30);
}

// A challenge on Bing pauses Bing alone: Google takes the next sentences at its own pace,
// Bing's ticks pass idle, and the sentence that met the challenge is Bing's to search again
// after Start. Nothing else ever settles it.
TEST(TwoEngines, AChallengeOnOneEnginePausesItAloneAndItsSentenceWaitsForIt)
{
    TwoEngines t;
    QSignalSpy resumed(&t.run, &CheckRun::EngineResumed);
    t.run.Start(kSentences.join(QStringLiteral("\r\n")), 5);
    t.run.Stop();                               // stepped by hand, but Start has been pressed
    t.Check(kGoogleNothing);                    // 1 on Google
    const Search met = t.Check(kBingChallenge); // 2 on Bing: its robot check
    EXPECT_EQ(met.sentence, kSentences[1]);
    ASSERT_EQ(t.paused.size(), 1);
    EXPECT_EQ(t.paused.first().at(0).value<Engine>(), Engine::Bing);
    EXPECT_EQ(t.paused.first().at(1).value<PageKind>(), PageKind::Challenge);
    EXPECT_TRUE(t.run.IsPaused(Engine::Bing));
    EXPECT_EQ(t.run.EngineToShow(), Engine::Bing);
    EXPECT_TRUE(t.challenge.isEmpty());
    EXPECT_TRUE(t.attention.isEmpty());

    const Search third = t.Check(kGoogleNothing); // Google goes on past it
    EXPECT_EQ(third.sentence, kSentences[2]);
    t.run.PaceTick(); // Bing's turn: idle
    const Search fourth = t.Check(kGoogleNothing);
    EXPECT_EQ(fourth.engine, Engine::Google);
    EXPECT_EQ(fourth.sentence, kSentences[3]);
    EXPECT_EQ(t.bing.urls.size(), 1);
    EXPECT_EQ(t.run.Queue().Lines(), (QStringList{kSentences[1], kSentences[4]}));

    // The user answers and presses Start: Bing searches its sentence again, Google the next.
    t.run.Start(kSentences.join(QStringLiteral("\r\n")), 5);
    t.run.Stop();
    ASSERT_EQ(resumed.size(), 1);
    EXPECT_FALSE(t.run.IsPaused(Engine::Bing));
    const Search again = t.Check(kFoundPage);
    EXPECT_EQ(again.engine, Engine::Bing);
    EXPECT_EQ(again.sentence, kSentences[1]);
    const Search fifth = t.Check(kGoogleNothing);
    EXPECT_EQ(fifth.engine, Engine::Google);
    EXPECT_EQ(fifth.sentence, kSentences[4]);
    EXPECT_TRUE(t.run.IsFinished());
    ASSERT_EQ(t.run.Findings().size(), 1);
    EXPECT_EQ(t.run.Findings()[0].sentence, kSentences[1]);
    EXPECT_EQ(t.run.Findings()[0].engine, Engine::Bing);
    EXPECT_EQ(t.CheckedOn(Engine::Bing), (QStringList{kSentences[1], kSentences[1]}));
}

// The user answers the check in Bing's browser and Bing shows one of its results pages again:
// Bing goes on without Start. A page of another kind (its challenge again) does not.
TEST(TwoEngines, ABingResultsPageInItsBrowserTakesBingUpAgain)
{
    TwoEngines t;
    QSignalSpy resumed(&t.run, &CheckRun::EngineResumed);
    t.StartHeld(); // running: the user's pages count
    t.Check(kGoogleNothing);
    t.Check(kBingChallenge);
    ASSERT_TRUE(t.run.IsPaused(Engine::Bing));
    ASSERT_TRUE(t.run.IsRunning());
    t.bing.CompletePage(0, FakeBrowser::Page(kBingChallenge));
    EXPECT_TRUE(t.run.IsPaused(Engine::Bing));
    t.bing.CompletePage(0, FakeBrowser::FoundPage(kSentences[1]));
    EXPECT_FALSE(t.run.IsPaused(Engine::Bing));
    EXPECT_EQ(resumed.size(), 1);
    // The page the user reached settles nothing: the sentence is searched again on Bing.
    EXPECT_EQ(t.run.Checked().Count(), 1);
    t.run.Stop();
}

struct BothCase
{
    const char *name;
    QString googlePage; // what stops Google after Bing's challenge
    bool challengeSeen; // the run says so as for a challenge (else as NeedsAttention)
};

class BothBlocked : public ::testing::TestWithParam<BothCase>
{
};

// When the other engine is stopped too, the run stops as with one engine; after Start each
// engine searches its own sentence again.
TEST_P(BothBlocked, TheRunStopsAndEachEngineSearchesItsSentenceAgainAfterStart)
{
    TwoEngines t;
    t.Check(kGoogleNothing);        // 1 on Google
    t.Check(kBingChallenge);        // 2 on Bing: paused
    const Search google = t.Tick(); // 3 on Google
    ASSERT_EQ(google.engine, Engine::Google);
    t.google.Complete(GetParam().googlePage);
    t.run.AnalysisTick();
    EXPECT_FALSE(t.run.IsRunning());
    EXPECT_EQ(t.challenge.size(), GetParam().challengeSeen ? 1 : 0);
    EXPECT_EQ(t.attention.size(), GetParam().challengeSeen ? 0 : 1);
    EXPECT_EQ(t.run.Queue().Lines(), kSentences.mid(1));

    t.run.Start(kSentences.join(QStringLiteral("\r\n")), 5);
    t.run.Stop();
    EXPECT_FALSE(t.run.IsPaused(Engine::Google));
    EXPECT_FALSE(t.run.IsPaused(Engine::Bing));
    const Search a = t.Check(kGoogleNothing);
    const Search b = t.Check(kGoogleNothing);
    const Search c = t.Check(kGoogleNothing);
    EXPECT_EQ((QList<Engine>{a.engine, b.engine, c.engine}),
              (QList<Engine>{Engine::Bing, Engine::Google, Engine::Bing}));
    EXPECT_EQ(b.sentence, kSentences[2]); // Google's own sentence again
    EXPECT_EQ(a.sentence, kSentences[1]); // Bing's
    EXPECT_EQ(c.sentence, kSentences[3]);
}

INSTANTIATE_TEST_SUITE_P(
    TwoEngines, BothBlocked,
    ::testing::Values(
        BothCase{"GoogleChallenge", kGoogleChallenge, true},
        BothCase{"GoogleCookieQuestion", QStringLiteral("Before you continue to Google Search"), false},
        BothCase{"GooglePageOfNoKind", QStringLiteral("Something that is no page of Google's"), false}),
    [](const ::testing::TestParamInfo<BothCase> &info) { return std::string(info.param.name); });

// A search that got no page by its engine's next turn is that engine's to send again; after
// its tries the engine is paused, not the check.
TEST(TwoEngines, ASearchWithoutAPageIsSentAgainOnItsOwnEngine)
{
    TwoEngines t;
    t.Check(kGoogleNothing);
    const Search lost = t.Tick(); // on Bing: no page comes
    ASSERT_EQ(lost.engine, Engine::Bing);
    t.run.AnalysisTick();
    const Search google = t.Check(kGoogleNothing);
    EXPECT_EQ(google.sentence, kSentences[2]);
    const Search again = t.Tick();
    EXPECT_EQ(again.engine, Engine::Bing);
    EXPECT_EQ(again.sentence, kSentences[1]);
    EXPECT_NE(again.id, lost.id);
    t.run.AnalysisTick(); // no page again
    t.Check(kGoogleNothing);
    t.Tick();                // the third try on Bing
    t.Check(kGoogleNothing); // Google's tick finds Bing's third try unanswered: Bing pauses
    ASSERT_EQ(t.paused.size(), 1);
    EXPECT_EQ(t.paused.first().at(1).value<PageKind>(), PageKind::NoAnswer);
    EXPECT_TRUE(t.run.IsPaused(Engine::Bing));
    EXPECT_EQ(t.google.urls.size(), 4); // Google went on in the same tick
    EXPECT_TRUE(t.run.Queue().Lines().contains(kSentences[1]));
    EXPECT_FALSE(t.run.Checked().Lines().contains(kSentences[1]));
}

// When only the paused engine's sentence is left, the other engine has nothing to do: the run
// stops and says why, as when both are stopped.
TEST(TwoEngines, OnlyAPausedEnginesSentenceLeftStopsTheRun)
{
    TwoEngines t(2);
    t.run.Start(kSentences.mid(0, 2).join(QStringLiteral("\r\n")), 2);
    t.run.Stop();
    t.Check(kGoogleNothing);
    t.Check(kBingChallenge);
    EXPECT_TRUE(t.challenge.isEmpty() && t.attention.isEmpty());
    t.StartHeld(2);
    // Start took Bing up; it meets its challenge again on the same sentence.
    t.run.PaceTick(); // Google's turn: nothing for it, and Bing's sentence is not taken
    EXPECT_TRUE(t.run.IsRunning());
    EXPECT_EQ(t.google.urls.size(), 1);
    const Search again = t.Check(kBingChallenge);
    EXPECT_EQ(again.engine, Engine::Bing);
    EXPECT_EQ(again.sentence, kSentences[1]);
    ASSERT_TRUE(t.run.IsPaused(Engine::Bing));
    EXPECT_TRUE(t.run.IsRunning());
    t.run.PaceTick(); // Google's again: only Bing's sentence is left
    EXPECT_FALSE(t.run.IsRunning());
    ASSERT_EQ(t.attention.size(), 1);
    EXPECT_EQ(t.attention.first().at(0).value<PageKind>(), PageKind::Challenge);
    EXPECT_EQ(t.run.Queue().Lines(), QStringList{kSentences[1]});
}

// Google alone never meets Bing: one browser, Google's addresses, the run stopped by a
// challenge as it always was.
TEST(TwoEngines, GoogleAloneAsksNoOtherEngine)
{
    FakeBrowser google;
    FakeBrowser bing;
    CheckRun run{&google, RunTiming{1, 1, 10}};
    run.SetEngineBrowser(Engine::Bing, &bing);
    QSignalSpy paused(&run, &CheckRun::EnginePaused);
    QSignalSpy challenge(&run, &CheckRun::ChallengeSeen);
    run.Start(kSentences.join(QStringLiteral("\r\n")), 5);
    for (int i = 0; i < 2; ++i) {
        run.PaceTick();
        google.Complete(kGoogleNothing);
        run.AnalysisTick();
    }
    run.PaceTick();
    google.Complete(kGoogleChallenge);
    EXPECT_TRUE(bing.urls.isEmpty());
    EXPECT_EQ(google.urls.size(), 3);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(challenge.size(), 1);
    EXPECT_TRUE(paused.isEmpty());
}

class FakeSourceReader final : public ISourceReader
{
public:
    void Read(const QString &address, const QStringList &phrases) override
    {
        asked.append(address);
        sought = phrases;
    }
    void Answer(const QString &text)
    {
        emit PageRead(asked.last(), QStringLiteral("A source page"), text, MatchOnSource(text, sought));
    }
    QStringList asked;
    QStringList sought;
};

// A source page is read once, whichever engine named it; a sentence it settles is the
// finding of the engine whose result named it.
TEST(TwoEngines, ASourceIsReadOnceWhicheverEngineNamedIt)
{
    TwoEngines t;
    FakeSourceReader reader;
    t.run.SetSourceReader(&reader);
    t.Check(kFoundPage); // Google names example.org/source
    ASSERT_EQ(reader.asked, QStringList{QStringLiteral("https://example.org/source")});
    t.Check(kFoundPage); // and so does Bing, while it is being read
    EXPECT_EQ(reader.asked.size(), 1);
    reader.Answer(kSentences[4]);
    EXPECT_EQ(reader.asked.size(), 1);
    ASSERT_EQ(t.run.Findings().size(), 3);
    const Finding &fromSource = t.run.Findings().last();
    EXPECT_EQ(fromSource.sentence, kSentences[4]);
    EXPECT_TRUE(fromSource.fromSource);
    EXPECT_EQ(fromSource.engine, Engine::Google);
    EXPECT_EQ(fromSource.address, EngineSearchAddress(Engine::Google, 1, kSentences[4]));
}

// The kept check holds the choice and each finding's engine; a check kept before there was a
// choice is Google's alone.
TEST(TwoEngines, TheKeptCheckKeepsTheEngines)
{
    TwoEngines t;
    t.Check(kGoogleNothing);
    t.Check(kFoundPage);
    const RunState state = t.run.State();
    EXPECT_EQ(state.engines, EngineChoice::GoogleAndBing);
    const std::optional<RunState> back = RunStateFromJson(RunStateToJson(state));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->engines, EngineChoice::GoogleAndBing);
    ASSERT_EQ(back->findings.size(), 1);
    EXPECT_EQ(back->findings[0].engine, Engine::Bing);
    EXPECT_EQ(back->findings[0].address, t.bing.urls[0]);

    FakeBrowser browser;
    CheckRun restored{&browser, RunTiming{kSecondMs, 1, 10}};
    restored.Restore(*back);
    EXPECT_EQ(restored.Engines(), EngineChoice::GoogleAndBing);
    EXPECT_EQ(restored.Findings()[0].engine, Engine::Bing);

    QJsonObject root = QJsonDocument::fromJson(RunStateToJson(state)).object();
    root.remove(QStringLiteral("engines"));
    QJsonArray findings = root.value(QStringLiteral("findings")).toArray();
    QJsonObject finding = findings.at(0).toObject();
    finding.remove(QStringLiteral("engine"));
    findings.replace(0, finding);
    root.insert(QStringLiteral("findings"), findings);
    const std::optional<RunState> older = RunStateFromJson(QJsonDocument(root).toJson());
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->engines, EngineChoice::GoogleAlone);
    EXPECT_EQ(older->findings[0].engine, Engine::Google);

    // What no run writes is refused.
    for (const auto &[key, value] :
         {std::pair{"engines", QJsonValue(2)}, std::pair{"engines", QJsonValue(0.5)}}) {
        QJsonObject damaged = QJsonDocument::fromJson(RunStateToJson(state)).object();
        damaged.insert(QLatin1String(key), value);
        EXPECT_FALSE(RunStateFromJson(QJsonDocument(damaged).toJson()).has_value()) << key;
    }
    QJsonObject damaged = QJsonDocument::fromJson(RunStateToJson(state)).object();
    QJsonArray damagedFindings = damaged.value(QStringLiteral("findings")).toArray();
    QJsonObject other = damagedFindings.at(0).toObject();
    other.insert(QStringLiteral("engine"), QStringLiteral("AltaVista"));
    damagedFindings.replace(0, other);
    damaged.insert(QStringLiteral("findings"), damagedFindings);
    EXPECT_FALSE(RunStateFromJson(QJsonDocument(damaged).toJson()).has_value());
}

} // namespace
