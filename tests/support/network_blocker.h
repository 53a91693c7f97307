#pragma once

// A page given with a search site's address as its base must not leave the machine: the
// browser's every request to a network address is refused and written down.
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

class NetworkBlocker final : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if (url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("about"))
            return;
        info.block(true);
        QMutexLocker lock(&m_mutex);
        m_blocked.append(url.toString());
    }

    QStringList Blocked() const
    {
        QMutexLocker lock(&m_mutex);
        return m_blocked;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_blocked;
};
