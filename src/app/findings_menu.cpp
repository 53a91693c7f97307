#include "app/findings_menu.h"

#include "app/korvex_window.h"
#include "app/widgets.h"
#include "i18n/check_texts.h"
#include "i18n/evidence_texts.h"
#include "i18n/findings_texts.h"
#include "i18n/texts.h"
#include "reports/highlight.h"
#include "reports/html_report.h"
#include "search/check_run.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QTreeWidget>
#include <QUrl>

using i18n::Text;

namespace {

QString SourceAddress(const QTreeWidgetItem *row)
{
    return row ? row->data(0, kSourceAddressRole).toString() : QString();
}

QString SearchAddressOf(const QTreeWidgetItem *row)
{
    return row ? row->data(0, kSearchAddressRole).toString() : QString();
}

void SetToolTip(QTreeWidgetItem *row, const QString &tip)
{
    // Rich text whatever the page's words look like; they are escaped.
    const QString rich = QLatin1String("<qt>") + tip + QLatin1String("</qt>");
    row->setToolTip(0, rich);
    row->setToolTip(1, rich);
}

} // namespace

void ShowFinding(QTreeWidgetItem *row, const Finding &finding, int siteIndex)
{
    // The engine whose page (or whose result's page) found it.
    const QString engine =
        QLatin1String("<br>") + HtmlEscaped(i18n::CertificateSite(siteIndex, EngineName(finding.engine)));
    row->setText(0, finding.sentence);
    row->setText(1, finding.address);
    row->setData(0, kSearchAddressRole, finding.address);
    const Evidence &evidence = finding.evidence;
    if (!evidence.address.isEmpty()) {
        row->setData(0, kSourceAddressRole, evidence.address);
        QString tip;
        if (!evidence.title.isEmpty())
            tip += QLatin1String("<b>") + HtmlEscaped(evidence.title) + QLatin1String("</b><br>");
        tip += PhraseWordsInBold(finding.sentence, evidence.snippet);
        tip += QLatin1String("<br><i>") + HtmlEscaped(evidence.address) + QLatin1String("</i>");
        SetToolTip(row, tip + engine);
    } else if (!finding.sources.isEmpty()) {
        // A finding kept before its evidence was: its first source.
        const Source &first = finding.sources.first();
        row->setData(0, kSourceAddressRole, first.address);
        SetToolTip(row,
                   (first.title.isEmpty() ? QString() : HtmlEscaped(first.title) + QLatin1String("<br>")) +
                       HtmlEscaped(first.address) + engine);
    }
}

void ShowPossibleMatch(QTreeWidgetItem *row, const Finding &match, int siteIndex)
{
    const QString first = match.sources.isEmpty() ? QString() : match.sources.first().address;
    row->setText(0, match.sentence);
    row->setText(1, first.isEmpty() ? match.address : first);
    row->setData(0, kSearchAddressRole, match.address);
    if (!first.isEmpty())
        row->setData(0, kSourceAddressRole, first);
    const HighlightStyle style = PossibleMatchStyle();
    for (int column = 0; column < 2; ++column) {
        QFont font = row->font(column);
        font.setItalic(true);
        row->setFont(column, font);
        row->setForeground(column, style.textColour);
    }
    QString tip = HtmlEscaped(Text(i18n::EvidenceTextsFor(siteIndex).possibleRow));
    if (!match.sources.isEmpty()) {
        const Source &source = match.sources.first();
        tip += QLatin1String("<br>");
        if (!source.title.isEmpty())
            tip += QLatin1String("<b>") + HtmlEscaped(source.title) + QLatin1String("</b><br>");
        tip += QLatin1String("<i>") + HtmlEscaped(source.address) + QLatin1String("</i>");
    }
    SetToolTip(row, tip);
}

void TKorvex1::BuildFindingsMenu()
{
    PopupMenu2 = new QMenu(ListView1);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    OpenSource1 = PopupMenu2->addAction(QString());
    OpenSearch1 = PopupMenu2->addAction(QString());
    CopyAddress1 = PopupMenu2->addAction(QString());
    PopupMenu2->addSeparator();
    SaveReport1 = PopupMenu2->addAction(QString());
    SetFindingsMenuCaptions(SiteIndex());
    UpdateFindingsMenu();
    connect(OpenSource1, &QAction::triggered, this, &TKorvex1::OpenSource1Click);
    connect(OpenSearch1, &QAction::triggered, this, &TKorvex1::OpenSearch1Click);
    connect(CopyAddress1, &QAction::triggered, this, &TKorvex1::CopyAddress1Click);
    connect(SaveReport1, &QAction::triggered, this, &TKorvex1::SaveReport1Click);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView1, &QWidget::customContextMenuRequested, this, &TKorvex1::ListView1ContextPopup);
    // The entries stay true to the current row and the findings, menu open or not.
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this] { UpdateFindingsMenu(); });
    connect(m_run, &CheckRun::Settled, this, [this] { UpdateFindingsMenu(); });
    connect(m_run, &CheckRun::Reset, this, [this] { UpdateFindingsMenu(); });
    connect(m_run, &CheckRun::Restored, this, [this] { UpdateFindingsMenu(); });
}

