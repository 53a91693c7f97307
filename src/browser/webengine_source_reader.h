#pragma once

#include "sources/source_reader.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QWebEnginePage;
class QWebEngineProfile;
class SourceRequestGuard;

// Reads source pages in a browser profile of their own, apart from the search site's:
// off the record (nothing kept on disk), no scripts, no pictures, no plug-ins, no
// downloads, no new windows, every permission refused, and no request but the page's own
// document. A page is read only from a web address (http or https) whose host is on the
// public Internet, looked up before the page is asked for, and so is every redirect; it
// has timeoutMs to load and maxTextChars of text at most. One page at a time; the next
// waits. A page that is a PDF is fetched (no file is written) and read with the program's PDF
// reader, off the user's thread, with the same limits.
class WebEngineSourceReader final : public ISourceReader
{
    Q_OBJECT
public:
    explicit WebEngineSourceReader(SourceReading reading = {}, QObject *parent = nullptr);
    ~WebEngineSourceReader() override;

    void Read(const QString &address) override;

private:
    void Next();
    void Vet(const QUrl &url); // looks the host up, then loads it or gives up
    void Finish(bool read, const QString &title = {}, const QString &text = {});
    void MakePage();
    void FetchPdf(const QUrl &url);

    SourceReading m_reading;
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
    std::unique_ptr<SourceRequestGuard> m_guard;
    QTimer *m_timeout = nullptr;
    QStringList m_waiting;
    QString m_current; // the address being read; empty when idle
    int m_redirects = 0;
    QNetworkAccessManager *m_net = nullptr;
    QPointer<QNetworkReply> m_pdf;                   // a PDF being fetched
    std::shared_ptr<std::atomic<bool>> m_pdfStopped; // tells a PDF being read to stop
    quint64 m_attempt = 0;                           // tells a late answer from the current one
};
