#include "support/fake_browser.h"

#include <QUrl>
#include <QUrlQuery>

FakeBrowser::FakeBrowser() : m_widget(new QWidget)
{
}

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

QString FakeBrowser::PhraseOf(quint64 navigation) const
{
    if (navigation == 0 || navigation > quint64(urls.size()))
        return {};
    const QUrl url(urls.at(int(navigation - 1)));
    QString q = QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
    if (q.startsWith(QLatin1Char('"')) && q.endsWith(QLatin1Char('"')) && q.size() >= 2)
        q = q.mid(1, q.size() - 2);
    return q;
}

PageSnapshot FakeBrowser::FoundPage(const QString &phrase)
{
    const QString block = QStringLiteral("A source page\nexample.org › source\n… ") + phrase.trimmed() +
                          QStringLiteral(" and more of it …");
    PageSnapshot page = Page(QStringLiteral("About 12 results\n") + block);
    page.links = {
        {QStringLiteral("https://example.org/source"), true, QStringLiteral("A source page"), block},
        {QStringLiteral("https://example.net/other"), true, QStringLiteral("Another page"),
         QStringLiteral("Another page\nexample.net › other")}};
    return page;
}

PageSnapshot FakeBrowser::PossiblePage()
{
    const QString block =
        QStringLiteral("A page on the subject\nexample.org › subject\nWords of another text.");
    PageSnapshot page = Page(QStringLiteral("About 3 results\n") + block);
    page.links = {{QStringLiteral("https://example.org/subject"), true,
                   QStringLiteral("A page on the subject"), block}};
    return page;
}
