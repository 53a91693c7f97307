#include "app/korvex_window.h"
#include "app/rich_edit.h"
#include "app/widgets.h"
#include "i18n/check_texts.h"
#include "intake/paste.h"
#include "app/text_box.h"
#include "intake/plain_reading.h"
#include "intake/rtf_reader.h"
#include "intake/text_decoding.h"
#include "search/check_run.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

void TKorvex1::BitBtn2Click()
{
    // A cancelled dialog means "do nothing": reading the last file again would throw away
    // the user's edits and findings.
    const QString path = m_services.fileChooser->ChooseFile(this, i18n::OpenFileFilters(SiteIndex()));
    if (path.isEmpty())
        return;
    LoadDocument(path);
}

void TKorvex1::Wklej1Click()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return;
    // The same reading as the box's own paste (Ctrl+V), so both give the same text.
    QTextCursor cursor = RichEdit1->textCursor();
    KeepNewTextPlain(RichEdit1, [&] { InsertPasted(cursor, *mime); });
    RichEdit1->setTextCursor(cursor);
    RichEdit1->ensureCursorVisible();
}

void TKorvex1::RichEdit1Change()
{
    BitBtn4->setEnabled(true);
    Button8->setEnabled(true);
    if (!RichEdit1->document()->isEmpty())
        return;
    StopForNewText();
    m_run->Cancel(); // empties the findings and both queues, and shows it
    BitBtn4->setEnabled(false);
    Button8->setEnabled(false);
}

void TKorvex1::Button8Click()
{
    StopForNewText();
    // A fresh document: the emptied one would hand its last format (a mark, when the check
    // ended on a found sentence) to whatever is typed or pasted next.
    ReplaceTextBoxContent(RichEdit1, [](QTextDocument &) {});
    // Findings, counts, both queues and the countdown back to the start; a search still
    // out is cancelled.
    m_run->Clear();
    Button8->setEnabled(false);
}

void TKorvex1::WordsCount(const QString &text)
{
    Label24->setText(QString::number(CountCharacters(text)));
}
