#pragma once

#include "base/line_list.h"
#include "search/engine.h"
#include "search/page_snapshot.h"
#include "search/page_verdict.h"
#include "sentences/sentences.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class IBrowser;
class ISourceReader;
struct SourceMatch;
class QTimer;

// The clock of a check run. A countdown second, and with it every pace, is secondMs long;
// tests shrink it to step a run in milliseconds.
struct RunTiming
{
    int secondMs = 1000;        // one step of the countdown; a pace of 15 is 15 of these
    int analysisDelayMs = 1000; // from a search to the look at its page
    int maxTries = 3;           // searches of one sentence without an answer before the run stops
    // How long a search's page may take to load and be read before the run stops on it. A
    // page that is on its way is waited for: only a search that got no page is a try.
    int pageWaitMs = 60000;
};

// What the user has chosen to leave out of the searches (see left_out.h).
struct LeaveOut
{
    bool quotations = true; // quoted passages and block quotations
    bool bibliography = true;
    friend bool operator==(const LeaveOut &, const LeaveOut &) = default;
};

// One search as it was sent: the sentence as the text holds it, the address it went to
// and the site it was sent for. Only the page the browser reports for id settles it.
struct Search
{
    quint64 id = 0;
    QString sentence;
    QString address;
    int site = 0;
    Engine engine = Engine::Google; // the engine it was sent to
};

enum class VerdictKind {
    Found,     // a web result shows it: recorded as a finding
    QuotedHit, // a web result shows it, but the sentence holds a double quote: marked, not recorded
    Possible,  // results were listed, none shows it: shown as a possible match, never counted
    NotFound,
};

struct Verdict
{
    Search search;
    VerdictKind kind = VerdictKind::NotFound;
};

// A found sentence, or a possible match (then without evidence).
struct Finding
{
    QString sentence;               // as the text holds it
    QString address;                // the search address, on the site it was searched on
    QList<Source> sources;          // the page's first web results, in its order (at most three)
    Evidence evidence = {};         // the result that shows the phrase, or the source page's passage
    bool fromSource = false;        // settled on a source page the program opened, unsearched
    Engine engine = Engine::Google; // the engine whose page (or whose result's page) settled it
};

// What a check run holds between two verdicts: enough to take it up again after the
// program ends (see run_state.h for how it is kept on disk).
struct RunState
{
    QString text;      // the text as it was checked, lines joined by CR LF
    int lineCount = 0; // its number of lines
    QStringList queue; // sentences still without a verdict, the head first
    QStringList checked;
    QList<Finding> findings;
    QStringList quotedHits;  // found, but holding a double quote: marked, not recorded
    QList<Finding> possible; // possible matches: listed and marked, never counted
    // The kind of each marked verdict (Found, QuotedHit, Possible) in the order they came:
    // the findings table interleaves its two kinds of rows by it, and the text box goes
    // back to the last mark. Empty for a check kept before the order was: then findings,
    // quoted hits and possible matches, each kind in its own order.
    QList<VerdictKind> marks;
    int searchesSaved = 0; // sentences settled without a search of their own
    // What the check leaves out: the switches it was cut with, the stretches of its text
    // they cover (in the text's characters), and the sentences not searched for it.
    LeaveOut leaveOut = {false, false};
    QList<LeftOutSpan> leftOutSpans;
    QList<LeftOutSentence> leftOut;
    QStringList sourcesOpened;  // source pages read (or given up on) in this check
    QStringList sourcesWaiting; // source pages still to read
    int site = 0;
    int speed = 15;
    EngineChoice engines = EngineChoice::GoogleAlone; // a check kept before there was a choice: Google
    int queuedCount = 0;                              // the queue's length when it was cut
    qint64 elapsedMs = 0;                             // how long the check has run so far
};

// The state's marks when they hold as many of each kind as its lists; otherwise (a check
// kept before the order was) findings, quoted hits and possible matches one kind after
// the other.
QList<VerdictKind> MarkOrder(const RunState &state);

