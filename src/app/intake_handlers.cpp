#include "app/korvex_window.h"
#include "app/rich_edit.h"
#include "app/text_box.h"
#include "app/widgets.h"
#include "i18n/check_texts.h"
#include "intake/paste.h"
#include "intake/plain_reading.h"
#include "intake/rtf_reader.h"
#include "intake/text_decoding.h"
#include "intake/wrapped_lines.h"
#include "search/check_run.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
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

void TKorvex1::JoinLines1Click()
{
    if (RichEdit1->isReadOnly())
        return;
    QTextDocument *document = RichEdit1->document();
    const QTextCursor selection = RichEdit1->textCursor();
    QTextBlock block =
        selection.hasSelection() ? document->findBlock(selection.selectionStart()) : document->begin();
    const QTextBlock last =
        selection.hasSelection() ? document->findBlock(selection.selectionEnd()) : document->lastBlock();
    QStringList lines;
    QList<int> starts;
    for (; block.isValid(); block = block.next()) {
        lines.append(block.text());
        starts.append(block.position());
        if (block == last)
            break;
    }
    // The whole text's words tell real hyphens, even when only a passage is joined.
    WordLexicon lexicon;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        lexicon.Add(b.text());
    lexicon.TakeDictionaryOfItsLanguage();
    const QList<std::optional<LineJoint>> joints = WrappedLineJoints(lines, &lexicon);
    // Joined from the end, so that the places found above stay where they were; the words
    // keep their formatting, only what lies between two lines is replaced.
    QTextCursor cursor(document);
    bool editing = false;
    for (qsizetype i = joints.size() - 1; i >= 0; --i) {
        if (!joints[i])
            continue;
        if (!editing) {
            cursor.beginEditBlock();
            editing = true;
        }
        const int lineEnd = starts[i] + int(lines[i].size());
        cursor.setPosition(lineEnd - int(joints[i]->dropAtEnd));
        cursor.setPosition(starts[i + 1] + int(joints[i]->dropAtStart), QTextCursor::KeepAnchor);
        cursor.insertText(joints[i]->glue);
    }
    if (editing)
        cursor.endEditBlock();
}

void TKorvex1::RichEdit1Change()
{
    BitBtn4->setEnabled(true);
    Button8->setEnabled(true);
    if (!RichEdit1->document()->isEmpty())
        return;
    SetTextBlocks(TextBlocks::Guess); // what comes next is typed or pasted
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
