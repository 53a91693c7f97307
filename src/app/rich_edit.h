#pragma once

#include <QTextEdit>

#include <functional>

// The text box. A file dragged onto it from a file manager is a document to load, not an
// address to insert; pasted and dropped content is read as the popup menu's Paste reads it.
class TRichEdit final : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRichEdit)

public:
    explicit TRichEdit(QWidget *parent = nullptr);
    // What the box says of the text at a position when the pointer rests on it: the reason
    // of a stretch drawn over the text (what a check leaves out); empty elsewhere.
    QString ToolTipAt(int position) const;

signals:
    void FileDropped(const QString &path);

protected:
    // Typing: text written next to a mark of the check starts plain.
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The box's own paste (Ctrl+V, Shift+Insert) and text dropped on it read the content as
    // the popup menu's Paste does.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

// Runs change, an edit of the box by the user, and gives the text it inserts the box's plain
// format wherever it took a mark of the check from the caret.
void KeepNewTextPlain(QTextEdit *edit, const std::function<void()> &change);

// Lets a file dropped anywhere on a window be loaded: the window accepts drags that carry
// a local file and hands the file to onFile. Controls that take drops themselves (the text
// box) get theirs first.
void AcceptFileDrops(QWidget *window, std::function<void(const QString &)> onFile);
