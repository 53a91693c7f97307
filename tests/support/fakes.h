#pragma once

#include "app/korvex_window.h"
#include "app/services.h"
#include "reports/form2.h"
#include "support/qt_printers.h"

#include <QLockFile>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

// A browser that loads nothing: it records the addresses it is sent to, and a test
// completes pages by hand.
class FakeBrowser final : public IBrowser
{
    Q_OBJECT
public:
    FakeBrowser();
    ~FakeBrowser() override;
    quint64 Navigate(const QString &url) override;
    QWidget *Widget() override { return m_widget; }

    // Reports the latest navigation as complete with this body text.
    void Complete(const QString &text) { emit DocumentComplete(m_lastId, true, text); }
    void CompleteFor(quint64 navigation, const QString &text) { emit DocumentComplete(navigation, true, text); }
    void CompleteWithoutBody() { emit DocumentComplete(m_lastId, false, QString()); }

    QStringList urls;
    quint64 LastId() const { return m_lastId; }

private:
    QPointer<QWidget> m_widget; // the window reparents it and may delete it first
    quint64 m_lastId = 0;
};

// Message boxes that return at once and remember what they were asked to show.
class FakeMessages final : public IMessages
{
public:
    void Inform(QWidget *, const QString &text) override { informed.append(text); }
    bool Ask(QWidget *, const QString &caption, const QString &text) override
    {
        asked.append(caption + QLatin1Char('|') + text);
        return answer;
    }
    void ReportError(QWidget *, const QString &text) override { errors.append(text); }

    QStringList informed, asked, errors;
    bool answer = false;
};

class FakeDesktop final : public IDesktop
{
public:
    void OpenFile(const QString &path) override { opened.append(path); }
    QStringList opened;
};

// A converter that has nothing to offer unless a test gives it HTML, so no test starts the
// real one by accident. It answers from the event loop, as the real one does; with hold
// set it does not answer until a test calls Answer.
class NoConverter final : public IDocumentConverter
{
public:
    void Start(const QString &path) override
    {
        asked.append(path);
        m_busy = true;
        if (!hold)
            QTimer::singleShot(0, this, [this, run = ++m_run] {
                if (run == m_run)
                    Answer();
            });
    }
    void Cancel() override
    {
        ++m_run;
        if (m_busy)
            ++cancelled;
        m_busy = false;
    }
    bool Busy() const override { return m_busy; }
    void Answer()
    {
        if (!m_busy)
            return;
        m_busy = false;
        if (html)
            emit Finished({Conversion::Outcome::Converted, *html});
        else
            emit Finished({failure, {}});
    }

    std::optional<QString> html;
    Conversion::Outcome failure = Conversion::Outcome::Missing; // when there is no html
    bool hold = false;
    QStringList asked;
    int cancelled = 0;

private:
    bool m_busy = false;
    quint64 m_run = 0;
};

class FakeChooser final : public IFileChooser
{
public:
    QString ChooseFile(QWidget *, const QString &) override { return next; }
    QString next;
};

// The main window with every outside service stood in for, plus its dialog, as main()
// puts them together.
struct TestWindow
{
    TestWindow();
    ~TestWindow();
    FakeBrowser *browser;
    std::shared_ptr<FakeMessages> messages;
    std::shared_ptr<FakeDesktop> desktop;
    std::shared_ptr<FakeChooser> chooser;
    std::shared_ptr<NoConverter> converter;
    std::unique_ptr<TKorvex1> window;
    TForm2 *form2;
};

// Held by a test that writes plagiat.csv beside the test programs, so that two test
// programs running side by side never write it at once.
class ResultsFileLock
{
public:
    ResultsFileLock();
    ~ResultsFileLock();

private:
    std::unique_ptr<QLockFile> m_lock;
};
