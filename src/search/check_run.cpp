#include "search/check_run.h"

#include "base/precise_timer.h"
#include "search/address.h"
#include "search/browser.h"
#include "sentences/sentences.h"
#include "sources/source_reader.h"
#include "sources/source_text.h"

#include <QSet>
#include <QTimer>

#include <algorithm>

QList<VerdictKind> MarkOrder(const RunState &state)
{
    const auto count = [&](VerdictKind kind) {
        return std::count(state.marks.begin(), state.marks.end(), kind);
    };
    if (count(VerdictKind::Found) == state.findings.size() &&
        count(VerdictKind::QuotedHit) == state.quotedHits.size() &&
        count(VerdictKind::Possible) == state.possible.size() && count(VerdictKind::NotFound) == 0)
        return state.marks;
    QList<VerdictKind> marks;
    marks.insert(marks.end(), state.findings.size(), VerdictKind::Found);
    marks.insert(marks.end(), state.quotedHits.size(), VerdictKind::QuotedHit);
    marks.insert(marks.end(), state.possible.size(), VerdictKind::Possible);
    return marks;
}

CheckRun::CheckRun(IBrowser *browser, RunTiming timing, QObject *parent)
    : QObject(parent), m_browser(browser), m_timing(timing)
{
    m_pace = MakePreciseTimer(this, 15 * m_timing.secondMs, false);
    m_countdownTimer = MakePreciseTimer(this, m_timing.secondMs, false);
    m_analysis = MakePreciseTimer(this, m_timing.analysisDelayMs, true);
    connect(m_pace, &QTimer::timeout, this, &CheckRun::PaceTick);
    connect(m_countdownTimer, &QTimer::timeout, this, &CheckRun::CountdownTick);
    connect(m_analysis, &QTimer::timeout, this, &CheckRun::AnalysisTick);
    m_deferred = MakePreciseTimer(this, 0, true);
    connect(m_deferred, &QTimer::timeout, this, [this] {
        SearchOn(m_deferredEngine);
        // The next tick comes half a pace after this search, not after the tick that held it
        // back: the other engine's page would not have come yet, and a lateness kept from
        // tick to tick would only grow.
        if (m_pace->isActive())
            m_pace->start();
    });
    if (m_browser)
        connect(m_browser, &IBrowser::DocumentComplete, this, &CheckRun::PageCompleted);
}

void CheckRun::SetEngines(EngineChoice choice)
{
    // A running check keeps the engines it began with; a stopped one keeps what each engine
    // holds (a sentence kept for a paused engine is searched again on it) unless they change.
    if (IsRunning() || choice == m_choice)
        return;
    m_choice = choice;
    m_engines = EnginesOf(choice);
    for (Lane &lane : m_lanes)
        lane = {};
    m_turn = 0;
    m_pace->setInterval(PaceMs(PaceSeconds()));
    SetCountdown(CountdownOf(PaceSeconds()));
}

void CheckRun::SetEngineBrowser(Engine engine, IBrowser *browser)
{
    IBrowser *&slot = m_engineBrowsers[int(engine)];
    if (slot && slot != m_browser)
        disconnect(slot, nullptr, this, nullptr);
    slot = browser;
    if (browser && browser != m_browser)
        connect(browser, &IBrowser::DocumentComplete, this,
                [this, engine](quint64 navigation, const PageSnapshot &page) {
                    PageCompletedOn(engine, navigation, page);
                });
}

IBrowser *CheckRun::BrowserOf(Engine engine) const
{
    IBrowser *own = m_engineBrowsers[int(engine)];
    return own ? own : m_browser;
}

Engine CheckRun::EngineToShow() const
{
    for (const Engine engine : m_engines)
        if (m_lanes[int(engine)].paused)
            return engine;
    return m_lastEngine;
}

int CheckRun::CountdownOf(int seconds) const
{
    const int engines = int(m_engines.size());
    return (seconds + engines - 1) / engines;
}

CheckRun::~CheckRun() = default;

