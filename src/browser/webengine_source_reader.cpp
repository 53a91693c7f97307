#include "browser/webengine_source_reader.h"

#include "browser/source_policy.h"
#include "intake/pdf_reader.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <thread>

// Runs on the engine's network thread: lets through nothing but the document of a page
// whose host has been looked up and found fit to read.
class SourceRequestGuard final : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void Allow(const QString &host)
    {
        QMutexLocker lock(&m_mutex);
        m_hosts.insert(host.toLower());
    }
    bool Allowed(const QString &host) const
    {
        QMutexLocker lock(&m_mutex);
        return m_hosts.contains(host.toLower());
    }
    // The address of the last document the guard refused, for a redirect to be looked up.
    QUrl TakeRefused()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_refused, QUrl());
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
            info.block(true); // the text is all we read: no pictures, styles, frames or fonts
            return;
        }
        if (!IsWebPageAddress(url) || !Allowed(url.host())) {
            info.block(true);
            QMutexLocker lock(&m_mutex);
            m_refused = url;
        }
    }

private:
    mutable QMutex m_mutex;
    QSet<QString> m_hosts;
    QUrl m_refused;
};

namespace {

// A page that opens nothing and is granted nothing.
class SourcePage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        return isMainFrame && (IsWebPageAddress(url) || url == QUrl(QStringLiteral("about:blank")));
    }
};

} // namespace

WebEngineSourceReader::WebEngineSourceReader(SourceReading reading, QObject *parent)
    : ISourceReader(parent), m_reading(reading)
{
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (m_page)
            m_page->triggerAction(QWebEnginePage::Stop);
        Finish(false);
    });
}

WebEngineSourceReader::~WebEngineSourceReader()
{
    if (m_pdfStopped)
        m_pdfStopped->store(true);
    delete m_page; // the page goes before its profile
}

// The engine starts with the first page to read, not with the window.
void WebEngineSourceReader::MakePage()
{
    if (m_page)
        return;
    m_profile = new QWebEngineProfile(this); // no storage name: off the record
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_guard = std::make_unique<SourceRequestGuard>();
    m_profile->setUrlRequestInterceptor(m_guard.get());
    // Nothing is downloaded. A PDF, which the engine would offer as a download, is fetched
    // into memory instead and read as a PDF.
    connect(m_profile, &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest *download) {
                const QUrl url = download->url();
                const bool pdf = download->mimeType() == QLatin1String("application/pdf") ||
                                 url.path().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
                download->cancel();
                if (pdf && !m_current.isEmpty() && !m_pdf && IsWebPageAddress(url) &&
                    m_guard->Allowed(url.host()))
                    FetchPdf(url);
            });
    m_net = new QNetworkAccessManager(this);
    m_net->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy); // a redirect is not followed
    QWebEngineSettings *settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    m_page = new SourcePage(m_profile);
    connect(m_page, &QWebEnginePage::featurePermissionRequested, m_page,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                m_page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(m_page, &QWebEnginePage::fullScreenRequested, m_page,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_current.isEmpty() || m_pdf || m_pdfStopped)
            return; // not ours, or a PDF that is fetched and read instead
        if (!ok) {
            // A page the engine offers as a download (a PDF) ends its load before the offer
            // comes: give the offer a moment before giving the page up.
            QTimer::singleShot(200, this, [this, attempt = m_attempt] {
                if (attempt != m_attempt || m_current.isEmpty() || m_pdf || m_pdfStopped)
                    return;
                // A redirect to a host not looked up yet is refused by the guard: look it
                // up, and follow it if it is fit to read.
                const QUrl refused = m_guard->TakeRefused();
                if (refused.isValid() && !refused.isEmpty() && ++m_redirects <= 5 &&
                    IsWebPageAddress(refused) && !m_guard->Allowed(refused.host())) {
                    Vet(refused);
                    return;
                }
                Finish(false);
            });
            return;
        }
        const quint64 attempt = m_attempt;
        m_page->toPlainText([this, attempt](const QString &text) {
            if (attempt != m_attempt || m_current.isEmpty())
                return;
            if (text.size() > m_reading.maxTextChars || text.trimmed().isEmpty())
                Finish(false);
            else
                Finish(true, m_page->title(), text);
        });
    });
}

