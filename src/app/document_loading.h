#pragma once

#include "intake/document_loader.h"

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>

class TKorvex1;

// The window's side of loading a document. While a document is converted or read, the
// window goes on painting and shows what it is doing, with a busy cursor and a button to
// call it off; the load button, Start and Clear wait, and the text box is read-only, so
// that nothing races the load. When the load ends, the window takes its outcome as the
// load button always has: the new text and the reset of the findings, or a message.
class LoadingState final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingState)

public:
    explicit LoadingState(TKorvex1 *window);
    ~LoadingState() override;

    bool Busy() const { return m_loader.CurrentStage() != DocumentLoader::Stage::Idle; }
    // Starts loading; does nothing while a load is under way.
    void Load(const QString &path);
    void Cancel() { m_loader.Cancel(); }

    DocumentLoader &Loader() { return m_loader; }
    // The visible state: a panel over the text box with a line and the Cancel button.
    QFrame *Panel() const { return m_panel; }
    QLabel *PanelText() const { return m_text; }
    QPushButton *CancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Enter();
    void Leave();
    void ShowStage();
    void ShowPages(int done, int total);
    void Place();
    void OnFinished();

    TKorvex1 *m_window;
    DocumentLoader m_loader;
    QPointer<QFrame> m_panel;
    QPointer<QLabel> m_text;
    QPointer<QPushButton> m_cancel;
    bool m_cursorSet = false;
    // What the busy state changed, to be given back as it was.
    bool m_loadEnabled = true, m_startEnabled = false, m_clearEnabled = false, m_readOnly = false;
};