void CheckRun::SetSourceReader(ISourceReader *reader)
{
    if (m_sources)
        disconnect(m_sources, nullptr, this, nullptr);
    m_sources = reader;
    if (m_sources) {
        connect(m_sources, &ISourceReader::PageRead, this, &CheckRun::SourceRead);
        connect(m_sources, &ISourceReader::PageFailed, this, &CheckRun::SourceFailed);
    }
}

void CheckRun::SetSite(int index)
{
    m_site = index;
}

void CheckRun::SelectSpeed(int seconds)
{
    m_speed = seconds;
    SetCountdown(CountdownOf(seconds));
    // Changing the interval of a running timer restarts its period, as a pace change
    // during a run should.
    m_pace->setInterval(PaceMs(m_speed));
}

void CheckRun::SetCountdown(int value)
{
    m_countdown = value;
    emit CountdownChanged(value);
}

int CheckRun::PaceSeconds() const
{
    return m_shortText ? kShortPace : m_speed;
}

bool CheckRun::IsRunning() const
{
    return m_pace->isActive();
}

bool CheckRun::TextDiffersFromCheck(const QString &text) const
{
    return m_cut && !m_queue.IsEmpty() && text != m_checkedText;
}

void CheckRun::SetLeaveOut(LeaveOut leaveOut, const QList<LeftOutSpan> &spans)
{
    m_nextLeaveOut = leaveOut;
    m_nextSpans = spans;
}

bool CheckRun::IsQuotedHit(const QString &sentence) const
{
    return !m_leaveOut.quotations && sentence.contains(QLatin1Char('"'));
}

bool CheckRun::Start(const QString &text, int lineCount, bool newCheck)
{
    Stop();
    const bool finishedWithOtherText = m_cut && m_queue.IsEmpty() && text != m_checkedText;
    if (!m_cut || finishedWithOtherText || newCheck)
        Cut(text);
    else if (m_nextLeaveOut != m_leaveOut && text == m_checkedText)
        Recut();
    SetRemaining(m_queue.Count());
    if (m_queue.IsEmpty())
        return false; // a pace that could only tick idly is no check
    m_pace->setInterval(PaceMs(m_speed));
    m_shortText = lineCount < kShortTextLines;
    if (m_shortText) {
        m_pace->setInterval(PaceMs(kShortPace));
        SetCountdown(CountdownOf(kShortPace));
    }
    // The user has answered what paused an engine: each goes on with its own sentence.
    for (const Engine engine : m_engines)
        if (m_lanes[int(engine)].paused)
            Resume(engine);
    CountdownStep();
    m_pace->start();
    m_sinceStart.start();
    ReadNextSource(); // a kept check may have sources still to read
    return true;
}

void CheckRun::StopClock()
{
    if (m_sinceStart.isValid()) {
        m_elapsedMs += m_sinceStart.elapsed();
        m_sinceStart.invalidate();
    }
}

void CheckRun::Stop()
{
    StopClock();
    ++m_stops;
    m_pace->stop();
    m_countdownTimer->stop();
    m_deferred->stop();
}

qint64 CheckRun::ElapsedMs() const
{
    return m_elapsedMs + (m_sinceStart.isValid() ? m_sinceStart.elapsed() : 0);
}

qint64 CheckRun::SecondsLeft() const
{
    const qint64 engines = m_engines.size();
    return (qint64(m_queue.Count()) * PaceSeconds() + engines - 1) / engines;
}

