#include "search/check_run.h"

#include "base/precise_timer.h"
#include "search/address.h"
#include "search/browser.h"
#include "search/page_analysis.h"
#include "sentences/sentences.h"

#include <QTimer>

CheckRun::CheckRun(IBrowser *browser, RunTiming timing, QObject *parent)
    : QObject(parent), m_browser(browser), m_timing(timing)
{
    m_pace = MakePreciseTimer(this, 15 * m_timing.secondMs, false);
    m_countdownTimer = MakePreciseTimer(this, m_timing.secondMs, false);
    m_analysis = MakePreciseTimer(this, m_timing.analysisDelayMs, true);
    connect(m_pace, &QTimer::timeout, this, &CheckRun::PaceTick);
    connect(m_countdownTimer, &QTimer::timeout, this, &CheckRun::CountdownTick);
    connect(m_analysis, &QTimer::timeout, this, &CheckRun::AnalysisTick);
    if (m_browser)
        connect(m_browser, &IBrowser::DocumentComplete, this, &CheckRun::PageCompleted);
}

CheckRun::~CheckRun() = default;

void CheckRun::SetSite(int index)
{
    m_site = index;
}

void CheckRun::SelectSpeed(int seconds)
{
    m_speed = seconds;
    SetCountdown(seconds);
    // Changing the interval of a running timer restarts its period, as a pace change
    // during a run should.
    m_pace->setInterval(m_speed * m_timing.secondMs);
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

bool CheckRun::Start(const QString &text, int lineCount, bool newCheck)
{
    Stop();
    const bool finishedWithOtherText = m_cut && m_queue.IsEmpty() && text != m_checkedText;
    if (!m_cut || finishedWithOtherText || newCheck)
        Cut(text);
    SetRemaining(m_queue.Count());
    if (m_queue.IsEmpty())
        return false; // a pace that could only tick idly is no check
    m_pace->setInterval(m_speed * m_timing.secondMs);
    m_shortText = lineCount < kShortTextLines;
    if (m_shortText) {
        m_pace->setInterval(kShortPace * m_timing.secondMs);
        SetCountdown(kShortPace);
    }
    CountdownStep();
    m_pace->start();
    m_sinceStart.start();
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
    m_pace->stop();
    m_countdownTimer->stop();
}

qint64 CheckRun::ElapsedMs() const
{
    return m_elapsedMs + (m_sinceStart.isValid() ? m_sinceStart.elapsed() : 0);
}

qint64 CheckRun::SecondsLeft() const
{
    return qint64(m_queue.Count()) * PaceSeconds();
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
    state.site = m_site;
    state.speed = m_speed;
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
    m_cut = true;
    m_checkedText = state.text;
    m_checkedLines = state.lineCount;
    m_queuedCount = state.queuedCount;
    m_elapsedMs = state.elapsedMs;
    m_site = state.site;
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
    m_queue.Clear();
    m_checked.Clear();
    m_findings.clear();
    m_quotedHits.clear();
    m_cut = false;
    m_elapsedMs = 0;
    m_sinceStart.invalidate(); // nothing to check: the clock starts again with the next Start
    emit Reset();
}

void CheckRun::Clear()
{
    EmptyStores();
    SetRemaining(0);
    SetCountdown(m_speed);
}

void CheckRun::Cancel()
{
    EmptyStores();
}

void CheckRun::Cut(const QString &text)
{
    EmptyStores();
    QString marker;
    PrepareQueue(text, m_queue, marker);
    m_cut = true;
    m_checkedText = text;
    m_checkedLines = text.isEmpty() ? 0 : int(text.count(QLatin1String("\r\n"))) + 1;
    m_queuedCount = m_queue.Count();
    emit QueueCut(m_queuedCount);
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
    bool stillLoading = false;
    if (m_waiting) {
        if (m_state.pageArrived && !m_state.rereading) {
            // Its page is here but the analysis has not run yet (a pace shorter than the
            // analysis delay): settle it now rather than search the sentence twice.
            if (!Analyse())
                return; // the run stopped on it
        } else if (++m_tries >= m_timing.maxTries) {
            // No answer to any of its searches: the site cannot be reached, or drops the
            // connection. Nothing can be said of this sentence, nor of the ones after it.
            Halt(PageKind::NoAnswer, 0);
            return;
        } else {
            // A page still on its way (a slow site, a page of megabytes) is waited for:
            // searching again would only throw its load away.
            stillLoading = m_browser && m_browser->IsLoading(m_waiting->id);
        }
    }
    if (m_checked.Count() >= 1)
        emit ProgressChanged(m_checked.Count());

    if (stillLoading) {
        m_analysis->stop(); // it is judged when its page comes
        m_state.analysisDue = true;
    } else if (!m_queue.IsEmpty()) {
        // The same sentence again when its search got no page: a new search, new id.
        const int tries = m_waiting ? m_tries : 0;
        DropWaiting();
        m_tries = tries;
        Search search;
        search.sentence = m_queue.Line(0);
        search.site = m_site;
        search.address = SearchAddress(m_site, EncodePolishLetters(search.sentence));
        m_current = search.sentence;
        m_waiting = search;
        m_waiting->id = m_browser ? m_browser->Navigate(search.address) : 0;
        m_analysis->setInterval(m_timing.analysisDelayMs);
        m_analysis->start();
        emit Searched(*m_waiting);
    } else {
        m_current.clear();
    }

    SetCountdown(PaceSeconds());
    if (!m_queue.IsEmpty() && !m_countdownTimer->isActive())
        m_countdownTimer->start();
}

void CheckRun::PageCompleted(quint64 navigation, const PageSnapshot &page)
{
    const bool own = m_waiting && navigation != 0 && navigation == m_waiting->id;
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
    const QStringList messages = ChallengeMessages(m_pageText.Text());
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
    // Judge the page as it stands now: results that its scripts drew after loading count.
    m_state.rereading = true;
    if (m_browser && m_browser->Reread(m_waiting->id))
        return; // its answer settles it
    m_state.rereading = false;
    Analyse();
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
    const PageReading reading = ReadPage(page, m_site);
    if (reading.kind != PageKind::Found && reading.kind != PageKind::NotFound) {
        // Only a results page or a no-results page is evidence; a person looks at the rest.
        Halt(reading.kind, page.httpStatus);
        return false;
    }
    DropWaiting();

    Verdict verdict{search, VerdictKind::NotFound};
    if (reading.kind == PageKind::Found) {
        if (search.sentence.contains(QLatin1Char('"'))) {
            verdict.kind = VerdictKind::QuotedHit;
            m_quotedHits.append(search.sentence);
        } else {
            verdict.kind = VerdictKind::Found;
            m_findings.append({search.sentence, SearchAddress(m_site, EncodePolishLetters(search.sentence)),
                               WebResultSources(page, m_site)});
        }
    }
    emit Settled(verdict);
    if (!m_queue.IsEmpty()) {
        m_checked.Append(m_queue.Line(0));
        m_queue.Delete(0);
    }
    SetRemaining(m_queue.Count());
    const bool ended = m_queue.IsEmpty();
    if (ended)
        Stop(); // the check is over: nothing is left for the pace or the clock
    emit Recorded();
    if (ended)
        emit Ended();
    return true;
}
