#include "app/rich_edit.h"

#include "intake/document_source.h"
#include "intake/paste.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

TRichEdit::TRichEdit(QWidget *parent) : QTextEdit(parent) {}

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
    return source->hasFormat(QStringLiteral("text/rtf")) || source->hasFormat(QStringLiteral("application/rtf")) ||
           source->hasFormat(QStringLiteral("text/richtext")) || QTextEdit::canInsertFromMimeData(source);
}

void TRichEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    InsertPasted(cursor, *source);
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