RunState CheckRun::State() const
{
    RunState state;
    state.text = m_checkedText;
    state.lineCount = m_checkedLines;
    state.queue = m_queue.Lines();
    state.checked = m_checked.Lines();
    state.findings = m_findings;
    state.quotedHits = m_quotedHits;
    state.possible = m_possible;
    state.marks = m_marks;
    state.searchesSaved = m_searchesSaved;
    state.leaveOut = m_leaveOut;
    state.leftOutSpans = m_leftOutSpans;
    state.leftOut = m_leftOut;
    state.sourcesOpened = m_sourcesOpened;
    state.sourcesWaiting = m_sourcesWaiting + m_sourcesRetry;
    if (!m_sourceReading.isEmpty())
        state.sourcesWaiting.prepend(m_sourceReading); // read again after a restart
    state.site = m_site;
    state.speed = m_speed;
    state.engines = m_choice;
    state.queuedCount = m_queuedCount;
    state.elapsedMs = ElapsedMs();
    return state;
}

void CheckRun::Restore(const RunState &state)
{
    Stop();
    DropWaiting();
    m_queue = LineList(state.queue);
    m_checked = LineList(state.checked);
    m_findings = state.findings;
    m_quotedHits = state.quotedHits;
    m_possible = state.possible;
    m_marks = MarkOrder(state);
    m_searchesSaved = state.searchesSaved;
    m_leaveOut = m_nextLeaveOut = state.leaveOut;
    m_leftOutSpans = m_nextSpans = state.leftOutSpans;
    m_leftOut = state.leftOut;
    m_sourcesOpened = state.sourcesOpened;
    m_sourcesWaiting = state.sourcesWaiting;
    m_sourcesRetry.clear();
    m_sourcesRetried.clear();
    m_sourceReading.clear();
    m_cut = true;
    m_checkedText = state.text;
    m_checkedLines = state.lineCount;
    m_queuedCount = state.queuedCount;
    m_elapsedMs = state.elapsedMs;
    m_site = state.site;
    for (Lane &lane : m_lanes)
        lane = {};
    m_turn = 0;
    SetEngines(state.engines);
    RememberVerdicts();
    m_shortText = state.lineCount < kShortTextLines;
    SelectSpeed(state.speed);
    emit QueueCut(m_queuedCount);
    SetRemaining(m_queue.Count());
    emit ProgressChanged(m_checked.Count());
    emit Restored();
}

void CheckRun::EmptyStores()
{
    DropWaiting();
    for (Lane &lane : m_lanes)
        lane.held.reset(), lane.tries = 0;
    m_queue.Clear();
    m_checked.Clear();
    m_findings.clear();
    m_quotedHits.clear();
    m_possible.clear();
    m_marks.clear();
    m_known.clear();
    m_sourceEngines.clear();
    m_searchesSaved = 0;
    m_leftOut.clear();
    m_leftOutSpans.clear();
    m_sourcesOpened.clear();
    m_sourcesWaiting.clear();
    m_sourcesRetry.clear();
    m_sourcesRetried.clear();
    m_sourceReading.clear(); // its page, should it still come, is not this check's
    m_cut = false;
    m_elapsedMs = 0;
    m_sinceStart.invalidate(); // nothing to check: the clock starts again with the next Start
    emit Reset();
}

void CheckRun::Clear()
{
    EmptyStores();
    SetRemaining(0);
    SetCountdown(CountdownOf(m_speed));
}

void CheckRun::Cancel()
{
    EmptyStores();
}

void CheckRun::Cut(const QString &text)
{
    EmptyStores();
    QString marker;
    m_leaveOut = m_nextLeaveOut;
    m_leftOutSpans = m_nextSpans;
    PrepareQueue(text, m_queue, marker, m_leftOutSpans, &m_leftOut);
    m_cut = true;
    m_checkedText = text;
    m_checkedLines = text.isEmpty() ? 0 : int(text.count(QLatin1String("\r\n"))) + 1;
    m_queuedCount = m_queue.Count();
    emit QueueCut(m_queuedCount);
}

