#pragma once

#include "app/korvex_window.h"
#include "app/services.h"
#include "reports/form2.h"
#include "support/qt_printers.h"

#include <QPointer>
#include <QStringList>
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
// real one by accident.
class NoConverter final : public IDocumentConverter
{
public:
    Conversion Convert(const QString &path) override
    {
        asked.append(path);
        if (html)
            return {Conversion::Outcome::Converted, *html};
        return {failure, {}};
    }
    std::optional<QString> html;
    Conversion::Outcome failure = Conversion::Outcome::Missing; // when there is no html
    QStringList asked;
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