// A check run: the sentence queue cut from one text, the searches sent at a fixed pace,
// the verdict of each from its own result page, and the findings. It knows nothing of
// widgets; the window shows what it holds and forwards the user's acts to it.
//
// What becomes of a search that is still waiting for its verdict:
// - Stop keeps it; its analysis still runs when due, and Start resumes at the head.
// - A challenge page stops the run and drops it: the sentence stays at the head and is
//   searched again at the next tick after Start.
// - A site change keeps it: its verdict comes from its own page, read with the notices of
//   the site it was searched on. A page lost to the site's home page is searched again at
//   the next tick.
// - Clear, loading a document and emptying the text cancel it; its page, should it still
//   come, is only stored.
// - A page that cannot be read, or no page at all, never settles it: the sentence is
//   searched again at the next tick, and after its tries the run stops and says so. A page
//   still loading or being read is waited for, up to the page wait, and is not a try.
// - A page that is neither a results page nor a no-results page (a robot check, the cookie
//   question, an error, anything unknown) settles nothing either: the run stops, the
//   sentence stays at the head, and the user looks at the page.
//
// With two engines the sentences go to them in turn, one search each half pace, so that
// neither is asked more often than once a pace (counted from its own last search). One
// search waits at a time. A page that needs a person (or no answer, or too slow a page) on
// one engine pauses that engine alone: the sentence it was searching is kept for it, to be
// searched again on it, and the other engine takes the next sentences at its own pace. The
// paused engine goes on when the user presses Start, or when its browser shows one of its
// results pages again (the user answered the check). When every engine of the check is
// paused, or only a paused engine's sentences are left, the run stops as with one engine.
class CheckRun final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckRun)