void CheckRun::Recut()
{
    // The sentence items that have their verdict: the lines of the cut the check was made
    // with that went to the checked list, from the head, in order. A queue changed by hand
    // since has lost that order; its judged phrases are then matched by their words.
    LineList before;
    QList<int> beforeOrigins;
    QString marker;
    PrepareQueue(m_checkedText, before, marker, m_leftOutSpans, nullptr, &beforeOrigins);
    const int judgedCount = m_checked.Count();
    bool byItem = before.Count() >= judgedCount && beforeOrigins.size() == before.Count();
    for (int i = 0; byItem && i < judgedCount; ++i)
        byItem = before.Line(i) == m_checked.Line(i);
    QSet<int> judgedItems;
    QHash<QString, int> judgedPhrases;
    for (int i = 0; i < judgedCount; ++i) {
        if (byItem)
            judgedItems.insert(beforeOrigins.at(i));
        else
            ++judgedPhrases[m_checked.Line(i)];
    }

    LineList fresh;
    QList<int> origins;
    QList<LeftOutSentence> leftOut;
    marker.clear();
    PrepareQueue(m_checkedText, fresh, marker, m_nextSpans, &leftOut, &origins);
    // A sentence judged already keeps its verdict and is not searched again, whatever
    // phrase the new cut makes of it.
    QStringList queue;
    for (int i = 0; i < fresh.Count(); ++i) {
        const QString &line = fresh.Lines().at(i);
        if (byItem && judgedItems.contains(origins.at(i)))
            continue;
        auto it = judgedPhrases.find(line);
        if (it != judgedPhrases.end() && *it > 0) {
            --*it;
            continue;
        }
        queue.append(line);
    }
    if (m_waiting && (queue.isEmpty() || queue.constFirst() != m_waiting->sentence))
        DropWaiting(); // its sentence is no longer the head: its page settles nothing
    m_queue = LineList(queue);
    m_leaveOut = m_nextLeaveOut;
    m_leftOutSpans = m_nextSpans;
    m_leftOut = leftOut;
    m_queuedCount = m_checked.Count() + m_queue.Count();
    emit QueueCut(m_queuedCount);
    emit ProgressChanged(m_checked.Count());
}

// A queue trimmed again no longer holds the waiting search's sentence as it was sent, so
// that search settles nothing; the head goes out again at the next tick.
void CheckRun::TrimQueue()
{
    DropWaiting();
    TrimPass(m_queue);
}

void CheckRun::LastCharacterStep()
{
    DropWaiting();
    ::LastCharacterStep(m_queue);
    m_queuedCount = m_queue.Count();
    emit QueueCut(m_queuedCount);
}

void CheckRun::DropWaiting()
{
    m_analysis->stop();
    m_deferred->stop();
    m_waiting.reset();
    m_state = {};
    m_tries = 0;
}

void CheckRun::SetRemaining(int value)
{
    m_remaining = value;
    emit RemainingChanged(value);
}

// One countdown step: n becomes n - 1, and the countdown stays on unless n was 1. A
// countdown at 0 or below runs on into negative numbers until the next tick.
void CheckRun::CountdownStep()
{
    const int n = m_countdown;
    SetCountdown(n - 1);
    if (n == 1)
        m_countdownTimer->stop();
    else if (!m_countdownTimer->isActive())
        m_countdownTimer->start();
}

void CheckRun::CountdownTick()
{
    emit CountdownStepped();
    CountdownStep();
}

