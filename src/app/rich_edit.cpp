#include "app/rich_edit.h"

#include "intake/document_source.h"
#include "intake/paste.h"
#include "reports/highlight.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

TRichEdit::TRichEdit(QWidget *parent) : QTextEdit(parent)
{
}

void KeepNewTextPlain(QTextEdit *edit, const std::function<void()> &change)
{
    QTextDocument *document = edit->document();
    int from = -1;
    int to = -1;
    const QMetaObject::Connection watch =
        QObject::connect(document, &QTextDocument::contentsChange, edit, [&](int position, int, int added) {
            if (added <= 0)
                return;
            from = from < 0 ? position : std::min(from, position);
            to = std::max(to, position + added);
        });
    change();
    QObject::disconnect(watch);
    if (from >= 0 && edit->document() == document)
        UnmarkRange(document, from, std::min(to, document->characterCount() - 1));
    // The caret's own format too, so that the next character typed starts plain.
    if (!edit->textCursor().hasSelection() && edit->currentCharFormat().boolProperty(kCheckMarkProperty))
        edit->setCurrentCharFormat(QTextCharFormat());
}

QString TRichEdit::ToolTipAt(int position) const
{
    for (const ExtraSelection &selection : extraSelections()) {
        if (position >= selection.cursor.selectionStart() && position < selection.cursor.selectionEnd() &&
            !selection.format.toolTip().isEmpty())
            return selection.format.toolTip();
    }
    return {};
}

bool TRichEdit::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = ToolTipAt(cursorForPosition(help->pos()).position());
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, viewport());
            return true;
        }
    }
    return QTextEdit::viewportEvent(event);
}

void TRichEdit::keyPressEvent(QKeyEvent *event)
{
    KeepNewTextPlain(this, [&] { QTextEdit::keyPressEvent(event); });
}

void TRichEdit::inputMethodEvent(QInputMethodEvent *event)
{
    KeepNewTextPlain(this, [&] { QTextEdit::inputMethodEvent(event); });
}

void TRichEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedLocalFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

void TRichEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!DroppedLocalFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

void TRichEdit::dropEvent(QDropEvent *event)
{
    const QString file = DroppedLocalFile(event->mimeData());
    if (file.isEmpty()) {
        QTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit FileDropped(file);
}

bool TRichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QStringLiteral("text/rtf")) ||
           source->hasFormat(QStringLiteral("application/rtf")) ||
           source->hasFormat(QStringLiteral("text/richtext")) || QTextEdit::canInsertFromMimeData(source);
}

void TRichEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    KeepNewTextPlain(this, [&] { InsertPasted(cursor, *source); });
    setTextCursor(cursor);
    ensureCursorVisible();
}

namespace {

class FileDropFilter final : public QObject
{
public:
    FileDropFilter(QWidget *window, std::function<void(const QString &)> onFile)
        : QObject(window), m_onFile(std::move(onFile))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (DroppedLocalFile(drag->mimeData()).isEmpty())
                return QObject::eventFilter(watched, event);
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QString file = DroppedLocalFile(drop->mimeData());
            if (file.isEmpty())
                return QObject::eventFilter(watched, event);
            drop->acceptProposedAction();
            m_onFile(file);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    std::function<void(const QString &)> m_onFile;
};

} // namespace

void AcceptFileDrops(QWidget *window, std::function<void(const QString &)> onFile)
{
    window->setAcceptDrops(true);
    window->installEventFilter(new FileDropFilter(window, std::move(onFile)));
}