public:
    static constexpr int kShortTextLines = 50; // texts with fewer lines run at the short pace
    static constexpr int kShortPace = 2;

    explicit CheckRun(IBrowser *browser, RunTiming timing = {}, QObject *parent = nullptr);
    ~CheckRun() override;

    // ---- settings -----------------------------------------------------------------
    // Reads the pages that findings name, so that later sentences they hold need no search
    // of their own; without a reader every sentence is searched.
    void SetSourceReader(ISourceReader *reader);
    void SetSite(int index);
    int Site() const { return m_site; }
    // The engines the check asks. Takes effect at once on a stopped run; the pace follows.
    void SetEngines(EngineChoice choice);
    EngineChoice Engines() const { return m_choice; }
    int EngineCount() const { return int(m_engines.size()); }
    // The browser an engine's searches go to; without one an engine shares the browser the
    // run was made with. Its pages are read as that engine's.
    void SetEngineBrowser(Engine engine, IBrowser *browser);
    IBrowser *BrowserOf(Engine engine) const;
    // A speed choice of 15, 30 or 60: the countdown shows it and the pace follows it at
    // once (a running pace restarts its period).
    void SelectSpeed(int seconds);
    int Speed() const { return m_speed; }
    // The seconds between two searches of one engine: the speed choice, or the short pace of
    // a short text.
    int PaceSeconds() const;
    // What the countdown counts from for a pace of seconds: the time between two searches of
    // the check, a pace shared among its engines (rounded up to a whole second).
    int CountdownOf(int seconds) const;
    void SetCountdown(int value);
    int Countdown() const { return m_countdown; }

    // What the next cut leaves out: the switches and the stretches of the text they cover.
    // A stopped or finished check of the same text whose switches differ is cut again at
    // the next Start: the sentences it has judged keep their verdicts, and only those
    // still without one are searched.
    void SetLeaveOut(LeaveOut leaveOut, const QList<LeftOutSpan> &spans);
    LeaveOut LeftOutChoice() const { return m_leaveOut; }
    const QList<LeftOutSpan> &LeftOutSpans() const { return m_leftOutSpans; }
    const QList<LeftOutSentence> &LeftOut() const { return m_leftOut; }

    // ---- the user's acts ----------------------------------------------------------
    // True when Start would have to ask: a stopped check still has sentences to search
    // and the text is no longer the one they were cut from.
    bool TextDiffersFromCheck(const QString &text) const;
    // Starts or resumes. text is the whole text (lines joined by CR LF) and lineCount its
    // number of lines. A text that was never cut, or a finished check followed by another
    // text, or newCheck, is cut into a new queue; otherwise the run resumes at the head.
    // False, and nothing runs, when no sentence is left to search.
    bool Start(const QString &text, int lineCount, bool newCheck = false);
    void Stop();
    // Clear: queue, checked list, findings and counts back to the start; a waiting search
    // is cancelled. Timers go on as they were.
    void Clear();
    // Loading a document or emptying the text: as Clear, but the remaining count and the
    // countdown keep what they show.
    void Cancel();
    // Cuts text into a new queue (a new check), keeping timers as they are.
    void Cut(const QString &text);
    // Takes up a check kept from an earlier session, stopped, with nothing waiting: the
    // next Start goes on at its head. Restored() follows.
    void Restore(const RunState &state);
    // What the run holds now, as Restore takes it.
    RunState State() const;
    // The two sub-steps of the preparation, for the hidden buttons that run them alone.
    void TrimQueue();
    void LastCharacterStep();

    // ---- ticks and pages ------------------------------------------------------------
    void PaceTick();
    void CountdownTick();
    void AnalysisTick();
    // A page of the browser the run was made with (Google's); PageCompletedOn for another
    // engine's browser.
    void PageCompleted(quint64 navigation, const PageSnapshot &page);
    void PageCompletedOn(Engine browser, quint64 navigation, const PageSnapshot &page);

    // ---- what it holds --------------------------------------------------------------
    bool IsRunning() const;
    // Every sentence of the check has its verdict (Ended() said so); a check that had nothing
    // to search is not finished.
    bool IsFinished() const { return m_cut && m_queue.IsEmpty() && !m_checked.IsEmpty() && !m_waiting; }
    const LineList &Queue() const { return m_queue; }
    const LineList &Checked() const { return m_checked; }
    const LineList &PageText() const { return m_pageText; }
    QString CurrentSentence() const { return m_current; }
    bool IsPaused(Engine engine) const { return m_lanes[int(engine)].paused; }
    // The engine whose page the user has to answer: the first paused one; otherwise the
    // engine of the last search sent.
    Engine EngineToShow() const;
    const std::optional<Search> &WaitingSearch() const { return m_waiting; }
    const QList<Finding> &Findings() const { return m_findings; }
    const QStringList &QuotedHits() const { return m_quotedHits; }
    const QList<Finding> &PossibleMatches() const { return m_possible; }
    // Every marked verdict's kind in the order they came; always as many of each kind as
    // Findings(), QuotedHits() and PossibleMatches() hold.
    const QList<VerdictKind> &Marks() const { return m_marks; }
    // Sentences settled without a search of their own: by an earlier search of the same
    // phrase, or on a source page.
    int SearchesSaved() const { return m_searchesSaved; }
    const QStringList &SourcesOpened() const { return m_sourcesOpened; }
    // How long the sentences still without a verdict take at the current pace: one pace
    // each, shared among the check's engines. 0 once every sentence has its verdict.
    qint64 SecondsLeft() const;
    // How long the check has run: the time between Start and Stop (or its last verdict),
    // summed over the sessions of this check; a new text or Clear starts it again.
    qint64 ElapsedMs() const;
    int Remaining() const { return m_remaining; }
    int QueuedCount() const { return m_queuedCount; } // the queue's length when it was cut
    bool IsCut() const { return m_cut; }
    const QString &CheckedText() const { return m_checkedText; }
    int CheckedLineCount() const { return m_checkedLines; }

    QTimer *PaceTimer() const { return m_pace; }
    QTimer *CountdownTimer() const { return m_countdownTimer; }
    QTimer *AnalysisTimer() const { return m_analysis; }
    const RunTiming &Timing() const { return m_timing; }