void CheckRun::PaceTick()
{
    if (IsTwoEngines()) {
        PaceTickOfTwo();
        return;
    }
    bool stillLoading = false;
    if (m_waiting) {
        if (m_state.pageArrived && !m_state.rereading) {
            // Its page is here but the analysis has not run yet (a pace shorter than the
            // analysis delay): judge it now, as it stands now, rather than search the
            // sentence twice. A page read again settles it when its reading comes.
            m_analysis->stop();
            if (AskToReread()) {
                stillLoading = true;
            } else if (!Analyse()) {
                return; // the run stopped on it
            }
        } else if (m_browser && m_browser->IsLoading(m_waiting->id)) {
            // A page still on its way (a slow site, a page of megabytes being read) is
            // waited for: searching again would only throw its load away. It is no try.
            if (m_sinceSearch.elapsed() >= m_timing.pageWaitMs) {
                Halt(PageKind::TooSlow, 0);
                return;
            }
            stillLoading = true;
        } else if (++m_tries >= m_timing.maxTries) {
            // No answer to any of its searches: the site cannot be reached, or drops the
            // connection. Nothing can be said of this sentence, nor of the ones after it.
            Halt(PageKind::NoAnswer, 0);
            return;
        }
    }
    if (m_checked.Count() >= 1)
        emit ProgressChanged(m_checked.Count());

    if (stillLoading) {
        m_analysis->stop(); // it is judged when its page comes
        m_state.analysisDue = true;
    } else {
        // A phrase searched before in this check takes that search's verdict, unsearched.
        SettleRepeatedHeads();
        if (!m_queue.IsEmpty()) {
            // The same sentence again when its search got no page: a new search, new id.
            const int tries = m_waiting ? m_tries : 0;
            DropWaiting();
            m_tries = tries;
            Search search;
            search.sentence = m_queue.Line(0);
            search.site = m_site;
            search.address = EngineSearchAddress(Engine::Google, m_site, search.sentence);
            m_current = search.sentence;
            m_waiting = search;
            m_waiting->id = m_browser ? m_browser->Navigate(search.address) : 0;
            m_sinceSearch.start();
            m_analysis->setInterval(m_timing.analysisDelayMs);
            m_analysis->start();
            emit Searched(*m_waiting);
        } else {
            m_current.clear();
        }
    }

    SetCountdown(PaceSeconds());
    if (!m_queue.IsEmpty() && !m_countdownTimer->isActive())
        m_countdownTimer->start();
}

void CheckRun::PageCompleted(quint64 navigation, const PageSnapshot &page)
{
    PageCompletedOn(Engine::Google, navigation, page);
}

void CheckRun::PageCompletedOn(Engine browser, quint64 navigation, const PageSnapshot &page)
{
    if (!IsTwoEngines() && BrowserOf(browser) != m_browser)
        return; // an engine this check does not ask: nothing of its browser is the run's
    // Navigation ids are the browser's own: a page is the waiting search's only from the
    // browser it was sent to.
    const bool own = m_waiting && navigation != 0 && navigation == m_waiting->id &&
                     BrowserOf(m_waiting->engine) == BrowserOf(browser);
    const Engine engine = own ? m_waiting->engine : browser;
    const bool empty = page.bodyRead && page.text.trimmed().isEmpty() && page.links.isEmpty();
    if (page.loadFailed || !page.bodyRead || (own && empty)) {
        // No answer from the site, or nothing to read (an empty page is what a browser
        // shows while it recovers): nothing to judge. The search, if it was this page's,
        // goes out again at the next tick and counts as a try.
        if (own) {
            m_analysis->stop();
            m_state = {};
        }
        if (!page.loadFailed && !page.bodyRead)
            emit PageUnreadable(navigation);
        return;
    }
    m_pageText.SetText(page.text);
    // Its own page is read as the analysis reads it: one that shows the phrase is no
    // challenge, whatever its results quote.
    const QStringList messages =
        own ? ReadEnginePage(engine, page, m_waiting->site, m_waiting->sentence).challengeMessages
            : EngineChallengeMessagesOf(engine, page, m_site);
    if (!messages.isEmpty() && IsTwoEngines()) {
        Pause(engine, PageKind::Challenge, page.httpStatus, messages);
        return;
    }
    if (!own && IsTwoEngines() && m_lanes[int(engine)].paused && IsRunning()) {
        // The user has answered the check in the engine's browser, and it shows one of the
        // engine's results pages again: the engine goes on. The page itself settles nothing.
        const Lane &lane = m_lanes[int(engine)];
        const PageKind kind = ReadEnginePage(engine, page, m_site, lane.held.value_or(QString())).kind;
        if (kind == PageKind::Found || kind == PageKind::Possible || kind == PageKind::NotFound)
            Resume(engine);
        return;
    }
    if (!messages.isEmpty()) {
        // The sentence behind this page was never really searched: it stays at the head
        // and is searched again after the user has answered the check.
        DropWaiting();
        Stop();
        emit ChallengeSeen(messages);
        return;
    }
    if (!own)
        return; // a home page, a late page of an earlier search: stored, never judged
    m_state.pageArrived = true;
    m_state.page = page;
    if (m_state.rereading) {
        m_state.rereading = false;
        Analyse();
    } else if (m_state.analysisDue) {
        Analyse();
    }
}

