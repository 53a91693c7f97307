#include "app/korvex_window.h"
#include "app/widgets.h"
#include "intake/document_kind.h"
#include "intake/libreoffice_converter.h"
#include "app/text_box.h"
#include "intake/rtf_reader.h"
#include "intake/text_decoding.h"
#include "search/check_run.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

QByteArray FileHead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(kDocumentSniffBytes);
}

QByteArray RtfFromClipboard(const QMimeData &mime)
{
    for (const QString &format :
         {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"), QStringLiteral("text/richtext")}) {
        if (mime.hasFormat(format))
            return mime.data(format);
    }
    return QByteArray();
}

} // namespace

void TKorvex1::BitBtn2Click()
{
    // A cancelled dialog means "do nothing": reading the last file again would throw away
    // the user's edits and findings.
    const QString path = m_services.fileChooser->ChooseFile(this, QStringLiteral("All (*.*)"));
    if (path.isEmpty())
        return;

    bool converted = false;
    if (m_services.converter && NeedsConverter(path, FileHead(path))) {
        if (const std::optional<QString> html = m_services.converter->ToHtml(path)) {
            SetTextBoxHtml(RichEdit1, *html);
            converted = true;
        }
    }
    if (!converted) {
        QString error;
        if (!ReadFilePlain(path, RichEdit1, &error)) {
            m_services.messages->ReportError(this, error);
            return;
        }
    }

    // A new document is a new check: its sentences are cut at the next Start, and a
    // search still out for the old text settles nothing.
    m_run->Cancel();
}

void TKorvex1::Wklej1Click()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return;
    QTextCursor cursor = RichEdit1->textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (mime->hasHtml()) {
        cursor.insertFragment(
            QTextDocumentFragment::fromHtml(HtmlWithoutImages(mime->html()), RichEdit1->document()));
    } else if (const QByteArray rtf = RtfFromClipboard(*mime); !rtf.isEmpty()) {
        ReadRtf(rtf, cursor);
    } else if (mime->hasText()) {
        cursor.insertText(mime->text());
    }
    cursor.endEditBlock();
    RichEdit1->setTextCursor(cursor);
    RichEdit1->ensureCursorVisible();
}

void TKorvex1::RichEdit1Change()
{
    BitBtn4->setEnabled(true);
    Button8->setEnabled(true);
    if (!RichEdit1->document()->isEmpty())
        return;
    m_run->Cancel(); // empties the findings and both queues, and shows it
    BitBtn4->setEnabled(false);
    Button8->setEnabled(false);
}

void TKorvex1::Button8Click()
{
    RichEdit1->clear();
    // Findings, counts, both queues and the countdown back to the start; a search still
    // out is cancelled. The run's timers go on as they were.
    m_run->Clear();
    Button8->setEnabled(false);
}

void TKorvex1::WordsCount(const QString &text)
{
    Label24->setText(QString::number(CountCharacters(text)));
}