signals:
    void CountdownChanged(int value);
    void CountdownStepped(); // each countdown second, before the step
    void RemainingChanged(int remaining);
    void QueueCut(int queued);
    void ProgressChanged(int checked);
    void Searched(const Search &search);
    // A verdict, before the head moves to the checked list; a Found one is already among
    // Findings(), a Possible one among PossibleMatches().
    void Settled(const Verdict &verdict);
    // A possible match has been found on a source page after all: it has left
    // PossibleMatches(), its mark is Found where it was Possible, and it is Findings()[finding]
    // (with a double quote, among QuotedHits(), and finding is -1).
    void PossibleConfirmed(const QString &sentence, qsizetype finding);
    void Reset(); // queue, checked list and findings emptied
    // A verdict has been recorded: the head has moved to the checked list (and, when it was
    // found, to the findings), or a possible match has been confirmed. Emitted after Settled
    // and RemainingChanged.
    void Recorded();
    // The last sentence has its verdict: the run has stopped and its clock stands.
    void Ended();
    void Restored();
    void ChallengeSeen(const QStringList &messages);
    // A completed page whose body could not be read; settles nothing.
    void PageUnreadable(quint64 navigation);
    // The run stopped on a page that needs a person (kind Challenge, Consent, HttpError,
    // Unknown), on a sentence whose searches got no answer (NoAnswer), or on a page that did
    // not load and read within the page wait (TooSlow). The sentence is still at the head;
    // the browser shows what came.
    void NeedsAttention(PageKind kind, int httpStatus);
    // One engine of two met what NeedsAttention or ChallengeSeen would say (messages are the
    // challenge's, when it was one) while the other goes on; its sentence waits for it.
    void EnginePaused(Engine engine, PageKind kind, int httpStatus, const QStringList &messages);
    void EngineResumed(Engine engine);