void CheckRun::AnalysisTick()
{
    m_analysis->stop();
    if (!m_waiting) {
        // Cancelled since (Clear, a new document): nothing to judge.
        SetRemaining(m_queue.Count());
        return;
    }
    if (!m_state.pageArrived) {
        // Judge only the page this search produced: wait for it.
        m_state.analysisDue = true;
        return;
    }
    if (!AskToReread())
        Analyse();
}

// The waiting search's page is judged as it stands now: results that its scripts drew after
// loading count. True when it is being read again; its reading then settles it.
bool CheckRun::AskToReread()
{
    m_state.rereading = true; // before asking: the reading may come back at once
    if (m_browser && m_browser->Reread(m_waiting->id))
        return true;
    m_state.rereading = false;
    return false;
}

void CheckRun::Halt(PageKind kind, int httpStatus)
{
    DropWaiting();
    Stop();
    emit NeedsAttention(kind, httpStatus);
}

bool CheckRun::Analyse()
{
    const Search search = *m_waiting;
    const PageSnapshot page = m_state.page;
    // The page answers the search as it was sent: the site it went to, not the one selected now.
    const PageReading reading = ReadEnginePage(search.engine, page, search.site, search.sentence);
    if (reading.kind != PageKind::Found && reading.kind != PageKind::Possible &&
        reading.kind != PageKind::NotFound) {
        // Only a result showing the phrase, a results page or a no-results page is
        // evidence; a person looks at the rest.
        if (IsTwoEngines())
            Pause(search.engine, reading.kind, page.httpStatus, reading.challengeMessages);
        else
            Halt(reading.kind, page.httpStatus);
        return false;
    }
    DropWaiting();
    Record(search, reading.kind, reading.evidence, reading.sources);
    return true;
}

void CheckRun::Record(const Search &search, PageKind kind, const Evidence &evidence,
                      const QList<Source> &sources, bool fromSource)
{
    Settle(IsTwoEngines() ? int(m_queue.Lines().indexOf(search.sentence)) : 0, search, kind, evidence,
           sources, fromSource);
    AfterVerdicts();
}

void CheckRun::Settle(int line, const Search &search, PageKind kind, const Evidence &evidence,
                      const QList<Source> &sources, bool fromSource)
{
    m_known.insert(search.sentence,
                   {kind, search.site, search.address, evidence, sources, fromSource, search.engine});
    Verdict verdict{search, VerdictKind::NotFound};
    if (kind == PageKind::Found) {
        if (IsQuotedHit(search.sentence)) {
            verdict.kind = VerdictKind::QuotedHit;
            m_quotedHits.append(search.sentence);
        } else {
            verdict.kind = VerdictKind::Found;
            m_findings.append(
                Finding{search.sentence, search.address, sources, evidence, fromSource, search.engine});
            WantSource(evidence, search.engine);
        }
    } else if (kind == PageKind::Possible) {
        verdict.kind = VerdictKind::Possible;
        m_possible.append(
            Finding{search.sentence, search.address, sources, evidence, fromSource, search.engine});
    }
    if (verdict.kind != VerdictKind::NotFound)
        m_marks.append(verdict.kind);
    m_current = search.sentence; // what the window marks
    emit Settled(verdict);
    if (line >= 0 && line < m_queue.Count()) {
        m_checked.Append(m_queue.Line(line));
        m_queue.Delete(line);
    }
    ReleaseHeld(search.sentence);
}

