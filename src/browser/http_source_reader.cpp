/*
 * Turns web addresses into page text and phrase matches, one address at a time. Read queues an
 * address and Next starts a thread for it, where FetchSource makes one Get per redirect hop and
 * picks the way to text: a child process for a PDF, ReadHtmlText for a web page, plain decoding
 * for the rest it accepts. The curl callbacks inside Get share one Transfer, which holds what
 * arrived and why it was cut short. The answer comes back as a queued call to Done on the
 * application object's thread. The queue has no lock, so Read must be called on that thread too.
 */
#include "browser/http_source_reader.h"

#include "browser/source_policy.h"
#include "intake/pdf_source_child.h"
#include "sources/html_text.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

// FetchSource counts hops from 0 up to and including this number, so an address costs at most six
// requests: the first and five redirects.
constexpr int kMaxRedirects = 5;
// A deep page is parsed and walked by recursion; its thread gets room for the deepest page
// the byte cap lets through.
constexpr uint kReadStackBytes = 512u * 1024 * 1024;

void InitCurlOnce()
{
    // Threads of several readers may arrive here together; call_once holds the later ones until
    // the global setup is complete.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one request, handed to each curl callback as its data pointer. It lives on the stack of
// Get, which works because curl_easy_perform blocks and the callbacks run inside it. The two
// pointers are borrowed from the caller.
struct Transfer
{
    const SourceReading *reading = nullptr;
    const std::atomic<bool> *stop = nullptr;
    QByteArray contentType;
    QByteArray body;
    bool tooLarge = false;
    bool refusedAddress = false;

    qint64 Cap() const
    {
        return contentType.toLower().contains("application/pdf") ? reading->maxPdfBytes
                                                                 : reading->maxHtmlBytes;
    }
};

// Every socket the client opens goes to an address checked here, whatever the name said
// when it was looked up and whichever of its addresses is tried. A name that gave one
// address that is refused is not read at all, even where another of its addresses answers.
curl_socket_t OpenSocket(void *data, curlsocktype purpose, curl_sockaddr *address)
{
    auto *transfer = static_cast<Transfer *>(data);
    if (purpose != CURLSOCKTYPE_IPCXN)
        return CURL_SOCKET_BAD;
    // The host stays null for any family other than IPv4 and IPv6, and a null host is refused
    // below even when local addresses are allowed.
    QHostAddress host;
    if (address->family == AF_INET || address->family == AF_INET6)
        host.setAddress(reinterpret_cast<const sockaddr *>(&address->addr));
    if (host.isNull() || (!transfer->reading->allowLocalAddresses && !IsPublicAddress(host))) {
        // Stays set for the rest of the transfer, so Get fails even when curl goes on to another
        // address and ends with CURLE_OK.
        transfer->refusedAddress = true;
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
}

// Curl calls this once for each header line, status lines included. The buffer has no terminating
// zero, so the length must be used, and returning anything but that length ends the transfer.
size_t OnHeader(char *buffer, size_t size, size_t count, void *data)
{
    auto *transfer = static_cast<Transfer *>(data);
    const size_t length = size * count;
    const QByteArray line = QByteArray(buffer, qsizetype(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        transfer->contentType.clear(); // a new response (after 100 Continue, say)
    } else if (line.toLower().startsWith("content-type:")) {
        // The prefix is matched in lower case but the value is cut from the line as sent, so a
        // charset name keeps its case; 13 is the length of "content-type:".
        transfer->contentType = line.mid(13).trimmed();
    } else if (line.toLower().startsWith("content-length:")) {
        bool ok = false;
        const qint64 announced = line.mid(15).trimmed().toLongLong(&ok);
        // Only an early way out: a missing or unreadable length passes, and a compressed body may
        // announce less than it unpacks to. OnBody does the binding count.
        if (ok && announced > transfer->Cap()) {
            transfer->tooLarge = true;
            return 0; // ends the transfer before its body
        }
    }
    return length;
}

size_t OnBody(char *buffer, size_t size, size_t count, void *data)
{
    auto *transfer = static_cast<Transfer *>(data);
    const size_t length = size * count;
    // Checked before the append, so the body never grows past the cap. With a cap of 1000 and 900
    // bytes held, 100 more fit and 101 end the transfer.
    if (transfer->body.size() + qint64(length) > transfer->Cap()) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(buffer, qsizetype(length));
    return length;
}

// A result other than 0 makes curl abort. Curl also calls this while no data flows, so a stalled
// server does not keep a stopped read waiting for its timeout.
int OnProgress(void *data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer *>(data)->stop->load() ? 1 : 0;
}

struct Response
{
    long status = 0;
    QByteArray contentType;
    QByteArray body;
    QString location; // where a redirect leads, made absolute
};

// One request, no redirect followed; false when it gave no answer to read.
bool Get(const QUrl &url, const SourceReading &reading, const std::atomic<bool> &stop, qint64 msLeft,
         Response *response)
{
    // Each request has a handle of its own, so no connection or cookie is carried from hop to hop,
    // and every hop passes through OpenSocket again.
    CURL *curl = curl_easy_init();
    if (!curl)
        return false;
    Transfer transfer;
    transfer.reading = &reading;
    transfer.stop = &stop;
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROXY, ""); // the address checked is the page's own
    // Transfers run outside the main thread, where curl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Curl takes 0 as "no limit", so a deadline that has just run out is passed as 1 ms.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(1, msLeft)));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::max<qint64>(1, msLeft)));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, ""); // every coding the library undoes
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/5.0 (X11; Linux x86_64) Korvex/" KORVEX_VERSION);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Without this curl never calls OnProgress, and the stop flag would go unseen during a
    // transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    bool ok = code == CURLE_OK && !transfer.tooLarge && !transfer.refusedAddress;
    if (ok) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response->status);
        // The string belongs to the handle, so it is copied before the cleanup; it stays null when
        // the answer is no redirect.
        char *location = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        response->location = location ? QString::fromUtf8(location) : QString();
        response->contentType = transfer.contentType;
        response->body = std::move(transfer.body);
    }
    curl_easy_cleanup(curl);
    return ok;
}

