#pragma once

#include "search/browser.h"

#include <QList>
#include <QPointer>
#include <QUrl>

#include <QWebEngineView>
class QWebEngineProfile;
class QWebEngineLoadingInfo;

// The embedded browser over Qt WebEngine. It uses an off-the-record profile, so no
// cookie, cache or history outlives the program.
class WebEngineBrowser final : public IBrowser
{
    Q_OBJECT
public:
    explicit WebEngineBrowser(QWidget *parentWidget = nullptr);
    ~WebEngineBrowser() override;

    quint64 Navigate(const QString &url) override;
    QWidget *Widget() override;
    QWebEngineView *View() const { return m_view; }

private:
    void OnLoadingChanged(const QWebEngineLoadingInfo &info);
    quint64 NavigationOf(const QUrl &url) const;
    void ReadBody(quint64 navigation);

    QWebEngineProfile *m_profile = nullptr;
    QPointer<QWebEngineView> m_view; // owned by the window's widget tree
    quint64 m_lastNavigation = 0;    // id handed out by the latest Navigate
    quint64 m_loadNavigation = 0;    // navigation the load in progress belongs to
    bool m_awaitingStart = false;    // Navigate called, its load not started yet
    bool m_loading = false;
    // The latest navigations and their addresses, to tell which one a finished load was.
    struct Sent
    {
        quint64 id;
        QString key;
    };
    QList<Sent> m_sent;
};