void WebEngineSourceReader::Read(const QString &address)
{
    m_waiting.append(address);
    if (m_current.isEmpty())
        Next();
}

void WebEngineSourceReader::Next()
{
    if (!m_current.isEmpty() || m_waiting.isEmpty())
        return;
    m_current = m_waiting.takeFirst();
    m_redirects = 0;
    ++m_attempt;
    m_timeout->start(m_reading.timeoutMs);
    const QUrl url(m_current);
    if (!IsWebPageAddress(url)) {
        QTimer::singleShot(0, this, [this, attempt = m_attempt] {
            if (attempt == m_attempt)
                Finish(false);
        });
        return;
    }
    Vet(url);
}

void WebEngineSourceReader::Vet(const QUrl &url)
{
    MakePage();
    const quint64 attempt = m_attempt;
    const auto decide = [this, url, attempt](const QList<QHostAddress> &addresses) {
        if (attempt != m_attempt || m_current.isEmpty())
            return;
        const bool fit = !addresses.isEmpty() &&
                         std::all_of(addresses.begin(), addresses.end(), [this](const QHostAddress &a) {
                             return m_reading.allowLocalAddresses || IsPublicAddress(a);
                         });
        if (!fit) {
            Finish(false);
            return;
        }
        m_guard->Allow(url.host());
        m_page->load(url);
    };
    QHostAddress literal;
    if (literal.setAddress(url.host())) {
        QTimer::singleShot(0, this, [decide, literal] { decide({literal}); });
        return;
    }
    QHostInfo::lookupHost(url.host(), this, [decide](const QHostInfo &info) {
        decide(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
    });
}

void WebEngineSourceReader::FetchPdf(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    m_pdf = m_net->get(request);
    const quint64 attempt = m_attempt;
    connect(m_pdf, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (m_pdf && received > m_reading.maxPdfBytes)
            m_pdf->abort(); // too large: finished follows with an error
    });
    connect(m_pdf, &QNetworkReply::finished, this, [this, attempt, reply = m_pdf.data()] {
        reply->deleteLater();
        if (attempt != m_attempt || m_current.isEmpty())
            return;
        m_pdf = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            Finish(false);
            return;
        }
        // Read on a thread of its own: a long PDF takes seconds. It stops when told to.
        const QByteArray data = reply->readAll();
        auto stopped = std::make_shared<std::atomic<bool>>(false);
        m_pdfStopped = stopped;
        QPointer<WebEngineSourceReader> self(this);
        std::thread([self, attempt, data, stopped] {
            const PdfReading reading = ReadPdfData(data, [stopped] { return stopped->load(); });
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, attempt, reading] {
                if (!self || attempt != self->m_attempt)
                    return;
                self->m_pdfStopped.reset();
                const QString text = reading.paragraphs.join(QLatin1Char('\n'));
                if (reading.outcome != PdfReading::Outcome::Read ||
                    text.size() > self->m_reading.maxTextChars)
                    self->Finish(false);
                else
                    self->Finish(true, QString(), text);
            });
        }).detach();
    });
}

void WebEngineSourceReader::Finish(bool read, const QString &title, const QString &text)
{
    if (m_current.isEmpty())
        return;
    m_timeout->stop();
    const QString address = std::exchange(m_current, QString());
    ++m_attempt;
    if (m_pdf)
        m_pdf->abort();
    m_pdf = nullptr;
    if (m_pdfStopped)
        m_pdfStopped->store(true); // a PDF being read stops; its answer is not heard
    m_pdfStopped.reset();
    if (m_page)
        m_page->load(QUrl(QStringLiteral("about:blank"))); // nothing of the page stays running
    if (read)
        emit PageRead(address, title, text);
    else
        emit PageFailed(address);
    Next();
}
