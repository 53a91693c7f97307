#include "app/text_box.h"

#include "intake/plain_reading.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

void InstallDocument(QTextEdit *edit, std::unique_ptr<QTextDocument> document, bool undo)
{
    document->setUndoRedoEnabled(undo);
    QTextDocument *old = edit->document();
    // The box deletes the document it made itself; one we gave it earlier is ours to delete.
    const bool ours = old->parent() == edit;
    // What is drawn over the text holds cursors into the old document: gone with it, they
    // would point at nothing the next time the box draws or replaces them.
    edit->setExtraSelections({});
    document->setParent(edit);
    edit->setDocument(document.release());
    if (ours)
        delete old;
    edit->moveCursor(QTextCursor::Start);
}

void ReplaceTextBoxContent(QTextEdit *edit, const std::function<void(QTextDocument &)> &fill)
{
    // The text is built in a document of its own and then handed to the box. Filled in
    // place, the box lays out every inserted line at once (seconds for a long thesis);
    // a new document is laid out only as far as it is shown.
    const DocumentSettings settings = SettingsOf(*edit->document());
    std::unique_ptr<QTextDocument> document = NewDocument(settings);
    fill(*document);
    InstallDocument(edit, std::move(document), settings.undo);
}

void SetTextBoxHtml(QTextEdit *edit, const QString &html)
{
    ReplaceTextBoxContent(edit, [&html](QTextDocument &document) { document.setHtml(html); });
}

bool ReadFilePlain(const QString &path, QTextEdit *edit, QString *error)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error))
        return false;
    ReplaceTextBoxContent(edit, [&bytes](QTextDocument &document) {
        FillFromFileBytes(document, bytes, [] { return false; });
    });
    return true;
}

void HighlightText(QTextEdit *edit, const QString &text, const HighlightStyle &style)
{
    if (!edit)
        return;
    const QTextCursor last = HighlightInDocument(edit->document(), text, style);
    if (!last.isNull())
        edit->setTextCursor(last);
}