// The opening bytes count as well as the header, so a PDF sent as application/octet-stream is
// still recognised. FetchSource asks this before IsHtml, so a PDF labelled text/html also goes to
// the child.
bool IsPdfResponse(const Response &response)
{
    return response.contentType.toLower().contains("application/pdf") || response.body.startsWith("%PDF-");
}

bool IsHtml(const QByteArray &contentType)
{
    const QByteArray type = contentType.toLower();
    // An answer without a content type is taken for HTML.
    return type.isEmpty() || type.contains("text/html") || type.contains("application/xhtml+xml");
}

// The PDF's text from a child process, or nothing; the child is ended when the time is up or
// the read is given up.
std::optional<QString> ReadPdfInChild(const QByteArray &pdf, const SourceReading &reading,
                                      const std::atomic<bool> &stop, QDeadlineTimer deadline)
{
    const QString program = reading.pdfReaderProgram.isEmpty() ? QCoreApplication::applicationFilePath()
                                                               : reading.pdfReaderProgram;
    // Rounded up to whole seconds, at least one: 1500 ms left gives (1500 + 999) / 1000 = 2. The
    // loop below holds the child to the exact deadline.
    const qint64 seconds = std::max<qint64>(1, (deadline.remainingTime() + 999) / 1000);
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(program, {QString::fromLatin1(kReadPdfSourceArgument),
                          QString::number(reading.pdfMemoryBytes), QString::number(seconds)});
    if (!child.waitForStarted(5000))
        return std::nullopt;
    // This only fills a buffer; the bytes go out during the waits below, and the channel closes
    // once they are written, which tells the child its input is complete.
    child.write(pdf);
    child.closeWriteChannel();
    QByteArray out;
    // A QChar takes at most three bytes in UTF-8, so four per character never cuts off a text that
    // fits. FetchSource checks the exact character count afterwards.
    const qint64 maxBytes = qint64(reading.maxTextChars) * 4;
    while (child.state() != QProcess::NotRunning) {
        if (stop.load() || deadline.hasExpired() || out.size() > maxBytes) {
            child.kill();
            child.waitForFinished(5000);
            return std::nullopt;
        }
        // Returns early when output comes; otherwise the stop flag and the deadline are looked at
        // again about every 100 ms.
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
    }
    // Output that arrived as the child ended is still in the buffer when the loop exits.
    out += child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || out.size() > maxBytes)
        return std::nullopt;
    return QString::fromUtf8(out);
}

} // namespace

