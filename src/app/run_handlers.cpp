#include "app/findings_menu.h"
#include "app/korvex_window.h"
#include "app/text_box.h"
#include "app/widgets.h"
#include "i18n/check_texts.h"
#include "i18n/engine_texts.h"
#include "i18n/evidence_texts.h"
#include "i18n/left_out_texts.h"
#include "i18n/run_messages.h"
#include "i18n/texts.h"
#include "intake/plain_reading.h"
#include "reports/highlight.h"
#include "search/check_run.h"
#include "search/run_state.h"
#include "sentences/sentences.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
namespace {
i18n::StopReason StopReasonOf(PageKind kind)
{
    switch (kind) {
    case PageKind::Challenge:
        return i18n::StopReason::Challenge;
    case PageKind::Consent:
        return i18n::StopReason::Consent;
    case PageKind::HttpError:
        return i18n::StopReason::HttpError;
    case PageKind::NoAnswer:
        return i18n::StopReason::NoAnswer;
    case PageKind::TooSlow:
        return i18n::StopReason::TooSlow;
    case PageKind::Found:
    case PageKind::Possible:
    case PageKind::NotFound:
    case PageKind::Unknown:
        break;
    }
    return i18n::StopReason::Unknown;
}

// Whether the text holds at least one sentence that the preparation keeps as a search
// phrase, with what the switches leave out left out.
bool HasSearchPhrase(const QString &text, const QList<LeftOutSpan> &leftOut)
{
    LineList queue;
    QString marker;
    PrepareQueue(text, queue, marker, leftOut, nullptr);
    return !queue.IsEmpty();
}
} // namespace

// The window follows its run: every store the user sees is written from the run's signals.
void TKorvex1::ConnectRun()
{
    connect(m_run, &CheckRun::CountdownChanged, this, [this](int value) {
        Labelodliczanie->setText(QString::number(value));
        ShowClock();
    });
    connect(m_run, &CheckRun::CountdownStepped, this, [this] { setWindowTitle(EditionTitle(CheckBox2)); });
    connect(m_run, &CheckRun::RemainingChanged, this, [this](int remaining) {
        Labellinijki->setText(QString::number(remaining));
        ShowClock();
    });
    connect(m_run, &CheckRun::QueueCut, this, [this](int queued) {
        // The findings gauges and the checked-sentence bar measure against the queue as
        // the preparation left it.
        Gauge1->SetMaxValue(queued);
        Gauge1->SetMinValue(0);
        Gauge2->SetMaxValue(queued);
        Gauge2->SetMinValue(0);
        ProgressBar1->SetMax(queued);
    });
    connect(m_run, &CheckRun::ProgressChanged, this,
            [this](int checked) { ProgressBar1->SetPosition(checked); });
    connect(m_run, &CheckRun::Settled, this, &TKorvex1::OnSettled);
    connect(m_run, &CheckRun::PossibleConfirmed, this, &TKorvex1::ConfirmPossibleMatch);
    connect(m_run, &CheckRun::Recorded, this, &TKorvex1::ShowPossibleCount); // the searches saved
    connect(m_run, &CheckRun::Ended, this, &TKorvex1::ShowEnded);
    connect(m_run, &CheckRun::Reset, this, &TKorvex1::ShowReset);
    connect(m_run, &CheckRun::Restored, this, &TKorvex1::ShowRestored);
    connect(m_journal, &RunJournal::WriteFailed, this, [this](const QString &path, const QString &reason) {
        // Once a check: the run itself goes on, only taking it up after a restart is lost.
        if (m_journalFailed)
            return;
        m_journalFailed = true;
        Messages().ReportError(this, QStringLiteral("The check cannot be kept in %1 (%2): after a restart "
                                                    "it would have to begin again.")
                                         .arg(path, reason));
    });
    connect(m_run, &CheckRun::ChallengeSeen, this, [this](const QStringList &messages) {
        ShowEngineBrowser(m_run->EngineToShow());
        ChallengeReaction(messages);
    });
    connect(m_run, &CheckRun::NeedsAttention, this, [this](PageKind kind, int httpStatus) {
        // The same reaction as to the site's picture check, with a message that says what
        // came and what to do.
        ShowEngineBrowser(m_run->EngineToShow());
        ChallengeReaction({i18n::RunStopMessage(SiteIndex(), StopReasonOf(kind), httpStatus)});
    });
    // The box is shown from the event loop, not from within the run's reading of the page:
    // the check goes on under it.
    connect(m_run, &CheckRun::EnginePaused, this, &TKorvex1::EnginePausedReaction, Qt::QueuedConnection);
    connect(m_run, &CheckRun::EngineResumed, this, [this] {
        // Answered in the browser while the other engine went on: back to the text and its marks.
        for (const Engine engine : EnginesOf(m_run->Engines()))
            if (m_run->IsPaused(engine))
                return;
        if (m_run->IsRunning())
            ShowTextPane();
    });
    connect(m_run, &CheckRun::Searched, this, [this](const Search &search) {
        // The pane follows the searches, unless it shows a page the user has to answer.
        bool paused = false;
        for (const Engine engine : EnginesOf(m_run->Engines()))
            paused = paused || m_run->IsPaused(engine);
        if (!paused)
            ShowEngineBrowser(search.engine);
    });
    connect(m_run, &CheckRun::PageUnreadable, this, [this] {
        // While a run goes on the sentence is simply searched again; a modal box would
        // only hold the queue up.
        if (!m_run->IsRunning())
            Messages().ReportError(this, QStringLiteral("The page has no body text to read."));
    });
}

