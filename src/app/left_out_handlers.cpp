#include "app/korvex_window.h"
#include "i18n/left_out_texts.h"
#include "i18n/texts.h"
#include "intake/plain_reading.h"
#include "reports/highlight.h"
#include "search/check_run.h"
#include "search/run_settings.h"
#include "sentences/block_quotes.h"
#include "sentences/left_out.h"
#include "sentences/sentences.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

const QLatin1String kQuotationsKey("leaveOut/quotations");
const QLatin1String kBibliographyKey("leaveOut/bibliography");

// A paragraph of the document that its own formatting sets apart as a quotation, as a
// stretch of the text the run is given.
QList<LeftOutSpan> BlockQuotationSpans(const QTextDocument &document)
{
    const QList<bool> quoted = BlockQuotations(document);
    if (std::none_of(quoted.begin(), quoted.end(), [](bool b) { return b; }))
        return {};
    const CrLfOffsets offsets(document);
    QList<LeftOutSpan> spans;
    int i = 0;
    for (QTextBlock block = document.begin(); block.isValid() && i < quoted.size();
         block = block.next(), ++i) {
        if (!quoted.at(i) || block.length() <= 1)
            continue;
        const int from = offsets.OffsetOf(block.position());
        const int to = offsets.OffsetOf(block.position() + block.length() - 1);
        if (from < to)
            spans.append({from, to, LeftOutReason::BlockQuotation});
    }
    return spans;
}

} // namespace

QString TKorvex1::PreferencesPath() const
{
    return m_services.preferencesPath.isEmpty() ? SettingsFilePath() : m_services.preferencesPath;
}

void TKorvex1::BuildOptionsMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false); // part of the window's own layout on every desktop
    Options1 = MainMenu1->addMenu(QString());
    Options1->setObjectName(QStringLiteral("Options1"));
    LeaveOutQuotations1 = Options1->addAction(QString());
    LeaveOutQuotations1->setObjectName(QStringLiteral("LeaveOutQuotations1"));
    LeaveOutQuotations1->setCheckable(true);
    LeaveOutBibliography1 = Options1->addAction(QString());
    LeaveOutBibliography1->setObjectName(QStringLiteral("LeaveOutBibliography1"));
    LeaveOutBibliography1->setCheckable(true);
    // Both on unless the user has switched them off before.
    const QSettings settings(PreferencesPath(), QSettings::IniFormat);
    LeaveOutQuotations1->setChecked(settings.value(kQuotationsKey, true).toBool());
    LeaveOutBibliography1->setChecked(settings.value(kBibliographyKey, true).toBool());
    connect(LeaveOutQuotations1, &QAction::triggered, this, &TKorvex1::LeaveOutSwitched);
    connect(LeaveOutBibliography1, &QAction::triggered, this, &TKorvex1::LeaveOutSwitched);
    SetOptionsMenuCaptions(SiteIndex());

    // The grey follows the text as it is typed, a little after the last key.
    m_leftOutTimer = new QTimer(this);
    m_leftOutTimer->setSingleShot(true);
    m_leftOutTimer->setInterval(m_services.leftOutDelayMs);
    connect(m_leftOutTimer, &QTimer::timeout, this, &TKorvex1::ShowLeftOut);
    connect(RichEdit1, &QTextEdit::textChanged, m_leftOutTimer, qOverload<>(&QTimer::start));
}

void TKorvex1::SetOptionsMenuCaptions(int index)
{
    const i18n::LeftOutTexts &t = i18n::LeftOutTextsFor(index);
    Options1->setTitle(i18n::Text(t.menu));
    LeaveOutQuotations1->setText(i18n::Text(t.leaveOutQuotations));
    LeaveOutBibliography1->setText(i18n::Text(t.leaveOutBibliography));
}

LeaveOut TKorvex1::LeaveOutChoice() const
{
    return {LeaveOutQuotations1->isChecked(), LeaveOutBibliography1->isChecked()};
}

