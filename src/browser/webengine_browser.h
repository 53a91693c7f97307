#pragma once

#include "search/browser.h"

#include <QList>
#include <QPointer>
#include <QUrl>

#include <QWebEngineView>

#include <memory>
class QWebEngineProfile;
class QWebEngineLoadingInfo;

// The embedded browser over Qt WebEngine. Its profile keeps cookies on disk (in the user's
// data folder unless told otherwise) and its cache in memory.
class WebEngineBrowser final : public IBrowser
{
    Q_OBJECT
public:
    explicit WebEngineBrowser(QWidget *parentWidget = nullptr,
                              const QString &storagePath = DefaultStoragePath());
    // A second browser on the profile of another: the same cookies, on disk once, and the
    // same cache. Either may go first.
    WebEngineBrowser(QWidget *parentWidget, const WebEngineBrowser &sharesProfileOf);
    // <the user's data folder>/browser
    static QString DefaultStoragePath();
    ~WebEngineBrowser() override;

    quint64 Navigate(const QString &url) override;
    QWidget *Widget() override;
    bool Reread(quint64 navigation) override;
    bool IsLoading(quint64 navigation) const override;
    QWebEngineView *View() const { return m_view; }

private:
    void OnLoadingChanged(const QWebEngineLoadingInfo &info);
    quint64 NavigationOf(const QUrl &url) const;
    void ReadBody(quint64 navigation);

    void MakeView(QWidget *parentWidget);

    std::shared_ptr<QWebEngineProfile> m_profile; // deleted once no browser's page uses it
    QPointer<QWebEngineView> m_view;              // owned by the window's widget tree
    quint64 m_lastNavigation = 0;                 // id handed out by the latest Navigate
    quint64 m_loadNavigation = 0;                 // navigation the load in progress belongs to
    bool m_awaitingStart = false;                 // Navigate called, its load not started yet
    bool m_loading = false;
    quint64 m_shownNavigation = 0;   // navigation of the page shown now (0: none of ours)
    quint64 m_readingNavigation = 0; // navigation whose page is being read now
    PageSnapshot m_shown;            // what its load told: address, status, failure
    // The latest navigations and their addresses, to tell which one a finished load was.
    struct Sent
    {
        quint64 id;
        QString key;
    };
    QList<Sent> m_sent;
};