void TKorvex1::ShowReset()
{
    m_journalFailed = false;
    m_paceBefore = m_paceAfter = 0;
    m_nothingToSearch = false;
    runClock->setVisible(false);
    // Nothing is left to save or to certify; a certificate being made was of the check
    // that is gone.
    BitBtn3->setEnabled(false);
    Button9->setEnabled(false);
    CancelCertificate();
    ListView1->clear();
    labelplagiatow->setText(QStringLiteral("0"));
    ShowPossibleCount();
    Gauge1->SetProgress(0);
    Gauge2->SetProgress(0);
    ProgressBar1->SetPosition(0);
}

void TKorvex1::OnSettled(const Verdict &verdict)
{
    // The check goes on at the slower pace: the clock is whole again.
    m_paceBefore = m_paceAfter = 0;
    switch (verdict.kind) {
    case VerdictKind::Found:
        Button6Click();
        Button7Click();
        break;
    case VerdictKind::QuotedHit:
        Button16Click();
        break;
    case VerdictKind::Possible:
        MarkPossibleMatch();
        break;
    case VerdictKind::NotFound:
        break;
    }
}

void TKorvex1::BitBtn4Click()
{
    if (IsLoadingDocument())
        return; // the text is about to be replaced
    Timercertyfikat->start();
    const QString text = RichEditText();
    ShowLeftOut(); // what Start leaves out is what the box shows grey
    const QList<LeftOutSpan> leftOut = m_leftOutSpans;
    if (!HasSearchPhrase(text, leftOut)) {
        // Nothing to search: no question, no run, and the check the window shows stays.
        m_nothingToSearch = true;
        runClock->setVisible(true);
        ShowClock();
        return;
    }
    bool newCheck = false;
    if (m_run->TextDiffersFromCheck(text)) {
        newCheck = Messages().Ask(this, i18n::TextChangedCaption(SiteIndex()),
                                  i18n::TextChangedQuestion(SiteIndex()));
        // The earlier check may have had its last verdict while the question was open; going
        // on with it then means keeping it as it ended, not checking the new text.
        if (!newCheck && m_run->IsFinished()) {
            ShowEnded();
            return;
        }
    }
    BitBtn1Click();
    ShowTextPane();
    m_run->SetSite(SiteIndex());
    m_run->SetEngines(SelectedEngines());
    m_run->SetLeaveOut(LeaveOutChoice(), leftOut);
    if (!m_run->Start(text, RichEditLineCount(), newCheck)) {
        ShowEnded(); // the same text again after its check: nothing is left to search
        return;
    }
    m_nothingToSearch = false;
    setWindowTitle(i18n::WaitingTitle(SiteIndex()));
    // The certificate describes the text that is being checked, whatever the box holds.
    WordsCount(m_run->CheckedText());
    Label23->setText(QString::number(m_run->QueuedCount())); // sentences, not lines
    Label23->adjustSize();
    BitBtn1->setVisible(true);
    BitBtn4->setVisible(false);
    runClock->setVisible(true);
    ShowClock();
    if (RichEditLineCount() >= 1)
        BitBtn4->setEnabled(false);
}

