#include "support/fake_browser.h"

FakeBrowser::FakeBrowser() : m_widget(new QWidget) {}

FakeBrowser::~FakeBrowser()
{
    if (m_widget && !m_widget->parent())
        delete m_widget;
}

quint64 FakeBrowser::Navigate(const QString &url)
{
    urls.append(url);
    loading = loadsHang;
    return ++m_lastId;
}

int FakeBrowser::SearchCount() const
{
    int n = 0;
    for (const QString &u : urls)
        n += u.contains(QLatin1String("/search?")) ? 1 : 0;
    return n;
}

bool FakeBrowser::Reread(quint64 navigation)
{
    ++rereads;
    if (!showsNow || navigation != m_lastId)
        return false;
    emit DocumentComplete(navigation, *showsNow);
    return true;
}
