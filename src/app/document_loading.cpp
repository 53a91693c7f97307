#include "app/document_loading.h"

#include "app/korvex_window.h"
#include "app/text_box.h"
#include "app/widgets.h"
#include "i18n/intake_texts.h"
#include "intake/plain_reading.h"
#include "search/check_run.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

LoadingState::LoadingState(TKorvex1 *window)
    : QObject(window), m_window(window), m_loader(window->Services().converter)
{
    connect(&m_loader, &DocumentLoader::StageChanged, this, &LoadingState::ShowStage);
    connect(&m_loader, &DocumentLoader::Finished, this, &LoadingState::OnFinished);
    connect(&m_loader, &DocumentLoader::PagesRead, this, &LoadingState::ShowPages);

    m_panel = new QFrame(window->Panel3);
    m_panel->setObjectName(QStringLiteral("LoadingPanel"));
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel->setAutoFillBackground(true);
    m_text = new QLabel(m_panel);
    m_text->setWordWrap(true);
    m_cancel = new QPushButton(m_panel);
    m_cancel->setObjectName(QStringLiteral("CancelLoading"));
    m_cancel->setAutoDefault(false);
    m_cancel->setShortcut(Qt::Key_Escape);
    // Over a busy cursor the button still shows that it can be pressed.
    m_cancel->setCursor(Qt::ArrowCursor);
    connect(m_cancel, &QPushButton::clicked, this, &LoadingState::Cancel);
    auto *layout = new QHBoxLayout(m_panel);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_cancel);
    m_panel->hide();
    window->Panel3->installEventFilter(this);
}

LoadingState::~LoadingState()
{
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
}

void LoadingState::Load(const QString &path)
{
    if (Busy())
        return;
    Enter();
    if (!m_loader.Start(path, SettingsOf(*m_window->RichEdit1->document())))
        Leave();
}

void LoadingState::Enter()
{
    m_loadEnabled = m_window->BitBtn2->isEnabled();
    m_startEnabled = m_window->BitBtn4->isEnabled();
    m_clearEnabled = m_window->Button8->isEnabled();
    m_readOnly = m_window->RichEdit1->isReadOnly();
    m_window->BitBtn2->setEnabled(false);
    m_window->BitBtn4->setEnabled(false);
    m_window->Button8->setEnabled(false);
    m_window->RichEdit1->setReadOnly(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_cursorSet = true;
}

void LoadingState::Leave()
{
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    if (m_panel)
        m_panel->hide();
    m_window->RichEdit1->setReadOnly(m_readOnly);
    m_window->BitBtn2->setEnabled(m_loadEnabled);
    m_window->BitBtn4->setEnabled(m_startEnabled);
    m_window->Button8->setEnabled(m_clearEnabled);
}

void LoadingState::ShowStage()
{
    const DocumentLoader::Stage stage = m_loader.CurrentStage();
    if (stage == DocumentLoader::Stage::Idle || !m_panel)
        return;
    const int site = m_window->SiteIndex();
    const QString name = QFileInfo(m_loader.Path()).fileName();
    m_text->setText(stage == DocumentLoader::Stage::Converting ? i18n::ConvertingDocument(site, name)
                                                               : i18n::ReadingDocument(site, name));
    m_cancel->setText(i18n::CancelLoading(site));
    Place();
    m_panel->show();
    m_panel->raise();
}

void LoadingState::ShowPages(int done, int total)
{
    if (!m_text)
        return;
    m_text->setText(
        i18n::ReadingPdfPages(m_window->SiteIndex(), QFileInfo(m_loader.Path()).fileName(), done, total));
}

void LoadingState::Place()
{
    if (!m_panel)
        return;
    // Centred over the work area, the part of the window above the progress bar.
    const QRect work(0, 0, m_window->Panel3->width(), m_window->ProgressBar1->y());
    const QSize size(std::min(460, std::max(1, work.width() - 20)), 90);
    m_panel->setGeometry(QRect(work.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

bool LoadingState::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && m_panel && m_panel->isVisible())
        Place();
    return QObject::eventFilter(watched, event);
}

void LoadingState::OnFinished()
{
    DocumentLoad load = m_loader.TakeResult();
    Leave();
    TKorvex1 &w = *m_window;
    const QString name = QFileInfo(m_loader.Path()).fileName();
    switch (load.outcome) {
    case DocumentLoad::Outcome::Cancelled:
        return; // as it was before the load
    case DocumentLoad::Outcome::Unreadable:
        w.Messages().ReportError(&w, load.error);
        return;
    case DocumentLoad::Outcome::ConverterMissing:
        // A document only the converter can read: shown as raw bytes it would only look
        // like text, and a check of it would search nonsense. Say why, and keep the text.
        w.Messages().ReportError(&w, i18n::ConverterMissing(w.SiteIndex(), name));
        return;
    case DocumentLoad::Outcome::ConversionFailed:
        w.Messages().ReportError(&w, i18n::ConversionFailed(w.SiteIndex(), name));
        return;
    case DocumentLoad::Outcome::PdfEncrypted:
        w.Messages().ReportError(&w, i18n::PdfEncrypted(w.SiteIndex(), name));
        return;
    case DocumentLoad::Outcome::PdfWithoutText:
        w.Messages().ReportError(&w, i18n::PdfWithoutText(w.SiteIndex(), name));
        return;
    case DocumentLoad::Outcome::PdfDamaged:
        w.Messages().ReportError(&w, i18n::PdfDamaged(w.SiteIndex(), name));
        return;
    case DocumentLoad::Outcome::PdfNotWords:
        w.Messages().ReportError(&w, i18n::PdfNotWords(w.SiteIndex(), name));
        return;
    case DocumentLoad::Outcome::Loaded:
        break;
    }
    InstallDocument(w.RichEdit1, std::move(load.document), SettingsOf(*w.RichEdit1->document()).undo);
    w.SetTextBlocks(load.paragraphs ? TextBlocks::Paragraphs : TextBlocks::Guess);

    // A new document is a new check: its sentences are cut at the next Start, and a
    // search still out for the old text settles nothing.
    w.StopForNewText();
    w.Run().Cancel();
    if (!load.pagesLeftOut.isEmpty())
        w.Messages().Inform(&w, i18n::PdfPagesLeftOut(w.SiteIndex(), name, load.pagesLeftOut));
}

void TKorvex1::LoadDocument(const QString &path)
{
    if (!m_loading)
        m_loading = new LoadingState(this);
    m_loading->Load(path);
}

bool TKorvex1::IsLoadingDocument() const
{
    return m_loading && m_loading->Busy();
}