void TKorvex1::SetFindingsMenuCaptions(int index)
{
    if (!PopupMenu2)
        return;
    const i18n::FindingsTexts &t = i18n::FindingsTextsFor(index);
    OpenSource1->setText(Text(t.openSource));
    OpenSearch1->setText(Text(t.openSearch));
    CopyAddress1->setText(Text(t.copyAddress));
    SaveReport1->setText(Text(t.saveReport));
}

void TKorvex1::ListView1ContextPopup(const QPoint &pos)
{
    // The entries act on the row under the pointer; off the rows, on none.
    ListView1->setCurrentItem(ListView1->itemAt(pos));
    UpdateFindingsMenu();
    PopupMenu2->exec(ListView1->viewport()->mapToGlobal(pos));
}

void TKorvex1::UpdateFindingsMenu()
{
    const QTreeWidgetItem *row = ListView1->currentItem();
    OpenSource1->setEnabled(IsWebAddress(QUrl(SourceAddress(row))));
    OpenSearch1->setEnabled(IsWebAddress(QUrl(SearchAddressOf(row))));
    CopyAddress1->setEnabled(row != nullptr);
    SaveReport1->setEnabled(!m_run->Findings().isEmpty() || !m_run->PossibleMatches().isEmpty());
}

void TKorvex1::OpenSource1Click()
{
    const QUrl url(SourceAddress(ListView1->currentItem()));
    if (IsWebAddress(url))
        Services().desktop->OpenUrl(url);
}

void TKorvex1::OpenSearch1Click()
{
    const QUrl url(SearchAddressOf(ListView1->currentItem()));
    if (IsWebAddress(url))
        Services().desktop->OpenUrl(url);
}

void TKorvex1::CopyAddress1Click()
{
    const QTreeWidgetItem *row = ListView1->currentItem();
    if (!row)
        return;
    const QString source = SourceAddress(row);
    QGuiApplication::clipboard()->setText(source.isEmpty() ? SearchAddressOf(row) : source);
}

void TKorvex1::SaveReport1Click()
{
    const QList<Finding> &findings = m_run->Findings();
    if (findings.isEmpty() && m_run->PossibleMatches().isEmpty())
        return;
    const i18n::FindingsTexts &t = i18n::FindingsTextsFor(SiteIndex());
    QString caption = Text(t.saveReport);
    caption.remove(QChar(0x2026));
    const QString path = Services().saveChooser->ChooseSaveFile(this, caption, Text(t.fileName),
                                                                QStringLiteral("HTML (*.html *.htm)"));
    if (path.isEmpty())
        return;

    // The figures the certificate shows, from the same places.
    ReportData data;
    data.siteIndex = SiteIndex();
    data.madeOn = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    data.text = m_run->CheckedText();
    data.lines = m_run->CheckedLineCount();
    data.words = CountWords(data.text);
    data.sentencesChecked = m_run->Checked().Count();
    data.percent = Gauge1->Text();
    data.searchesSaved = m_run->SearchesSaved();
    data.seconds = m_run->ElapsedMs() / 1000;
    for (const Finding &finding : findings)
        data.findings.append({finding.sentence, finding.address, finding.sources, finding.evidence,
                              finding.fromSource, finding.engine});
    for (const Finding &match : m_run->PossibleMatches())
        data.possible.append(
            {match.sentence, match.address, match.sources, match.evidence, match.fromSource, match.engine});
    data.leftOut = m_run->LeftOut();

    QString reason;
    if (!SaveHtmlReport(path, HtmlReport(data), &reason)) {
        Messages().ReportError(this, Text(t.saveError).arg(QDir::toNativeSeparators(path), reason));
        return;
    }
    // As the results file's save: the user learns where it went.
    Messages().Inform(this, Text(t.saved).arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}
