#pragma once

#include "app/form2.h"
#include "app/korvex_window.h"
#include "app/services.h"
#include "support/fake_browser.h"
#include "support/qt_printers.h"

#include <QLockFile>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Message boxes that return at once and remember what they were asked to show.
class FakeMessages final : public IMessages
{
public:
    void Inform(QWidget *, const QString &text) override { informed.append(text); }
    bool Ask(QWidget *, const QString &caption, const QString &text) override
    {
        asked.append(caption + QLatin1Char('|') + text);
        if (duringAsk)
            duringAsk(); // what the event loop runs while a real box waits for the user
        return answer;
    }
    // The answers, in turn, of the questions that tell no answer from No; answer once used up.
    Answer AskYesNo(QWidget *, const QString &caption, const QString &text) override
    {
        asked.append(caption + QLatin1Char('|') + text);
        if (!yesNoAnswers.isEmpty())
            return yesNoAnswers.takeFirst();
        return answer ? Answer::Yes : Answer::No;
    }
    void ReportError(QWidget *, const QString &text) override { errors.append(text); }

    QStringList informed, asked, errors;
    bool answer = false;
    QList<Answer> yesNoAnswers;
    std::function<void()> duringAsk;
};

class FakeDesktop final : public IDesktop
{
public:
    void OpenFile(const QString &path) override { opened.append(path); }
    void OpenUrl(const QUrl &url) override { openedUrls.append(url); }
    QStringList opened;
    QList<QUrl> openedUrls;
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
    QString ChooseFile(QWidget *, const QString &filter) override
    {
        filters.append(filter);
        return next;
    }
    QString next;
    QStringList filters; // as the dialog was given them, one entry a call
};

// The save dialog: answers with next (empty: cancelled) and remembers the names it offered.
class FakeSaveChooser final : public ISaveChooser
{
public:
    QString ChooseSaveFile(QWidget *, const QString &, const QString &suggestedName, const QString &) override
    {
        offered.append(suggestedName);
        return next;
    }
    QString next;
    QStringList offered;
};

// The main window with every outside service stood in for, plus its dialog, as main()
// puts them together.
struct TestWindow
{
    // adjust may change the services before the window is made (a results folder, say).
    explicit TestWindow(const std::function<void(KorvexServices &)> &adjust = {});
    ~TestWindow();
    FakeBrowser *browser;
    std::shared_ptr<FakeMessages> messages;
    std::shared_ptr<FakeDesktop> desktop;
    std::shared_ptr<FakeChooser> chooser;
    std::shared_ptr<FakeSaveChooser> saveChooser;
    std::shared_ptr<NoConverter> converter;
    std::unique_ptr<TKorvex1> window;
    TForm2 *form2;
};

// A results page whose first result shows the searched phrase, and a no-results page in the
// words of every site's language, so that they read the same whichever site is selected.
inline const QString kResultsPage = kFoundPage;
inline const QString kNoResultsPage =
    QString::fromUtf8("Nie znaleziono żadnych wyników. No results found for it. Keine Ergebnisse für. "
                      "Nessun risultato trovato per. Aucun résultat contenant. La búsqueda de nada.");

// Sentences long enough to survive the preparation, one per line.
QString Sentences(int lines);

// One sentence of a started run through the stand-in browser: the pacing tick sends the
// head's search, its page answers with pageText, and the analysis judges it.
void CheckHead(TestWindow &t, const QString &pageText);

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

// A settings file in which the user has set the two switches of what a check leaves out,
// for KorvexServices::preferencesPath.
QString PreferencesWith(bool quotations, bool bibliography);