void TKorvex1::SetLeaveOutChoice(LeaveOut choice)
{
    LeaveOutQuotations1->setChecked(choice.quotations);
    LeaveOutBibliography1->setChecked(choice.bibliography);
    KeepLeaveOutChoice();
    ShowLeftOut();
}

void TKorvex1::KeepLeaveOutChoice()
{
    QSettings settings(PreferencesPath(), QSettings::IniFormat);
    settings.setValue(kQuotationsKey, LeaveOutQuotations1->isChecked());
    settings.setValue(kBibliographyKey, LeaveOutBibliography1->isChecked());
}

// A switch changes what the next Start searches; the verdicts given stay.
void TKorvex1::LeaveOutSwitched()
{
    KeepLeaveOutChoice();
    ShowLeftOut();
}

void TKorvex1::SetTextBlocks(TextBlocks blocks)
{
    m_textBlocks = blocks;
    ForgetLeftOut();
}

void TKorvex1::ForgetLeftOut()
{
    m_leftOutDocument.clear();
}

QList<LeftOutSpan> TKorvex1::LeftOutSpansOf(const QString &text) const
{
    const LeaveOut choice = LeaveOutChoice();
    // The text of the check with its switches: what its cut left out, as it was found (a
    // kept check's text comes back plain, without the formatting its block quotations had).
    const bool checkedText = m_run->IsCut() && text == m_run->CheckedText();
    if (checkedText && choice == m_run->LeftOutChoice())
        return m_run->LeftOutSpans();
    QList<LeftOutSpan> spans;
    if (!choice.quotations && !choice.bibliography)
        return spans;
    const QStringList lines = text.split(QLatin1String("\r\n"));
    if (choice.quotations) {
        spans += QuotationSpans(lines, m_textBlocks);
        QList<LeftOutSpan> blocks = BlockQuotationSpans(*RichEdit1->document());
        if (blocks.isEmpty() && checkedText) {
            for (const LeftOutSpan &span : m_run->LeftOutSpans())
                if (span.reason == LeftOutReason::BlockQuotation)
                    blocks.append(span);
        }
        spans += blocks;
    }
    if (choice.bibliography)
        spans += BibliographySpans(lines);
    std::sort(spans.begin(), spans.end(), [](const LeftOutSpan &a, const LeftOutSpan &b) {
        return a.start != b.start ? a.start < b.start : a.end > b.end;
    });
    return spans;
}

void TKorvex1::ShowLeftOut()
{
    if (!RichEdit1 || !LeaveOutQuotations1)
        return;
    m_leftOutTimer->stop();
    const QString text = RichEditText();
    const LeaveOut choice = LeaveOutChoice();
    if (m_leftOutDocument == RichEdit1->document() && text == m_leftOutText && choice == m_leftOutChoice)
        return; // the format changes of the marks come here too
    m_leftOutDocument = RichEdit1->document();
    m_leftOutText = text;
    m_leftOutChoice = choice;
    m_leftOutSpans = LeftOutSpansOf(text);

    // How many sentences the next Start leaves out, by the same cut the run makes.
    LineList queue;
    QString marker;
    QList<LeftOutSentence> leftOut;
    if (!m_leftOutSpans.isEmpty())
        PrepareQueue(text, queue, marker, m_leftOutSpans, &leftOut);
    m_leftOutCount = int(leftOut.size());

    // Drawn over the text, never written into it: the writer's formatting, the undo steps
    // and the saved document stay as they are.
    const CrLfOffsets offsets(*RichEdit1->document());
    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(m_leftOutSpans.size());
    for (const LeftOutSpan &span : m_leftOutSpans) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(RichEdit1->document());
        selection.cursor.setPosition(offsets.PositionOf(span.start));
        selection.cursor.setPosition(offsets.PositionOf(span.end), QTextCursor::KeepAnchor);
        selection.format.setForeground(LeftOutColour());
        selection.format.setToolTip(i18n::LeftOutTooltip(SiteIndex(), span.reason));
        selections.append(selection);
    }
    RichEdit1->setExtraSelections(selections);
    ShowPossibleCount();
}
