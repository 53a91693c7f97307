#include "support/fakes.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

TestWindow::TestWindow(const std::function<void(KorvexServices &)> &adjust)
    : browser(new FakeBrowser), messages(std::make_shared<FakeMessages>()),
      desktop(std::make_shared<FakeDesktop>()), chooser(std::make_shared<FakeChooser>()),
      saveChooser(std::make_shared<FakeSaveChooser>()), converter(std::make_shared<NoConverter>())
{
    KorvexServices services;
    services.browser = browser;
    services.messages = messages;
    services.desktop = desktop;
    services.fileChooser = chooser;
    services.saveChooser = saveChooser;
    services.converter = converter;
    if (adjust)
        adjust(services);
    window = std::make_unique<TKorvex1>(services);
    form2 = new TForm2(window.get());
    window->SetForm2(form2);
}

TestWindow::~TestWindow() = default;

QString Sentences(int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << QStringLiteral("Sentence number %1 is long enough to become a search phrase on the web.")
                   .arg(i);
    return out.join(QLatin1Char('\n'));
}

void CheckHead(TestWindow &t, const QString &pageText)
{
    t.window->Timer3Timer();
    t.browser->Complete(pageText);
    t.window->Timer1Timer();
}
ResultsFileLock::ResultsFileLock()
    : m_lock(std::make_unique<QLockFile>(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/plagiat.csv.lock")))
{
    m_lock->setStaleLockTime(0);
    m_lock->lock();
}

ResultsFileLock::~ResultsFileLock() = default;

QString PreferencesWith(bool quotations, bool bibliography)
{
    static QTemporaryDir dir;
    const QString path =
        dir.filePath(QStringLiteral("prefs-%1%2.conf").arg(int(quotations)).arg(int(bibliography)));
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("leaveOut/quotations"), quotations);
    settings.setValue(QStringLiteral("leaveOut/bibliography"), bibliography);
    return path;
}