void CheckRun::AfterVerdicts()
{
    if (!m_sourcesRetry.isEmpty()) {
        m_sourcesWaiting += std::exchange(m_sourcesRetry, {});
        ReadNextSource();
    }
    SetRemaining(m_queue.Count());
    const bool ended = m_queue.IsEmpty();
    if (ended)
        Stop(); // the check is over: nothing is left for the pace or the clock
    emit Recorded();
    if (ended)
        emit Ended();
}

// A phrase that stands more than once in the queue is searched once: the head that
// repeats a phrase searched before in this check takes that search's verdict.
void CheckRun::SettleRepeatedHeads()
{
    while (!m_waiting && SettleRepeatedHead()) {
    }
}

bool CheckRun::SettleRepeatedHead()
{
    if (m_queue.IsEmpty())
        return false;
    const auto known = m_known.constFind(m_queue.Line(0));
    if (known == m_known.cend())
        return false;
    const KnownVerdict verdict = *known;
    Search search;
    search.sentence = m_queue.Line(0);
    search.site = verdict.site;
    search.address = verdict.address;
    search.engine = verdict.engine;
    ++m_searchesSaved;
    Record(search, verdict.kind, verdict.evidence, verdict.sources, verdict.fromSource);
    return true;
}

// The verdicts a kept check holds, for the phrases still to come that repeat one of them.
void CheckRun::RememberVerdicts()
{
    m_known.clear();
    const auto find = [](const QList<Finding> &list, const QString &sentence) -> const Finding * {
        for (const Finding &f : list)
            if (f.sentence == sentence)
                return &f;
        return nullptr;
    };
    for (const QString &sentence : m_checked.Lines()) {
        if (m_known.contains(sentence))
            continue;
        const QString address = EngineSearchAddress(Engine::Google, m_site, sentence);
        if (const Finding *f = find(m_findings, sentence))
            m_known.insert(sentence, {PageKind::Found, m_site, f->address, f->evidence, f->sources,
                                      f->fromSource, f->engine});
        else if (const Finding *p = find(m_possible, sentence))
            m_known.insert(sentence, {PageKind::Possible, m_site, p->address, p->evidence, p->sources,
                                      p->fromSource, p->engine});
        else if (m_quotedHits.contains(sentence))
            m_known.insert(sentence, {PageKind::Found, m_site, address, {}, {}, false, Engine::Google});
        else
            m_known.insert(sentence, {PageKind::NotFound, m_site, address, {}, {}, false, Engine::Google});
    }
}

// The page a finding's evidence names is read once in this check, one page at a time.
void CheckRun::WantSource(const Evidence &evidence, Engine engine)
{
    const QString &address = evidence.address;
    if (!m_sources || address.isEmpty() || address == m_sourceReading || m_sourcesOpened.contains(address) ||
        m_sourcesWaiting.contains(address) || m_sourcesRetry.contains(address))
        return;
    m_sourceEngines.insert(address, engine);
    m_sourcesWaiting.append(address);
    ReadNextSource();
}

void CheckRun::ReadNextSource()
{
    if (!m_sources || !m_sourceReading.isEmpty() || m_sourcesWaiting.isEmpty() || m_queue.IsEmpty())
        return;
    m_sourceReading = m_sourcesWaiting.takeFirst();
    // Every sentence the page may settle: those without a verdict, and the possible matches
    // it may show whole.
    QStringList phrases = m_queue.Lines();
    for (const Finding &match : m_possible)
        phrases.append(match.sentence);
    phrases.removeDuplicates();
    m_sources->Read(m_sourceReading, phrases);
}

void CheckRun::SourceFailed(const QString &address)
{
    if (address != m_sourceReading)
        return; // not this check's
    m_sourceReading.clear();
    if (!m_sourcesRetried.contains(address)) {
        // Tried once more after the next verdict: a server busy a moment ago may answer then.
        m_sourcesRetried.append(address);
        m_sourcesRetry.append(address);
    } else {
        // Skipped: its sentences go on to their searches.
        m_sourcesOpened.append(address);
    }
    ReadNextSource();
}

