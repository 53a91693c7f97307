#include "app/korvex_window.h"
#include "app/findings_menu.h"
#include "app/widgets.h"
#include "i18n/run_messages.h"
#include "i18n/texts.h"
#include "app/text_box.h"
#include "reports/highlight.h"
#include "search/check_run.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>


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
    case PageKind::Found:
    case PageKind::NotFound:
    case PageKind::Unknown:
        break;
    }
    return i18n::StopReason::Unknown;
}
} // namespace

// The window follows its run: every store the user sees is written from the run's signals.
void TKorvex1::ConnectRun()
{
    connect(m_run, &CheckRun::CountdownChanged, this,
            [this](int value) { Labelodliczanie->setText(QString::number(value)); });
    connect(m_run, &CheckRun::CountdownStepped, this, [this] { setWindowTitle(EditionTitle(CheckBox2)); });
    connect(m_run, &CheckRun::RemainingChanged, this,
            [this](int remaining) { Labellinijki->setText(QString::number(remaining)); });
    connect(m_run, &CheckRun::QueueCut, this, [this](int queued) {
        // The findings gauges and the checked-sentence bar measure against the queue as
        // the preparation left it.
        Gauge1->SetMaxValue(queued);
        Gauge1->SetMinValue(0);
        Gauge2->SetMaxValue(queued);
        Gauge2->SetMinValue(0);
        ProgressBar1->SetMax(queued);
    });
    connect(m_run, &CheckRun::ProgressChanged, this, [this](int checked) { ProgressBar1->SetPosition(checked); });
    connect(m_run, &CheckRun::Settled, this, &TKorvex1::OnSettled);
    connect(m_run, &CheckRun::Reset, this, &TKorvex1::ShowReset);
    connect(m_run, &CheckRun::ChallengeSeen, this, &TKorvex1::ChallengeReaction);
    connect(m_run, &CheckRun::NeedsAttention, this, [this](PageKind kind, int httpStatus) {
        // The same reaction as to the site's picture check, with a message that says what
        // came and what to do.
        ChallengeReaction({i18n::RunStopMessage(SiteIndex(), StopReasonOf(kind), httpStatus)});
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
    ListView1->clear();
    labelplagiatow->setText(QStringLiteral("0"));
    Gauge1->SetProgress(0);
    Gauge2->SetProgress(0);
    ProgressBar1->SetPosition(0);
}

void TKorvex1::OnSettled(const Verdict &verdict)
{
    switch (verdict.kind) {
    case VerdictKind::Found:
        Button6Click();
        Button7Click();
        break;
    case VerdictKind::QuotedHit:
        Button16Click();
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
    bool newCheck = false;
    if (m_run->TextDiffersFromCheck(text))
        newCheck = Messages().Ask(this, i18n::TextChangedCaption(SiteIndex()),
                                  i18n::TextChangedQuestion(SiteIndex()));
    setWindowTitle(i18n::WaitingTitle(SiteIndex()));
    BitBtn1Click();
    ShowTextPane();
    m_run->SetSite(SiteIndex());
    m_run->Start(text, RichEditLineCount(), newCheck);
    // The certificate describes the text that is being checked, whatever the box holds.
    WordsCount(m_run->CheckedText());
    Label23->setText(QString::number(m_run->CheckedLineCount()));
    Label23->adjustSize();
    BitBtn1->setVisible(true);
    BitBtn4->setVisible(false);
    if (RichEditLineCount() >= 1)
        BitBtn4->setEnabled(false);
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

void TKorvex1::RadioButton1Click()
{
    if (RadioButton1->isChecked())
        m_run->SelectSpeed(15);
}

void TKorvex1::RadioButton2Click()
{
    if (RadioButton2->isChecked())
        m_run->SelectSpeed(30);
}

void TKorvex1::RadioButton3Click()
{
    if (RadioButton3->isChecked())
        m_run->SelectSpeed(60);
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
        RadioButton2->setChecked(true); // runs RadioButton2Click when it was not selected
        m_run->SetCountdown(30);
        RadioButton1->setVisible(true);
        RadioButton2->setVisible(true);
        RadioButton3->setVisible(true);
        Label31->setVisible(true);
        Messages().Inform(this, message);
    }
}

void TKorvex1::Button6Click()
{
    HighlightText(RichEdit1, m_run->CurrentSentence(), FindingStyle());
}

void TKorvex1::Button16Click()
{
    HighlightText(RichEdit1, m_run->CurrentSentence(), QuotedHitStyle());
}

void TKorvex1::Button7Click()
{
    const QList<Finding> &findings = m_run->Findings();
    if (findings.isEmpty())
        return;
    auto *row = new QTreeWidgetItem(ListView1);
    row->setText(0, findings.last().sentence);
    row->setText(1, findings.last().address);
    ShowFirstSource(row, findings.last().sources);
    m_findingsUnsaved = true;
    const int rows = int(findings.size());
    labelplagiatow->setText(QString::number(rows));
    Gauge1->SetProgress(rows);
    Gauge2->SetProgress(rows);
    ProgressBar1->SetPosition(m_run->Checked().Count());
    if (rows > 0)
        BitBtn3->setEnabled(true);
}

