#pragma once

#include "sources/source_reader.h"

#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>

// Reads source pages with a plain HTTP client, one after another, each on a thread of its
// own so that neither the fetch nor the parse holds the window up:
// - only http and https, with no proxy, no cookies and nothing written to disk;
// - every address is checked when the connection is made (a name that answers a public
//   address first and a private one after cannot pass), unless the settings allow local
//   addresses for the tests;
// - redirects are followed here, at most five, each new address checked again; a meta
//   refresh or a Refresh header is not followed: the page's own text is read;
// - bytes are capped as they arrive (maxHtmlBytes of a page, maxPdfBytes of a PDF, after
//   any compression is undone) and the whole read, redirects included, has timeoutMs;
// - a web page's text is what a reader sees (ReadHtmlText); a PDF is read in a child process
//   held to pdfMemoryBytes and the page's time (ReadPdfSourceInChild).
class HttpSourceReader final : public ISourceReader
{
    Q_OBJECT
public:
    explicit HttpSourceReader(SourceReading reading = {}, QObject *parent = nullptr);
    ~HttpSourceReader() override;

    void Read(const QString &address, const QStringList &phrases) override;

private:
    void Next();
    void Done(std::uint64_t attempt, bool read, const QString &title, const QString &text,
              const QList<SourceMatch> &matches);

    SourceReading m_reading;
    QList<std::pair<QString, QStringList>> m_waiting; // addresses and the phrases to look for
    QString m_current;                                // the address being read; empty when idle
    std::uint64_t m_attempt = 0;
    std::shared_ptr<std::atomic<bool>> m_stop; // tells the read under way to give up
};

// One read, as the reader's thread does it: the page's title and text, or false.
struct FetchedSource
{
    bool read = false;
    QString title;
    QString text;
};
FetchedSource FetchSource(const QString &address, const SourceReading &reading,
                          const std::atomic<bool> &stop);
