#pragma once

#include "sources/source_reader.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <memory>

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
// waits.
class WebEngineSourceReader final : public ISourceReader
{
    Q_OBJECT
public:
    explicit WebEngineSourceReader(SourceReading reading = {}, QObject *parent = nullptr);
    ~WebEngineSourceReader() override;

    void Read(const QString &address) override;

private:
    void Next();
    void Load(const QUrl &url);
    void Vet(const QUrl &url); // looks the host up, then loads it or gives up
    void Finish(bool read, const QString &title = {}, const QString &text = {});
    void MakePage();

    SourceReading m_reading;
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
    std::unique_ptr<SourceRequestGuard> m_guard;
    QTimer *m_timeout = nullptr;
    QStringList m_waiting;
    QString m_current; // the address being read; empty when idle
    int m_redirects = 0;
    quint64 m_attempt = 0; // tells a late answer from the current one
};
