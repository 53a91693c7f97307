#include "support/loopback_browser.h"

#include "browser/webengine_browser.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

class LoopbackGuard final : public QWebEngineUrlRequestInterceptor
{
public:
    LoopbackGuard(const QString &origin, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_origin(QUrl(origin))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const bool local = url.scheme() == m_origin.scheme() && url.host() == m_origin.host() &&
                           url.port() == m_origin.port();
        const bool network = !url.isLocalFile() && url.scheme() != QLatin1String("data") &&
                             url.scheme() != QLatin1String("qrc") && url.scheme() != QLatin1String("about");
        QMutexLocker lock(&mutex);
        requested.append(url.toString());
        if (network && !local) {
            blocked.append(url.toString());
            info.block(true);
        }
    }

    mutable QMutex mutex;
    QStringList requested;
    QStringList blocked;

private:
    QUrl m_origin;
};

LoopbackBrowser::LoopbackBrowser(const QString &origin, QWidget *parentWidget)
    : m_origin(origin), m_inner(new WebEngineBrowser(parentWidget)), m_guard(new LoopbackGuard(origin, this))
{
    m_inner->setParent(this);
    m_inner->View()->page()->profile()->setUrlRequestInterceptor(m_guard);
    connect(m_inner, &IBrowser::DocumentComplete, this, &IBrowser::DocumentComplete);
}

LoopbackBrowser::~LoopbackBrowser() = default;

quint64 LoopbackBrowser::Navigate(const QString &url)
{
    asked.append(url);
    // Only the scheme and host are replaced: the rest of the address reaches the engine
    // exactly as the program wrote it, so it is put on the wire by the engine's own rules.
    static const QRegularExpression searchHost(QStringLiteral("^http://www\\.google\\.[a-z.]+(?=/|$)"));
    QString local = url;
    local.replace(searchHost, m_origin);
    return m_inner->Navigate(local);
}

QWidget *LoopbackBrowser::Widget()
{
    return m_inner->Widget();
}

QStringList LoopbackBrowser::Requested() const
{
    QMutexLocker lock(&m_guard->mutex);
    return m_guard->requested;
}

QStringList LoopbackBrowser::Blocked() const
{
    QMutexLocker lock(&m_guard->mutex);
    return m_guard->blocked;
}

bool LoopbackBrowser::Reread(quint64 navigation)
{
    return m_inner->Reread(navigation);
}

bool LoopbackBrowser::IsLoading(quint64 navigation) const
{
    return m_inner->IsLoading(navigation);
}