// Every sentence still without a verdict that the page holds word for word is found on it;
// one that the page holds most of in the same order is a possible match on it. Neither
// needs a search of its own. The head whose search is on its way waits for that search.
void CheckRun::SourceRead(const QString &address, const QString &title, const QString &,
                          const QList<SourceMatch> &matches)
{
    if (address != m_sourceReading)
        return;
    m_sourcesOpened.append(address);
    m_sourceReading.clear();
    QHash<QString, SourceMatch> shown;
    for (const SourceMatch &match : matches)
        shown.insert(match.phrase, match);
    const QString current = m_current;
    // A finished check stays as it ended.
    const bool confirmed = !m_queue.IsEmpty() && ConfirmPossibleMatches(shown, address, title);
    bool settled = false;
    const bool two = IsTwoEngines();
    for (int line = m_waiting && !two ? 1 : 0; line < m_queue.Count();) {
        const QString sentence = m_queue.Line(line);
        const auto match = shown.constFind(sentence);
        if (match == shown.cend() || (two && m_waiting && sentence == m_waiting->sentence)) {
            ++line;
            continue;
        }
        const PageKind kind = match->wordForWord ? PageKind::Found : PageKind::Possible;
        Search search;
        search.sentence = sentence;
        search.site = m_site;
        // Settled on a page that one engine's result named: the finding is that engine's.
        search.engine = m_sourceEngines.value(address, Engine::Google);
        search.address = EngineSearchAddress(search.engine, m_site, sentence);
        ++m_searchesSaved;
        Settle(line, search, kind, {title, address, match->passage}, {{title, address}}, true);
        settled = true;
    }
    m_current = current; // the sentence whose search was last sent
    if (settled)
        AfterVerdicts();
    else if (confirmed)
        emit Recorded(); // kept with the check
    ReadNextSource();
}

// A possible match that a later source page holds word for word is found there: the page
// shows it. A verdict only ever goes that way; a finding stays one.
bool CheckRun::ConfirmPossibleMatches(const QHash<QString, SourceMatch> &shown, const QString &address,
                                      const QString &title)
{
    bool any = false;
    for (qsizetype i = 0; i < m_possible.size();) {
        const auto match = shown.constFind(m_possible.at(i).sentence);
        if (match == shown.cend() || !match->wordForWord) {
            ++i;
            continue;
        }
        const QString passage = match->passage;
        // Its mark keeps its place among the marks, and so its row in the table; the finding
        // stands among the findings where that place puts it.
        qsizetype mark = -1;
        for (qsizetype k = 0, seen = 0; k < m_marks.size() && mark < 0; ++k)
            if (m_marks.at(k) == VerdictKind::Possible && seen++ == i)
                mark = k;
        Finding finding = m_possible.takeAt(i);
        finding.evidence = {title, address, passage};
        finding.sources = {{title, address}};
        auto known = m_known.find(finding.sentence);
        if (known != m_known.end()) {
            known->kind = PageKind::Found;
            known->evidence = finding.evidence;
            known->sources = finding.sources;
        }
        const QString sentence = finding.sentence;
        const VerdictKind kind = IsQuotedHit(sentence) ? VerdictKind::QuotedHit : VerdictKind::Found;
        const qsizetype before = mark < 0 ? -1 : std::count(m_marks.begin(), m_marks.begin() + mark, kind);
        if (mark >= 0)
            m_marks[mark] = kind;
        // Its evidence is the page being read, which is read already: nothing more to ask for.
        if (kind == VerdictKind::QuotedHit)
            m_quotedHits.insert(before < 0 ? m_quotedHits.size() : before, sentence);
        else
            m_findings.insert(before < 0 ? m_findings.size() : before, finding);
        any = true;
        emit PossibleConfirmed(
            sentence, kind == VerdictKind::Found ? (before < 0 ? m_findings.size() - 1 : before) : -1);
    }
    return any;
}
