#include "support/fakes.h"

#include <QCoreApplication>

FakeBrowser::FakeBrowser() : m_widget(new QWidget) {}

FakeBrowser::~FakeBrowser()
{
    if (m_widget && !m_widget->parent())
        delete m_widget;
}

quint64 FakeBrowser::Navigate(const QString &url)
{
    urls.append(url);
    return ++m_lastId;
}

TestWindow::TestWindow()
    : browser(new FakeBrowser), messages(std::make_shared<FakeMessages>()),
      desktop(std::make_shared<FakeDesktop>()), chooser(std::make_shared<FakeChooser>()),
      converter(std::make_shared<NoConverter>())
{
    KorvexServices services;
    services.browser = browser;
    services.messages = messages;
    services.desktop = desktop;
    services.fileChooser = chooser;
    services.converter = converter;
    window = std::make_unique<TKorvex1>(services);
    form2 = new TForm2(window.get(), window.get());
    window->SetForm2(form2);
}

TestWindow::~TestWindow() = default;

ResultsFileLock::ResultsFileLock()
    : m_lock(std::make_unique<QLockFile>(QCoreApplication::applicationDirPath() + QStringLiteral("/plagiat.csv.lock")))
{
    m_lock->setStaleLockTime(0);
    m_lock->lock();
}

ResultsFileLock::~ResultsFileLock() = default;