// The last verdict has come: Start shows, the clock stands, and the strip says how the
// check ended. The certificate can describe it now.
void TKorvex1::ShowEnded()
{
    m_nothingToSearch = false;
    m_paceBefore = m_paceAfter = 0;
    BitBtn1Click();
    runClock->setVisible(true);
    ShowClock();
    Button9->setEnabled(true);
}

// A run whose text is gone (Clear, emptied by hand, another document) has nothing left to
// search: it stops as Stop stops it.
void TKorvex1::StopForNewText()
{
    if (m_run->IsRunning())
        BitBtn1Click();
}

void TKorvex1::BitBtn1Click()
{
    BitBtn4->setVisible(true);
    BitBtn4->setEnabled(true);
    BitBtn1->setVisible(false);
    m_run->Stop();
}

void TKorvex1::Timer3Timer()
{
    m_run->PaceTick();
}

void TKorvex1::TimerodliczanieTimer()
{
    m_run->CountdownTick();
}

void TKorvex1::Timer1Timer()
{
    m_run->AnalysisTick();
}

void TKorvex1::WebBrowser1DocumentComplete(quint64 navigation, const PageSnapshot &page)
{
    m_run->PageCompleted(navigation, page);
}

// A speed the user (or a resumed check) picks is no change to explain.
void TKorvex1::SelectSpeed(int seconds)
{
    m_paceBefore = m_paceAfter = 0;
    m_run->SelectSpeed(seconds);
    ShowClock();
}

void TKorvex1::RadioButton1Click()
{
    if (RadioButton1->isChecked())
        SelectSpeed(15);
}

void TKorvex1::RadioButton2Click()
{
    if (RadioButton2->isChecked())
        SelectSpeed(30);
}

void TKorvex1::RadioButton3Click()
{
    if (RadioButton3->isChecked())
        SelectSpeed(60);
}

void TKorvex1::Button3Click()
{
    m_run->SetSite(SiteIndex());
    m_run->PaceTick();
}

void TKorvex1::ChallengeReaction(const QStringList &messages)
{
    for (const QString &message : messages) {
        BitBtn1Click();
        ShowBrowserPane();
        const int before = m_run->PaceSeconds();
        RadioButton2->setChecked(true); // runs RadioButton2Click when it was not selected
        // The time left jumps with the pace: the strip says why, until the next verdict or
        // until the user picks a speed.
        if (m_run->PaceSeconds() != before) {
            m_paceBefore = before;
            m_paceAfter = m_run->PaceSeconds();
        }
        m_run->SetCountdown(m_run->CountdownOf(30));
        RadioButton1->setVisible(true);
        RadioButton2->setVisible(true);
        RadioButton3->setVisible(true);
        Label31->setVisible(true);
        LayoutStripTexts(); // the clock moves past the speed
        Messages().Inform(this, message);
    }
}

// One engine of two waits for the user; the check goes on with the other. Its page is shown
// to be answered, and the run is not stopped.
void TKorvex1::EnginePausedReaction(Engine engine, PageKind kind, int, const QStringList &)
{
    ShowEngineBrowser(engine);
    ShowBrowserPane();
    Engine other = engine;
    for (const Engine e : EnginesOf(m_run->Engines()))
        if (e != engine)
            other = e;
    // Not the stop messages, which say that the check has stopped and what to do then.
    Messages().Inform(this,
                      i18n::EnginePausedMessage(SiteIndex(), engine, other, kind == PageKind::Challenge));
}

void TKorvex1::Button6Click()
{
    HighlightText(RichEdit1, m_run->CurrentSentence(), FindingStyle());
}

void TKorvex1::Button16Click()
{
    HighlightText(RichEdit1, m_run->CurrentSentence(), QuotedHitStyle());
}

void TKorvex1::AddFindingRow(const Finding &finding)
{
    ShowFinding(new QTreeWidgetItem(ListView1), finding, SiteIndex());
}

