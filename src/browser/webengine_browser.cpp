#include "browser/webengine_browser.h"

#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

QString WebEngineBrowser::DefaultStoragePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/browser");
}

namespace {
constexpr int kHttpCacheBytes = 4 * 1024 * 1024;
} // namespace

WebEngineBrowser::WebEngineBrowser(QWidget *parentWidget, const QString &storagePath)
{
    // A profile on disk, so that the site's cookie question, once answered, and a passed
    // robot check outlive the program; pages themselves are cached in memory only.
    m_profile = std::make_shared<QWebEngineProfile>(QStringLiteral("korvex"));
    m_profile->setPersistentStoragePath(storagePath);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    // Left to itself the engine lets the memory cache grow to tens of MB, and over a long
    // check it fills with what one results page alone uses (its thumbnails, its own data),
    // never asked for again. What is worth keeping between searches, the site's shared
    // scripts, styles and logo, takes far less.
    m_profile->setHttpCacheMaximumSize(kHttpCacheBytes);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    MakeView(parentWidget);
}

WebEngineBrowser::WebEngineBrowser(QWidget *parentWidget, const WebEngineBrowser &sharesProfileOf)
    : m_profile(sharesProfileOf.m_profile)
{
    MakeView(parentWidget);
}

void WebEngineBrowser::MakeView(QWidget *parentWidget)
{
    m_view = new QWebEngineView(parentWidget);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    auto *page = new QWebEnginePage(m_profile.get(), m_view);
    m_view->setPage(page);
    connect(page, &QWebEnginePage::loadingChanged, this, &WebEngineBrowser::OnLoadingChanged);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                // A dead renderer leaves a load that never completes. Its search is not
                // answered, so the next pacing tick searches the same sentence again, and
                // that navigation brings up a new renderer. Loading anything here would
                // only cancel a search sent since the crash.
                m_awaitingStart = false;
                m_loading = false;
                m_loadNavigation = 0;
                m_shownNavigation = 0;
                m_readingNavigation = 0;
            });
}

WebEngineBrowser::~WebEngineBrowser()
{
    // The page must go before its profile; the view may already be gone with the window.
    if (m_view)
        delete m_view->page();
}

QWidget *WebEngineBrowser::Widget()
{
    return m_view;
}

namespace {
// Addresses compared as the browser reports them back: escaping may differ, content not.
QString UrlKey(const QUrl &url)
{
    return QUrl::fromPercentEncoding(url.adjusted(QUrl::NormalizePathSegments).toEncoded());
}
constexpr int kRememberedNavigations = 16;
} // namespace

quint64 WebEngineBrowser::Navigate(const QString &url)
{
    ++m_lastNavigation;
    const QUrl target(url);
    m_sent.append({m_lastNavigation, UrlKey(target)});
    if (m_sent.size() > kRememberedNavigations)
        m_sent.removeFirst();
    // A navigation during a load replaces that load without a new start being reported.
    m_awaitingStart = !m_loading;
    if (m_loading)
        m_loadNavigation = m_lastNavigation;
    m_view->setUrl(target);
    return m_lastNavigation;
}

quint64 WebEngineBrowser::NavigationOf(const QUrl &url) const
{
    const QString key = UrlKey(url);
    for (auto it = m_sent.crbegin(); it != m_sent.crend(); ++it)
        if (it->key == key)
            return it->id;
    return 0;
}

void WebEngineBrowser::OnLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        // The first load to start after Navigate is that navigation's; any later one
        // (a link the user followed, a page's own redirect by script) belongs to none.
        m_loading = true;
        if (m_awaitingStart)
            m_loadNavigation = m_lastNavigation;
        else if (!NavigationOf(info.url()))
            m_loadNavigation = 0;
        m_awaitingStart = false;
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        m_loading = false;
        // The page's own address tells which navigation it answers; a page that came by a
        // redirect keeps the navigation its load started for.
        const quint64 byUrl = NavigationOf(info.url());
        // The blank page shown after a renderer crash answers no search, even when a
        // navigation was sent while it loaded.
        const bool blank = info.url().scheme() == QLatin1String("about");
        m_shownNavigation = byUrl ? byUrl : (blank ? 0 : m_loadNavigation);
        m_shown = PageSnapshot();
        m_shown.url = info.url();
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
            // An error status still comes with the site's own page, which is read; any other
            // failure (refused, closed, no answer) brought no page from the site at all.
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
                m_shown.httpStatus = info.errorCode();
            else
                m_shown.loadFailed = true;
        }
        ReadBody(m_shownNavigation);
        break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // Abandoned for a newer navigation: nothing completed.
        m_loading = false;
        break;
    }
}

bool WebEngineBrowser::IsLoading(quint64 navigation) const
{
    if (navigation == 0 || navigation != m_lastNavigation)
        return false; // replaced by a newer navigation: its load was abandoned
    // A page of megabytes takes a while to read once it has loaded: it is not here yet.
    return m_awaitingStart || (m_loading && m_loadNavigation == navigation) ||
           m_readingNavigation == navigation;
}

bool WebEngineBrowser::Reread(quint64 navigation)
{
    if (!m_view || m_loading || navigation == 0 || navigation != m_shownNavigation)
        return false;
    ReadBody(navigation);
    return true;
}

void WebEngineBrowser::ReadBody(quint64 navigation)
{
    if (!m_view)
        return;
    QPointer<WebEngineBrowser> self(this);
    const PageSnapshot load = m_shown;
    m_readingNavigation = navigation;
    m_view->page()->runJavaScript(SnapshotScript(),
                                  // An isolated world, so a page's own scripts cannot change what we read.
                                  QWebEngineScript::ApplicationWorld,
                                  [self, navigation, load](const QVariant &result) {
                                      if (!self)
                                          return;
                                      if (self->m_readingNavigation == navigation)
                                          self->m_readingNavigation = 0;
                                      PageSnapshot page = SnapshotFromScriptResult(result);
                                      page.url = load.url;
                                      page.httpStatus = load.httpStatus;
                                      page.loadFailed = load.loadFailed;
                                      emit self->DocumentComplete(navigation, page);
                                  });
}
