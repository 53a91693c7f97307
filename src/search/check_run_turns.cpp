// The check run on two engines: the turns they take, the pace each keeps, and the engine
// that a page needing a person pauses while the other goes on.
#include "search/check_run.h"

#include "search/browser.h"

#include <QTimer>

// A tick every half pace. The engines take the ticks in turn, so that each is searched once a
// pace; a paused engine's tick passes idle rather than ask the other one twice as often.
void CheckRun::PaceTickOfTwo()
{
    const quint64 stops = m_stops;
    bool stillLoading = false;
    if (m_waiting) {
        const Engine engine = m_waiting->engine;
        if (m_state.pageArrived && !m_state.rereading) {
            m_analysis->stop();
            if (AskToReread())
                stillLoading = true;
            else
                Analyse(); // a page that needs a person pauses its engine; the other goes on
        } else if (BrowserOf(engine) && BrowserOf(engine)->IsLoading(m_waiting->id)) {
            if (m_sinceSearch.elapsed() >= m_timing.pageWaitMs)
                Pause(engine, PageKind::TooSlow, 0);
            else
                stillLoading = true;
        } else {
            // No page: the sentence is its engine's to search again at its next turn.
            Lane &lane = m_lanes[int(engine)];
            const QString sentence = m_waiting->sentence;
            const int tries = lane.tries + 1;
            if (tries >= m_timing.maxTries) {
                Pause(engine, PageKind::NoAnswer, 0);
            } else {
                DropWaiting();
                lane.held = sentence;
                lane.tries = tries;
            }
        }
        if (m_stops != stops)
            return; // no engine is left to go on, or no sentence
    }
    if (m_checked.Count() >= 1)
        emit ProgressChanged(m_checked.Count());

    if (stillLoading) {
        m_analysis->stop(); // it is judged when its page comes
        m_state.analysisDue = true;
    } else if (!m_waiting && !m_deferred->isActive()) {
        const Engine engine = m_engines.at(m_turn);
        m_turn = (m_turn + 1) % int(m_engines.size());
        if (!m_lanes[int(engine)].paused)
            SearchOn(engine);
        if (m_stops != stops)
            return;
    }

    SetCountdown(CountdownOf(PaceSeconds()));
    if (!m_queue.IsEmpty() && !m_countdownTimer->isActive())
        m_countdownTimer->start();
}

void CheckRun::SearchOn(Engine engine)
{
    Lane &lane = m_lanes[int(engine)];
    const QString sentence = NextSentenceFor(engine);
    if (!sentence.isEmpty()) {
        // A tick may come a little early after one that came late: the engine's own pace is
        // what the site sees, so the search waits for it.
        const qint64 paceMs = qint64(PaceSeconds()) * m_timing.secondMs;
        const qint64 since = lane.lastSearch.isValid() ? lane.lastSearch.elapsed() : paceMs;
        if (since < paceMs) {
            m_deferredEngine = engine;
            m_deferred->start(int(paceMs - since));
        } else {
            SendSearch(engine, sentence);
        }
        return;
    }
    if (m_queue.IsEmpty()) {
        m_current.clear();
        return;
    }
    // What is left waits for an engine that is paused: the run stops on it.
    for (const Engine other : m_engines)
        if (m_lanes[int(other)].paused && m_lanes[int(other)].held) {
            StopOnPaused();
            return;
        }
}

void CheckRun::SendSearch(Engine engine, const QString &sentence)
{
    Lane &lane = m_lanes[int(engine)];
    const int tries = lane.held == sentence ? lane.tries : 0;
    DropWaiting();
    lane.held.reset();
    lane.tries = tries;
    Search search;
    search.sentence = sentence;
    search.site = m_site;
    search.engine = engine;
    search.address = EngineSearchAddress(engine, m_site, sentence);
    m_current = sentence;
    m_lastEngine = engine;
    m_waiting = search;
    IBrowser *browser = BrowserOf(engine);
    m_waiting->id = browser ? browser->Navigate(search.address) : 0;
    lane.lastSearch.start();
    m_sinceSearch.start();
    m_analysis->setInterval(m_timing.analysisDelayMs);
    m_analysis->start();
    emit Searched(*m_waiting);
}

QString CheckRun::NextSentenceFor(Engine engine)
{
    Lane &lane = m_lanes[int(engine)];
    if (lane.held && m_queue.Lines().contains(*lane.held))
        return *lane.held;
    lane.held.reset(); // the queue was cut again since
    for (int line = 0; line < m_queue.Count();) {
        const QString sentence = m_queue.Line(line);
        if (HeldByAnother(sentence, engine)) {
            ++line;
            continue;
        }
        const auto known = m_known.constFind(sentence);
        if (known == m_known.cend())
            return sentence;
        // A phrase searched before in this check takes that search's verdict, unsearched.
        const KnownVerdict verdict = *known;
        Search search;
        search.sentence = sentence;
        search.site = verdict.site;
        search.address = verdict.address;
        search.engine = verdict.engine;
        ++m_searchesSaved;
        Record(search, verdict.kind, verdict.evidence, verdict.sources, verdict.fromSource);
    }
    return {};
}

bool CheckRun::HeldByAnother(const QString &sentence, Engine engine) const
{
    for (const Engine other : m_engines)
        if (other != engine && m_lanes[int(other)].held == sentence)
            return true;
    return false;
}

void CheckRun::ReleaseHeld(const QString &sentence)
{
    for (Lane &lane : m_lanes)
        if (lane.held == sentence) {
            lane.held.reset();
            lane.tries = 0;
        }
}

void CheckRun::Pause(Engine engine, PageKind kind, int httpStatus, const QStringList &messages)
{
    Lane &lane = m_lanes[int(engine)];
    // The sentence behind the page was never really searched on this engine: it is kept for
    // it, to be searched there again, and no other engine's page settles it.
    if (m_waiting && m_waiting->engine == engine) {
        lane.held = m_waiting->sentence;
        DropWaiting();
    }
    lane.tries = 0;
    const bool wasPaused = lane.paused;
    lane.paused = true;
    lane.pausedKind = kind;
    lane.pausedStatus = httpStatus;
    lane.pausedMessages = messages;
    const bool anyGoesOn =
        std::any_of(m_engines.begin(), m_engines.end(), [this](Engine e) { return !m_lanes[int(e)].paused; });
    if (!anyGoesOn) {
        StopOnPaused();
        return;
    }
    if (!wasPaused)
        emit EnginePaused(engine, kind, httpStatus, messages);
}

// Stops the run as one engine's page stops it, with what paused the engine to show.
void CheckRun::StopOnPaused()
{
    const Engine engine = EngineToShow();
    const Lane &lane = m_lanes[int(engine)];
    const PageKind kind = lane.paused ? lane.pausedKind : PageKind::Unknown;
    const QStringList messages = lane.pausedMessages;
    const int status = lane.pausedStatus;
    DropWaiting();
    Stop();
    if (kind == PageKind::Challenge && !messages.isEmpty())
        emit ChallengeSeen(messages);
    else
        emit NeedsAttention(kind, status);
}

void CheckRun::Resume(Engine engine)
{
    Lane &lane = m_lanes[int(engine)];
    if (!lane.paused)
        return;
    lane.paused = false;
    lane.pausedMessages.clear();
    emit EngineResumed(engine);
}