// A possible match is marked and listed, and counted apart: never among the findings.
void TKorvex1::MarkPossibleMatch()
{
    const QList<Finding> &possible = m_run->PossibleMatches();
    if (possible.isEmpty())
        return;
    HighlightText(RichEdit1, possible.last().sentence, PossibleMatchStyle());
    ShowPossibleMatch(new QTreeWidgetItem(ListView1), possible.last(), SiteIndex());
    ShowPossibleCount();
}

// A possible match found on a source page after all: marked and listed as found, in the
// row it had, and counted.
void TKorvex1::ConfirmPossibleMatch(const QString &sentence, qsizetype finding)
{
    const bool quoted = finding < 0 || finding >= m_run->Findings().size();
    HighlightText(RichEdit1, sentence, quoted ? QuotedHitStyle() : FindingStyle());
    int at = ListView1->topLevelItemCount();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ListView1->topLevelItem(i);
        if (row->text(0) == sentence && row->font(0).italic()) {
            at = i;
            delete row;
            break;
        }
    }
    if (!quoted) {
        auto *row = new QTreeWidgetItem;
        ListView1->insertTopLevelItem(at, row);
        ShowFinding(row, m_run->Findings().at(finding), SiteIndex());
        m_findingsUnsaved = true;
        BitBtn3->setEnabled(true);
    }
    ShowFindingCounts();
    ShowPossibleCount();
}

// Beside the gauge's column: the possible matches, and the sentences settled without a
// search of their own; each only once there is one.
void TKorvex1::ShowPossibleCount()
{
    const i18n::EvidenceTexts &t = i18n::EvidenceTextsFor(SiteIndex());
    const int count = int(m_run->PossibleMatches().size());
    const int saved = m_run->SearchesSaved();
    QStringList parts;
    if (count > 0)
        parts.append(i18n::Text(t.possibleCount).arg(count));
    if (saved > 0)
        parts.append(i18n::Text(t.searchesSaved).arg(saved));
    if (m_leftOutCount > 0)
        parts.append(i18n::Text(i18n::LeftOutTextsFor(SiteIndex()).count).arg(m_leftOutCount));
    possibleCount->setVisible(!parts.isEmpty());
    SetStripText(possibleCount, parts.join(QLatin1String("   ")));
}

void TKorvex1::Button7Click()
{
    const QList<Finding> &findings = m_run->Findings();
    if (findings.isEmpty())
        return;
    AddFindingRow(findings.last());
    m_findingsUnsaved = true;
    ShowFindingCounts();
    BitBtn3->setEnabled(true);
}

// The number of findings, both gauges and the checked-sentence bar, from the run.
void TKorvex1::ShowFindingCounts()
{
    const int rows = int(m_run->Findings().size());
    labelplagiatow->setText(QString::number(rows));
    Gauge1->SetProgress(rows);
    Gauge2->SetProgress(rows);
    ProgressBar1->SetPosition(m_run->Checked().Count());
}

void TKorvex1::ShowClock()
{
    if (!runClock || !m_run)
        return;
    const qint64 elapsed = m_run->ElapsedMs() / 1000;
    if (m_nothingToSearch) {
        SetStripText(runClock, i18n::NothingToSearch(SiteIndex()));
    } else if (m_run->IsFinished()) {
        // The clock stands, and says how the check ended.
        const int found = int(m_run->Findings().size());
        const int queued = m_run->QueuedCount();
        const int percent = queued > 0 ? int(100LL * std::min(found, queued) / queued) : 0;
        SetStripText(runClock,
                     i18n::CheckFinished(SiteIndex(), found, m_run->Checked().Count(), percent, elapsed));
    } else {
        SetStripText(runClock, m_paceAfter > 0 ? i18n::RunClockPaceChanged(SiteIndex(), m_run->SecondsLeft(),
                                                                           m_paceBefore, m_paceAfter)
                                               : i18n::RunClock(SiteIndex(), m_run->SecondsLeft(), elapsed));
    }
}