private:
    struct Waiting
    {
        bool pageArrived = false;
        PageSnapshot page; // its own page
        bool analysisDue = false;
        bool rereading = false; // the analysis waits for the page as it stands now
    };
    // Judges the waiting search on its page; false when the page needed a person instead.
    bool Analyse();
    // Settles the head and then tells what changed.
    void Record(const Search &search, PageKind kind, const Evidence &evidence, const QList<Source> &sources,
                bool fromSource = false);
    // Moves the queue's line to the checked list with its verdict (and to the findings or
    // the possible matches), and remembers the verdict for the phrase.
    void Settle(int line, const Search &search, PageKind kind, const Evidence &evidence,
                const QList<Source> &sources, bool fromSource);
    // After one verdict or more: the remaining count, and the end of the check when none is
    // left.
    void AfterVerdicts();
    bool AskToReread();
    void SettleRepeatedHeads();
    bool SettleRepeatedHead();
    void RememberVerdicts();
    void WantSource(const Evidence &evidence, Engine engine);
    void ReadNextSource();
    void SourceRead(const QString &address, const QString &title, const QString &text,
                    const QList<SourceMatch> &matches);
    void SourceFailed(const QString &address);
    bool ConfirmPossibleMatches(const QHash<QString, SourceMatch> &shown, const QString &address,
                                const QString &title);
    void Halt(PageKind kind, int httpStatus);
    // With two engines: pauses engine (keeping its waiting sentence for it), or stops the run
    // when no engine is left to go on.
    void Pause(Engine engine, PageKind kind, int httpStatus, const QStringList &messages = {});
    void StopOnPaused();
    void Resume(Engine engine);
    void PaceTickOfTwo();
    // Sends the next search of engine, no sooner than a pace after its last one.
    void SearchOn(Engine engine);
    void SendSearch(Engine engine, const QString &sentence);
    // The next sentence for engine: its own kept one, or the first line no engine holds
    // (settling on the way the lines that repeat a phrase searched before). Empty when none.
    QString NextSentenceFor(Engine engine);
    bool HeldByAnother(const QString &sentence, Engine engine) const;
    void ReleaseHeld(const QString &sentence);
    bool IsTwoEngines() const { return m_engines.size() > 1; }
    int PaceMs(int seconds) const { return seconds * m_timing.secondMs / int(m_engines.size()); }
    // A hit on a sentence that holds a double quote is only marked, unless quotations are
    // left out, when the sentence searched is the text's own words.
    bool IsQuotedHit(const QString &sentence) const;
    // The same text cut again with other switches, keeping every verdict given.
    void Recut();
    void StopClock();
    void DropWaiting();
    void EmptyStores();
    void SetRemaining(int value);
    void CountdownStep();

    IBrowser *m_browser;
    IBrowser *m_engineBrowsers[kEngineCount] = {};
    RunTiming m_timing;
    EngineChoice m_choice = EngineChoice::GoogleAlone;
    QList<Engine> m_engines{Engine::Google};
    // What each engine of a check of two holds apart from the other.
    struct Lane
    {
        std::optional<QString> held; // its sentence to search again (no page yet, or paused)
        int tries = 0;               // searches of held without an answer
        bool paused = false;
        PageKind pausedKind = PageKind::Unknown;
        int pausedStatus = 0;
        QStringList pausedMessages;
        QElapsedTimer lastSearch; // since its last search was sent
    };
    Lane m_lanes[kEngineCount];
    int m_turn = 0; // the index among m_engines of the engine the next tick is for
    Engine m_lastEngine = Engine::Google;
    QTimer *m_deferred;  // a search held back until its engine's pace has passed
    quint64 m_stops = 0; // Stop calls: a tick sees whether it stopped the run
    Engine m_deferredEngine = Engine::Google;
    QTimer *m_pace;
    QTimer *m_countdownTimer;
    QTimer *m_analysis;

    int m_site = 0;
    int m_speed = 15;
    int m_countdown = 15;
    bool m_shortText = false;

    LineList m_queue;
    LineList m_checked;
    LineList m_pageText;
    QString m_current;
    std::optional<Search> m_waiting;
    Waiting m_state;
    int m_tries = 0;
    QList<Finding> m_findings;
    QStringList m_quotedHits;
    QList<Finding> m_possible;
    QList<VerdictKind> m_marks;
    // The verdict of each phrase searched in this check, for the same phrase again.
    struct KnownVerdict
    {
        PageKind kind;
        int site;
        QString address;
        Evidence evidence;
        QList<Source> sources;
        bool fromSource;
        Engine engine;
    };
    QHash<QString, KnownVerdict> m_known;
    QHash<QString, Engine> m_sourceEngines; // the engine whose result named each source page
    int m_searchesSaved = 0;
    ISourceReader *m_sources = nullptr;
    QStringList m_sourcesOpened;
    QStringList m_sourcesWaiting;
    QStringList m_sourcesRetry;   // failed once: read again after the next verdict
    QStringList m_sourcesRetried; // failed once already in this check
    QString m_sourceReading;      // the page being read now; empty when none
    QElapsedTimer m_sinceSearch;  // since the waiting search was sent
    qint64 m_elapsedMs = 0;       // summed over the stretches that have ended
    QElapsedTimer m_sinceStart;   // the stretch going on, while the pace runs
    int m_remaining = 0;
    int m_queuedCount = 0;

    LeaveOut m_leaveOut = {false, false};     // what the check was cut with
    LeaveOut m_nextLeaveOut = {false, false}; // what the next cut takes
    QList<LeftOutSpan> m_nextSpans;
    QList<LeftOutSpan> m_leftOutSpans;
    QList<LeftOutSentence> m_leftOut;

    bool m_cut = false;
    QString m_checkedText;
    int m_checkedLines = 0;
};
