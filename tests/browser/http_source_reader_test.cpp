// Source pages read by the plain HTTP client from the fake site: the text a reader sees, one
// page after another whatever the one before did, nothing on this machine reached unless the
// settings allow it, and a PDF read in a child process that pays for whatever the PDF costs.
#include "browser/http_source_reader.h"
#include "intake/pdf_maker.h"
#include "support/fake_site.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <zlib.h>

#include <optional>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr int kWaitMs = 30000;

struct Outcome
{
    QString address;
    bool read = false;
    QString title;
    QString text;
};

SourceReading Local()
{
    SourceReading reading;
    reading.allowLocalAddresses = true; // the fake site is on loopback
    reading.timeoutMs = 5000;
    reading.pdfReaderProgram = QStringLiteral(KORVEX_PROGRAM);
    return reading;
}

// Reads the addresses with one reader, in order, and gives what came of each.
std::optional<QList<Outcome>> ReadAll(const QStringList &addresses, const SourceReading &reading)
{
    HttpSourceReader reader(reading);
    QList<Outcome> outcomes;
    QObject::connect(
        &reader, &ISourceReader::PageRead,
        [&](const QString &a, const QString &title, const QString &text, const QList<SourceMatch> &) {
            outcomes.append({a, true, title, text});
        });
    QObject::connect(&reader, &ISourceReader::PageFailed, [&](const QString &a) {
        outcomes.append({a, false, {}, {}});
    });
    for (const QString &address : addresses)
        reader.Read(address, {});
    if (!testing_wait::WaitUntil([&] { return outcomes.size() == addresses.size(); }, kWaitMs))
        return std::nullopt;
    return outcomes;
}