void TKorvex1::OfferResume()
{
    connect(
        m_journal, &RunJournal::Loaded, this,
        [this](const KeptCheck &kept) {
            bool resumed = false;
            if (kept.status == KeptCheck::Status::Ready) {
                resumed = AskResume(kept.state);
            } else if (kept.status == KeptCheck::Status::Unreadable) {
                // A file that could not be moved stands in a folder that cannot be written,
                // where no later check can be kept over it either.
                const QString keptAs = kept.keptAs.isEmpty() ? m_journal->Path() : kept.keptAs;
                Messages().Inform(this,
                                  i18n::KeptCheckUnreadable(SiteIndex(), QDir::toNativeSeparators(keptAs)));
            }
            emit ResumeOffered(resumed);
        },
        Qt::SingleShotConnection);
    m_journal->LoadInBackground();
}

bool TKorvex1::AskResume(const RunState &state)
{
    const int total = int(state.queue.size() + state.checked.size());
    const IMessages::Answer answer = Messages().AskYesNo(
        this, i18n::ResumeCaption(SiteIndex()),
        i18n::ResumeQuestion(SiteIndex(), int(state.checked.size()), total, int(state.findings.size())));
    if (answer == IMessages::Answer::No)
        m_journal->Remove(); // declined: nothing is offered again
    // Escaped, closed, or the program ended while asking: kept for the next start.
    if (answer != IMessages::Answer::Yes)
        return false;
    ResumeCheck(state);
    return true;
}

void TKorvex1::ResumeCheck(const RunState &state)
{
    BitBtn1Click();
    if (ComboBox1->currentIndex() != state.site) {
        ComboBox1->setCurrentIndex(state.site);
        ComboBox1Change();
    }
    engineChoice->setCurrentIndex(engineChoice->findData(int(state.engines)));
    QRadioButton *speed = state.speed == 60 ? RadioButton3 : state.speed == 30 ? RadioButton2 : RadioButton1;
    speed->setChecked(true);
    ShowTextPane();
    m_run->Restore(state);
    // The switches as the check was cut with them, so that Start goes on with the same cut.
    SetLeaveOutChoice(state.leaveOut);
}

// The window as the kept check left it: the text with its marks, the findings table, the
// counts and the gauges.
void TKorvex1::ShowRestored()
{
    m_nothingToSearch = false;
    ListView1->clear();
    // The text gets its marks before the box has it. Marked in the box, the marks would come
    // while the box is still laying out a long text bit by bit, and the box would then never
    // lay out (nor draw) the blocks between and after them.
    const DocumentSettings settings = SettingsOf(*RichEdit1->document());
    std::unique_ptr<QTextDocument> document = NewDocument(settings);
    QString plain = m_run->CheckedText();
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    document->setPlainText(plain);
    // Marks and rows in the order the verdicts came, so that the table reads as it did and
    // the box goes back to the last mark made, where it stood.
    QTextCursor lastMark;
    qsizetype found = 0, quoted = 0, possible = 0;
    for (const VerdictKind kind : m_run->Marks()) {
        QTextCursor marked;
        switch (kind) {
        case VerdictKind::Found: {
            const Finding &finding = m_run->Findings().at(found++);
            AddFindingRow(finding);
            marked = HighlightInDocument(document.get(), finding.sentence, FindingStyle());
            break;
        }
        case VerdictKind::QuotedHit:
            marked = HighlightInDocument(document.get(), m_run->QuotedHits().at(quoted++), QuotedHitStyle());
            break;
        case VerdictKind::Possible: {
            const Finding &match = m_run->PossibleMatches().at(possible++);
            ShowPossibleMatch(new QTreeWidgetItem(ListView1), match, SiteIndex());
            marked = HighlightInDocument(document.get(), match.sentence, PossibleMatchStyle());
            break;
        }
        case VerdictKind::NotFound:
            break;
        }
        if (!marked.isNull())
            lastMark = marked;
    }
    InstallDocument(RichEdit1, std::move(document), settings.undo);
    if (!lastMark.isNull())
        RichEdit1->setTextCursor(lastMark);
    ShowPossibleCount();
    const bool any = !m_run->Findings().isEmpty();
    m_findingsUnsaved = any;
    ShowFindingCounts();
    BitBtn3->setEnabled(any);
    Button9->setEnabled(m_run->IsFinished());
    WordsCount(m_run->CheckedText());
    Label23->setText(QString::number(m_run->QueuedCount())); // sentences, not lines
    Label23->adjustSize();
    runClock->setVisible(true);
    ShowClock();
    ForgetLeftOut();
    ShowLeftOut();
}