FetchedSource FetchSource(const QString &address, const SourceReading &reading, const std::atomic<bool> &stop)
{
    InitCurlOnce();
    // One deadline covers all hops and the PDF child; each step gets only what is left of it.
    const QDeadlineTimer deadline(reading.timeoutMs);
    QUrl url(address);
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        // Runs again for every redirect target, so one leading to localhost or another scheme ends
        // the read, as does a redirect that named no target.
        if (!IsWebPageAddress(url) || stop.load() || deadline.hasExpired())
            return {};
        Response response;
        if (!Get(url, reading, stop, deadline.remainingTime(), &response))
            return {};
        if (response.status == 301 || response.status == 302 || response.status == 303 ||
            response.status == 307 || response.status == 308) {
            url = QUrl(response.location);
            continue;
        }
        if (response.status != 200 || response.body.isEmpty())
            return {};
        FetchedSource fetched;
        if (IsPdfResponse(response)) {
            const std::optional<QString> text = ReadPdfInChild(response.body, reading, stop, deadline);
            if (!text || text->trimmed().isEmpty() || text->size() > reading.maxTextChars)
                return {};
            fetched.text = *text;
        } else if (IsHtml(response.contentType)) {
            bool truncated = false;
            const HtmlText page =
                ReadHtmlText(response.body, response.contentType, reading.maxTextChars, &truncated);
            // A text cut at the limit could miss phrases further down, so the whole page counts as
            // not read.
            if (truncated || page.text.trimmed().isEmpty())
                return {};
            fetched.title = page.title;
            fetched.text = page.text;
        } else if (response.contentType.toLower().startsWith("text/plain")) {
            fetched.text = DecodeWebText(response.body, response.contentType);
            if (fetched.text.size() > reading.maxTextChars || fetched.text.trimmed().isEmpty())
                return {};
        } else {
            return {}; // not a page to read
        }
        fetched.read = !stop.load();
        return fetched;
    }
    return {}; // more redirects than a page needs
}

HttpSourceReader::HttpSourceReader(SourceReading reading, QObject *parent)
    : ISourceReader(parent), m_reading(std::move(reading))
{
}

// Does not wait for the thread, which works on its own copies and holds a share of the stop flag.
HttpSourceReader::~HttpSourceReader()
{
    if (m_stop)
        m_stop->store(true); // the read under way gives up; its answer finds no reader
}

void HttpSourceReader::Read(const QString &address, const QStringList &phrases)
{
    m_waiting.append({address, phrases});
    if (m_current.isEmpty())
        Next();
}

void HttpSourceReader::Next()
{
    if (!m_current.isEmpty() || m_waiting.isEmpty())
        return;
    const auto [address, phrases] = m_waiting.takeFirst();
    m_current = address;
    // Done compares this number with m_attempt to tell the current read's answer from an older
    // one.
    const std::uint64_t attempt = ++m_attempt;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    const SourceReading reading = m_reading;
    QPointer<HttpSourceReader> self(this);
    // The fetch, the parse and the matching all happen on the read's own thread.
    QThread *thread = QThread::create([self, attempt, stop, address = address, phrases = phrases, reading] {
        const FetchedSource fetched = FetchSource(address, reading, *stop);
        const QList<SourceMatch> matches =
            fetched.read && !stop->load() ? MatchOnSource(fetched.text, phrases) : QList<SourceMatch>();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, attempt, fetched, matches] {
                // The pointer is tested only here, on the application's thread, never on the
                // read's thread.
                if (self)
                    self->Done(attempt, fetched.read, fetched.title, fetched.text, matches);
            },
            Qt::QueuedConnection);
    });
    // The stack size takes effect only when set before the start.
    thread->setStackSize(kReadStackBytes);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void HttpSourceReader::Done(std::uint64_t attempt, bool read, const QString &title, const QString &text,
                            const QList<SourceMatch> &matches)
{
    if (attempt != m_attempt || m_current.isEmpty())
        return;
    // Cleared before the signals, so a slot that calls Read starts the next address at once; the
    // Next at the end then finds a read under way and returns.
    const QString address = std::exchange(m_current, QString());
    m_stop.reset();
    if (read)
        emit PageRead(address, title, text, matches);
    else
        emit PageFailed(address);
    Next();
}