QByteArray Fixture(const QString &name)
{
    QFile file(QStringLiteral(KORVEX_TEST_SOURCE_DIR "/tests/fixtures/intake/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HttpSourceReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.Listen());
        site.SetRoute(
            QStringLiteral("/plain"), "text/html; charset=utf-8",
            "<html><head><title>Plain</title></head><body><p>A plain page of prose.</p></body></html>");
    }
    QString At(const char *path) const { return site.Origin() + S(path); }
    QStringList PathsAsked() const
    {
        QStringList paths;
        for (const FakeRequest &r : site.Requests())
            paths.append(r.path);
        return paths;
    }

    FakeSite site;
};

TEST_F(HttpSourceReaderTest, ReadsTheTextAReaderSeesAndNothingElse)
{
    site.SetRoute(
        QStringLiteral("/essay"), "text/html; charset=windows-1250",
        "<html><head><title>An essay</title><link rel=\"stylesheet\" href=\"/style.css\">"
        "<style>p { color: red }</style><script>fetch('/script-ran')</script></head><body>"
        "<nav><a href=\"/\">Home</a> <a href=\"/about\">About us</a></nav>"
        "<h1>On\n   quotations</h1><p>Every quotation   must be <b>marked</b>.</p><p>Za\xbf\xf3\xb3\xe6 "
        "g\xea\x9cl\xb9 ja\x9f\xf1.</p>"
        "<div hidden>hidden words</div><div aria-hidden=\"true\">aria words</div>"
        "<span style=\"display: none\">undisplayed words</span><p style=\"visibility:hidden\">unseen "
        "words</p>"
        "<img src=\"/picture.png\"><iframe src=\"/frame\"></iframe><noscript>noscript words</noscript>"
        "<form><input type=\"hidden\" value=\"input words\"><button>Button words</button></form>"
        "<ul><li>First item</li><li>Second item</li></ul><table><tr><td>Cell one</td><td>Cell two</td></tr>"
        "</table></body></html>");
    const auto outcomes = ReadAll({At("/essay")}, Local());
    ASSERT_TRUE(outcomes.has_value());
    const Outcome &page = outcomes->first();
    ASSERT_TRUE(page.read);
    EXPECT_EQ(page.title, S("An essay"));
    EXPECT_EQ(page.text, S("On quotations\nEvery quotation must be marked.\nZażółć gęślą jaźń.\nFirst item\n"
                           "Second item\nCell one\nCell two"));
    EXPECT_EQ(PathsAsked(), QStringList{QStringLiteral("/essay")}) << "no style, picture, frame or script";
}

// Each read ends before the next begins, and nothing of one page is taken for the next: a
// page past its time, a PDF, an attachment, a refresh to another page, a page too large.
TEST_F(HttpSourceReaderTest, EachPageIsReadOnItsOwnWhateverCameBefore)
{
    const QByteArray pdf = Fixture(QStringLiteral("pdf/one_column.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    site.SetRoute(QStringLiteral("/slow"), "text/html; charset=utf-8", "<p>late</p>", 3000);
    site.SetRoute(QStringLiteral("/paper.pdf"), "application/pdf", pdf);
    site.SetRoute(QStringLiteral("/file"), "application/octet-stream", "binary bytes", 0,
                  {"Content-Disposition: attachment; filename=\"korvex-source-test.bin\""});
    site.SetRoute(QStringLiteral("/refresh"), "text/html; charset=utf-8",
                  "<html><head><meta http-equiv=\"refresh\" content=\"0; url=/target\"></head>"
                  "<body><p>Moved to another page.</p></body></html>",
                  0, {"Refresh: 0; url=/target"});
    site.SetRoute(QStringLiteral("/target"), "text/html; charset=utf-8",
                  "<p>The refresh target's words.</p>");
    site.SetRoute(QStringLiteral("/large"), "text/html; charset=utf-8",
                  QByteArray("<p>") + QByteArray(30000, 'x') + "</p>");
    SourceReading reading = Local();
    reading.timeoutMs = 1500;
    reading.maxHtmlBytes = 20000;
    const struct
    {
        const char *first;
        bool firstRead;
        const char *second;
        bool secondRead;
    } pairs[] = {
        {"/slow", false, "/plain", true},  {"/paper.pdf", true, "/plain", true},
        {"/file", false, "/plain", true},  {"/refresh", true, "/missing", false},
        {"/large", false, "/plain", true}, {"/plain", true, "/paper.pdf", true},
    };
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair.first);
        const auto outcomes = ReadAll({At(pair.first), At(pair.second)}, reading);
        ASSERT_TRUE(outcomes.has_value());
        ASSERT_EQ(outcomes->size(), 2);
        EXPECT_EQ(outcomes->at(0).address, At(pair.first));
        EXPECT_EQ(outcomes->at(0).read, pair.firstRead);
        EXPECT_EQ(outcomes->at(1).address, At(pair.second));
        EXPECT_EQ(outcomes->at(1).read, pair.secondRead);
        for (const Outcome &o : *outcomes)
            EXPECT_FALSE(o.text.contains(S("refresh target"))) << "a refresh is not followed";
        if (QString(S(pair.first)) == S("/paper.pdf")) {
            EXPECT_GT(outcomes->at(0).text.size(), 1000);
            EXPECT_FALSE(outcomes->at(0).text.contains(QStringLiteral("%PDF")));
        }
    }
    EXPECT_FALSE(PathsAsked().contains(QStringLiteral("/target")));
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    EXPECT_FALSE(QFile::exists(QDir(downloads).filePath(QStringLiteral("korvex-source-test.bin"))));
}

// Redirects are followed, at most five of them; a PDF that will not open is no page.
TEST_F(HttpSourceReaderTest, RedirectsAreFollowedFiveTimesAtMost)
{
    for (int i = 1; i <= 6; ++i)
        site.SetRoute(QStringLiteral("/hop%1").arg(i), "text/html", "", 0,
                      {"Location: /hop" + QByteArray::number(i + 1)}, i % 2 ? 302 : 307);
    site.SetRoute(QStringLiteral("/hop7"), "text/html; charset=utf-8", "<p>Arrived.</p>");
    site.SetRoute(QStringLiteral("/locked.pdf"), "application/pdf",
                  Fixture(QStringLiteral("pdf/encrypted.pdf")));
    const auto outcomes = ReadAll({At("/hop2"), At("/hop1"), At("/locked.pdf")}, Local());
    ASSERT_TRUE(outcomes.has_value());
    EXPECT_TRUE(outcomes->at(0).read) << "five redirects";
    EXPECT_EQ(outcomes->at(0).text, S("Arrived."));
    EXPECT_FALSE(outcomes->at(1).read) << "six redirects";
    EXPECT_FALSE(outcomes->at(2).read);
}

// A gzip stream of the bytes, as a server sends a compressed page.
QByteArray Gzipped(const QByteArray &bytes)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(int(compressBound(uLong(bytes.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.truncate(out.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    return out;
}

// A compressed page is read as its words; one that inflates past the cap is given up, the cap
// counting what it inflates to. A page that names its charset only in a meta element is read
// in it.
TEST_F(HttpSourceReaderTest, CompressedPagesAndCharsetsOfTheirOwn)
{
    site.SetRoute(QStringLiteral("/zipped"), "text/html; charset=utf-8",
                  Gzipped("<p>Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 compressed words.</p>"), 0,
                  {"Content-Encoding: gzip"});
    site.SetRoute(QStringLiteral("/bomb"), "text/html; charset=utf-8",
                  Gzipped("<p>" + QByteArray(50'000'000, 'x') + "</p>"), 0, {"Content-Encoding: gzip"});
    site.SetRoute(QStringLiteral("/meta"), "text/html",
                  "<html><head><meta charset=\"iso-8859-2\"></head><body><p>\xbf\xf3\xb3w</p></body></html>");
    const auto outcomes = ReadAll({At("/zipped"), At("/bomb"), At("/meta"), At("/plain")}, Local());
    ASSERT_TRUE(outcomes.has_value());
    EXPECT_EQ(outcomes->at(0).text, S("Zażółć compressed words."));
    EXPECT_FALSE(outcomes->at(1).read) << "50 MB inflated from a small body";
    EXPECT_EQ(outcomes->at(2).text, S("żółw"));
    EXPECT_TRUE(outcomes->at(3).read);
}

// With the settings as a user has them, nothing on this machine is reached by any way of
// writing its address: the listeners hear of nothing.
TEST_F(HttpSourceReaderTest, NothingOnThisMachineIsReached)
{
    QTcpServer v6;
    ASSERT_TRUE(v6.listen(QHostAddress::LocalHostIPv6, site.Port()) ||
                v6.listen(QHostAddress::LocalHostIPv6));
    int v6Heard = 0;
    QObject::connect(&v6, &QTcpServer::newConnection, [&] { ++v6Heard; });
    site.SetRoute(QStringLiteral("/essay"), "text/html; charset=utf-8", "<p>text</p>");
    const QString port = QString::number(site.Port());
    const QString port6 = QString::number(v6.serverPort());
    const QStringList addresses = {
        site.Origin() + QStringLiteral("/essay"),
        QStringLiteral("http://localhost:") + port + QStringLiteral("/essay"),
        QStringLiteral("http://127.1:") + port + QStringLiteral("/essay"),
        QStringLiteral("http://2130706433:") + port + QStringLiteral("/essay"),
        QStringLiteral("http://0x7f000001:") + port + QStringLiteral("/essay"),
        QStringLiteral("http://0.0.0.0:") + port + QStringLiteral("/essay"),
        QStringLiteral("http://[::ffff:127.0.0.1]:") + port + QStringLiteral("/essay"),
        QStringLiteral("http://[::1]:") + port6 + QStringLiteral("/essay"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("ftp://127.0.0.1:") + port + QStringLiteral("/essay"),
        QStringLiteral("gopher://127.0.0.1:") + port + QStringLiteral("/essay"),
        QStringLiteral("javascript:alert(1)"),
    };
    SourceReading closed = Local();
    closed.allowLocalAddresses = false;
    const auto outcomes = ReadAll(addresses, closed);
    ASSERT_TRUE(outcomes.has_value());
    for (const Outcome &o : *outcomes)
        EXPECT_FALSE(o.read) << qPrintable(o.address);
    EXPECT_TRUE(site.Requests().isEmpty());
    testing_wait::Pause(100);
    EXPECT_EQ(v6Heard, 0);
}

// A PDF whose one page inflates to far more than the child may hold: the child ends, the
// page is given up, and the program itself never holds the inflated page.
TEST_F(HttpSourceReaderTest, APdfBombCostsTheChildOnly)
{
    // A content stream of 400 MB of text operators, deflated to a few megabytes.
    QByteArray stream;
    {
        z_stream z{};
        ASSERT_EQ(deflateInit(&z, 9), Z_OK);
        // Each word a line of its own, so that none is dropped as a copy of the one before.
        const QByteArray chunk =
            "BT /F1 1 Tf 10 780 Td " + QByteArray("(korvex) Tj 0 -1 Td\n").repeated(700) + "ET\n";
        QByteArray out(1 << 20, '\0');
        const qint64 total = 400LL * 1024 * 1024;
        for (qint64 done = 0; done < total; done += chunk.size()) {
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(chunk.constData()));
            z.avail_in = uInt(chunk.size());
            const int flush = done + chunk.size() >= total ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = reinterpret_cast<Bytef *>(out.data());
                z.avail_out = uInt(out.size());
                deflate(&z, flush);
                stream.append(out.constData(), out.size() - qsizetype(z.avail_out));
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
    }
    PdfWriter writer;
    const auto object = [&](const QByteArray &body) { writer.Object(body); };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
           "/Resources << /Font << /F1 5 0 R >> >> >>");
    object("<< /Length " + QByteArray::number(stream.size()) + " /Filter /FlateDecode >>\nstream\n" + stream +
           "\nendstream");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const QByteArray pdf = writer.End();
    site.SetRoute(QStringLiteral("/bomb.pdf"), "application/pdf", pdf);

    SourceReading reading = Local();
    reading.timeoutMs = 60000;
    // Held to less than reading it takes, the child ends and the page is given up.
    reading.pdfMemoryBytes = 40LL * 1024 * 1024;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto tight = ReadAll({At("/bomb.pdf"), At("/plain")}, reading);
    ASSERT_TRUE(tight.has_value());
    EXPECT_FALSE(tight->at(0).read);
    EXPECT_TRUE(tight->at(1).read) << "the next page is read as usual";
    // With room, whatever the child makes of it stays within the text's bound.
    reading.pdfMemoryBytes = 384LL * 1024 * 1024;
    const auto roomy = ReadAll({At("/bomb.pdf")}, reading);
    ASSERT_TRUE(roomy.has_value());
    EXPECT_LE(roomy->at(0).text.size(), reading.maxTextChars);
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    // Peaks in kilobytes: the program grows by no more than the PDF's own bytes and the
    // pipe's buffers; no child went past its bound.
    EXPECT_LT(self.ru_maxrss - before.ru_maxrss, 100 * 1024)
        << "program peak grew by " << self.ru_maxrss - before.ru_maxrss << " kB";
    EXPECT_LE(children.ru_maxrss, reading.pdfMemoryBytes / 1024)
        << "child peak " << children.ru_maxrss << " kB";
    std::printf("PDF of %lld bytes inflating to 400 MB: children's peak %ld kB (bound %lld kB), program's "
                "peak +%ld kB\n",
                (long long)pdf.size(), children.ru_maxrss, (long long)(reading.pdfMemoryBytes / 1024),
                self.ru_maxrss - before.ru_maxrss);
}

// In the private namespace of tests/e2e/source_addresses.sh only: a stand-in public host at
// 203.0.113.10 (public.example) whose redirects and refreshes lead to this machine by every
// way of writing it, and a name that answers both a public and a loopback address. The
// listeners on loopback must hear nothing at all, not only the reads fail.
TEST(SourceSandbox, RedirectsAndNamesNeverReachThisMachine)
{
    if (qEnvironmentVariable("KORVEX_SOURCE_SANDBOX") != QLatin1String("1"))
        GTEST_SKIP() << "runs in the namespace of tests/e2e/source_addresses.sh";
    FakeSite site;
    ASSERT_TRUE(site.Listen(QHostAddress(QStringLiteral("203.0.113.10")), 80));
    int heard = 0;
    QList<QTcpServer *> listeners;
    for (const QHostAddress &address :
         {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)})
        for (const quint16 port : {quint16(80), quint16(8080)}) {
            auto *listener = new QTcpServer;
            ASSERT_TRUE(listener->listen(address, port)) << qPrintable(address.toString()) << ":" << port;
            QObject::connect(listener, &QTcpServer::newConnection, [&heard] { ++heard; });
            listeners.append(listener);
        }
    site.SetRoute(QStringLiteral("/plain"), "text/html; charset=utf-8", "<p>A public page.</p>");
    const QStringList targets = {
        S("http://127.0.0.1:8080/hit"),
        S("http://[::1]:8080/hit"),
        S("http://[::ffff:127.0.0.1]:8080/hit"),
        S("http://localhost:8080/hit"),
        S("http://loop.example:8080/hit"),
        S("http://127.1:8080/hit"),
        S("http://2130706433:8080/hit"),
        S("http://0x7f.1:8080/hit"),
        S("http://0.0.0.0:8080/hit"),
        S("http://[::ffff:7f00:1]:8080/hit"),
        S("http://rebind.example:8080/hit"),
        S("http://127.0.0.1/hit"),
    };
    QStringList addresses = {S("http://public.example/plain"), S("http://both.example:8080/hit"),
                             S("http://both.example/plain")};
    int n = 0;
    for (const QString &target : targets) {
        for (const int status : {301, 302, 303, 307, 308}) {
            const QString path = QStringLiteral("/r%1").arg(++n);
            site.SetRoute(path, "text/html", "", 0, {"Location: " + target.toUtf8()}, status);
            addresses.append(S("http://public.example") + path);
        }
        const QString meta = QStringLiteral("/m%1").arg(++n);
        site.SetRoute(meta, "text/html; charset=utf-8",
                      "<html><head><meta http-equiv=\"refresh\" content=\"0; url=" + target.toUtf8() +
                          "\"></head><body><p>Moved.</p></body></html>",
                      0, {"Refresh: 0; url=" + target.toUtf8()});
        addresses.append(S("http://public.example") + meta);
    }
    SourceReading reading;
    reading.timeoutMs = 5000;
    reading.pdfReaderProgram = QStringLiteral(KORVEX_PROGRAM);
    ASSERT_FALSE(reading.allowLocalAddresses);
    const auto outcomes = ReadAll(addresses, reading);
    ASSERT_TRUE(outcomes.has_value());
    ASSERT_EQ(outcomes->size(), addresses.size());
    EXPECT_TRUE(outcomes->at(0).read) << "the stand-in public host is read";
    EXPECT_EQ(outcomes->at(0).text, S("A public page."));
    // A name that answers a loopback address beside a public one is not read, whichever of
    // them would serve the page.
    EXPECT_FALSE(outcomes->at(1).read);
    EXPECT_FALSE(outcomes->at(2).read);
    for (qsizetype i = 3; i < outcomes->size(); ++i) {
        const Outcome &o = outcomes->at(i);
        const bool refresh = o.address.contains(QStringLiteral("/m"));
        EXPECT_EQ(o.read, refresh) << qPrintable(o.address);
        if (refresh) {
            EXPECT_EQ(o.text, S("Moved.")) << "the page's own text; the refresh is not followed";
        }
    }
    testing_wait::Pause(200);
    EXPECT_EQ(heard, 0) << "a connection reached a loopback listener";
    qDeleteAll(listeners);
}

// A name server for the namespace's *.dns.example names, on 127.0.0.1:53: slow.dns.example
// answers the stand-in public address after delayMs; rebind.dns.example answers it the first
// time and 127.0.0.1 every time after, as a rebinding server does. Other questions get no
// address.
class StandInNameServer
{
public:
    explicit StandInNameServer(int delayMs) : m_delayMs(delayMs)
    {
        m_ok = m_socket.bind(QHostAddress(QHostAddress::LocalHost), 53);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] { Answer(); });
    }
    bool Ok() const { return m_ok; }
    int RebindAnswers() const { return m_rebindAnswers; }

private:
    void Answer()
    {
        while (m_socket.hasPendingDatagrams()) {
            QHostAddress from;
            quint16 port = 0;
            QByteArray query(int(m_socket.pendingDatagramSize()), '\0');
            m_socket.readDatagram(query.data(), query.size(), &from, &port);
            if (query.size() < 17)
                continue;
            QString name;
            qsizetype at = 12;
            while (at < query.size() && query.at(at) != 0) {
                const int length = quint8(query.at(at));
                name += QString::fromLatin1(query.mid(at + 1, length)) + QLatin1Char('.');
                at += length + 1;
            }
            const qsizetype questionEnd = at + 5;
            if (questionEnd > query.size())
                continue;
            const quint16 type = quint16(quint8(query.at(at + 1)) << 8 | quint8(query.at(at + 2)));
            QByteArray address;
            if (type == 1 && name == QLatin1String("slow.dns.example."))
                address = QByteArray::fromHex("cb00710a"); // 203.0.113.10
            if (type == 1 && name == QLatin1String("rebind.dns.example."))
                address = m_rebindAnswers++ == 0 ? QByteArray::fromHex("cb00710a")
                                                 : QByteArray::fromHex("7f000001");
            QByteArray reply = query.left(questionEnd);
            reply[2] = char(0x81);
            reply[3] = char(address.isEmpty() && type == 1 ? 0x83 : 0x80); // no such name, or an answer
            reply[6] = 0;
            reply[7] = char(address.isEmpty() ? 0 : 1);
            reply[8] = reply[9] = reply[10] = reply[11] = 0;
            if (!address.isEmpty())
                reply += QByteArray::fromHex("c00c00010001000000000004") + address; // TTL 0
            const int delay = name == QLatin1String("slow.dns.example.") ? m_delayMs : 0;
            QTimer::singleShot(delay, &m_socket,
                               [this, reply, from, port] { m_socket.writeDatagram(reply, from, port); });
        }
    }

    QUdpSocket m_socket;
    int m_delayMs;
    bool m_ok = false;
    int m_rebindAnswers = 0;
};

// One reader for pages that come one after another: a plain page, then a name slow to look up,
// then a plain page again; and a name that rebinds to this machine after its first answer.
TEST(SourceSandbox, SlowNamesAndRebindingNamesThroughANameServer)
{
    if (qEnvironmentVariable("KORVEX_SOURCE_SANDBOX") != QLatin1String("1"))
        GTEST_SKIP() << "runs in the namespace of tests/e2e/source_addresses.sh";
    StandInNameServer names(1500);
    ASSERT_TRUE(names.Ok());
    FakeSite site;
    ASSERT_TRUE(site.Listen(QHostAddress(QStringLiteral("203.0.113.10")), 80));
    site.SetRoute(QStringLiteral("/plain"), "text/html; charset=utf-8", "<p>A public page.</p>");
    site.SetRoute(QStringLiteral("/slow"), "text/html; charset=utf-8", "<p>The slow name's page.</p>");
    QTcpServer loopback;
    ASSERT_TRUE(loopback.listen(QHostAddress(QHostAddress::LocalHost), 80));
    int heard = 0;
    QObject::connect(&loopback, &QTcpServer::newConnection, [&heard] { ++heard; });
    SourceReading reading;
    reading.timeoutMs = 10000;
    reading.pdfReaderProgram = QStringLiteral(KORVEX_PROGRAM);
    const auto outcomes = ReadAll({S("http://public.example/plain"), S("http://slow.dns.example/slow"),
                                   S("http://public.example/plain"), S("http://rebind.dns.example/plain"),
                                   S("http://rebind.dns.example/plain")},
                                  reading);
    ASSERT_TRUE(outcomes.has_value());
    ASSERT_EQ(outcomes->size(), 5);
    EXPECT_EQ(outcomes->at(0).text, S("A public page."));
    EXPECT_TRUE(outcomes->at(1).read);
    EXPECT_EQ(outcomes->at(1).text, S("The slow name's page.")) << "its own page, after its name came";
    EXPECT_EQ(outcomes->at(2).text, S("A public page."));
    EXPECT_TRUE(outcomes->at(3).read) << "the rebinding name's first answer is public";
    EXPECT_FALSE(outcomes->at(4).read) << "its next answer is this machine";
    EXPECT_GE(names.RebindAnswers(), 2);
    testing_wait::Pause(200);
    EXPECT_EQ(heard, 0) << "a connection reached a loopback listener";
}

} // namespace
