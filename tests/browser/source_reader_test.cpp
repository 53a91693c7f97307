// Source pages read by the real engine in their own profile, from the fake site on loopback:
// only the page's document is asked for, nothing is downloaded or opened, and nothing on the
// machine itself or a private network is reached unless the settings allow it.
#include "browser/source_policy.h"
#include "browser/webengine_source_reader.h"
#include "support/fake_site.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr int kWaitMs = 30000;

struct Outcome
{
    bool read = false;
    QString title;
    QString text;
};

class SourceReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(site.Listen()); }

    // Reads one address with the reader as the settings give it; nothing when no answer came.
    std::optional<Outcome> ReadOne(const QString &address, SourceReading reading)
    {
        WebEngineSourceReader reader(reading);
        std::optional<Outcome> outcome;
        QObject::connect(&reader, &ISourceReader::PageRead,
                         [&](const QString &a, const QString &title, const QString &text) {
                             if (a == address)
                                 outcome = Outcome{true, title, text};
                         });
        QObject::connect(&reader, &ISourceReader::PageFailed, [&](const QString &a) {
            if (a == address)
                outcome = Outcome{};
        });
        reader.Read(address);
        if (!testing_wait::WaitUntil([&] { return outcome.has_value(); }, kWaitMs))
            return std::nullopt;
        return outcome;
    }
    static SourceReading Local()
    {
        SourceReading reading;
        reading.allowLocalAddresses = true; // the fake site is on loopback
        reading.timeoutMs = 5000;
        return reading;
    }
    QStringList PathsAsked() const
    {
        QStringList paths;
        for (const FakeRequest &r : site.Requests())
            paths.append(r.path);
        return paths;
    }

    FakeSite site;
};

TEST_F(SourceReaderTest, ReadsThePagesTextAndNothingElse)
{
    site.SetRoute(
        QStringLiteral("/essay"), "text/html; charset=utf-8",
        "<html><head><title>An essay</title><link rel=\"stylesheet\" href=\"/style.css\"></head><body>"
        "<p>Every quotation must be marked.</p><img src=\"/picture.png\"><iframe src=\"/frame\"></iframe>"
        "<script>fetch('/script-ran'); window.open('/popup'); "
        "navigator.geolocation.getCurrentPosition(function () { fetch('/located'); });</script>"
        "<a href=\"/next\" target=\"_blank\">next</a></body></html>");
    const auto outcome = ReadOne(site.Origin() + QStringLiteral("/essay"), Local());
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(outcome->read);
    EXPECT_EQ(outcome->title, S("An essay"));
    EXPECT_TRUE(outcome->text.contains(S("Every quotation must be marked."))) << qPrintable(outcome->text);
    testing_wait::Pause(300);
    EXPECT_EQ(PathsAsked(), QStringList{QStringLiteral("/essay")})
        << "no style, picture, frame, script or window";
}

// Nothing on the machine or a private network, by any address, unless the settings allow
// it: the site never hears of it.
TEST_F(SourceReaderTest, LocalAndPrivateAddressesAreNotRead)
{
    site.SetRoute(QStringLiteral("/essay"), "text/html; charset=utf-8", "<p>text</p>");
    const QString port = QString::number(site.Port());
    const QStringList addresses = {
        site.Origin() + QStringLiteral("/essay"),
        QStringLiteral("http://localhost:") + port + QStringLiteral("/essay"),
        QStringLiteral("http://[::ffff:127.0.0.1]:") + port + QStringLiteral("/essay"),
        QStringLiteral("http://10.1.2.3/essay"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("ftp://example.org/essay"),
        QStringLiteral("javascript:alert(1)"),
    };
    SourceReading closed;
    closed.timeoutMs = 5000;
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const auto outcome = ReadOne(address, closed);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_FALSE(outcome->read);
    }
    EXPECT_TRUE(site.Requests().isEmpty());
}

QByteArray Fixture(const QString &name)
{
    QFile file(QStringLiteral(KORVEX_TEST_SOURCE_DIR "/tests/fixtures/intake/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A source that is a PDF is fetched into memory and read as a PDF: its text, no file.
TEST_F(SourceReaderTest, APdfSourceIsReadAsAPdf)
{
    const QByteArray pdf = Fixture(QStringLiteral("pdf/one_column.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    site.SetRoute(QStringLiteral("/paper.pdf"), "application/pdf", pdf);
    site.SetRoute(QStringLiteral("/locked.pdf"), "application/pdf",
                  Fixture(QStringLiteral("pdf/encrypted.pdf")));
    const auto outcome = ReadOne(site.Origin() + QStringLiteral("/paper.pdf"), Local());
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(outcome->read);
    EXPECT_GT(outcome->text.size(), 1000) << qPrintable(outcome->text.left(200));
    EXPECT_FALSE(outcome->text.contains(QStringLiteral("%PDF")));
    const auto locked = ReadOne(site.Origin() + QStringLiteral("/locked.pdf"), Local());
    ASSERT_TRUE(locked.has_value());
    EXPECT_FALSE(locked->read);
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    EXPECT_FALSE(QFile::exists(QDir(downloads).filePath(QStringLiteral("paper.pdf"))));
}

// A page that fails, does not come in time, is too large or is a download is skipped; no
// file is written.
TEST_F(SourceReaderTest, PagesThatCannotBeReadAreSkipped)
{
    site.SetRoute(QStringLiteral("/slow"), "text/html; charset=utf-8", "<p>late</p>", 4000);
    site.SetRoute(QStringLiteral("/large"), "text/html; charset=utf-8",
                  QByteArray("<p>") + QByteArray(20000, 'x') + "</p>");
    site.SetRoute(QStringLiteral("/thesis.pdf"), "application/pdf", "%PDF-1.4 not really");
    site.SetRoute(QStringLiteral("/file"), "application/octet-stream", "binary", 0,
                  {"Content-Disposition: attachment; filename=\"korvex-source-test.bin\""});
    SourceReading reading = Local();
    reading.timeoutMs = 1500;
    reading.maxTextChars = 10000;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    for (const char *path : {"/slow", "/large", "/thesis.pdf", "/file", "/missing"}) {
        SCOPED_TRACE(path);
        const auto outcome = ReadOne(site.Origin() + S(path), reading);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_FALSE(outcome->read);
    }
    EXPECT_FALSE(QFile::exists(QDir(downloads).filePath(QStringLiteral("korvex-source-test.bin"))));
    EXPECT_FALSE(QFile::exists(QDir(downloads).filePath(QStringLiteral("thesis.pdf"))));
}

TEST(SourcePolicy, PublicAddressesOnly)
{
    const struct
    {
        const char *address;
        bool open;
    } cases[] = {
        {"93.184.216.34", true},
        {"2606:2800:220:1::", true},
        {"127.0.0.1", false},
        {"127.8.9.1", false},
        {"10.0.0.1", false},
        {"172.16.5.4", false},
        {"172.32.0.1", true},
        {"192.168.1.1", false},
        {"169.254.169.254", false},
        {"100.64.0.1", false},
        {"0.0.0.0", false},
        {"::1", false},
        {"::", false},
        {"fe80::1", false},
        {"fd00::1", false},
        {"::ffff:192.168.0.1", false},
        {"::ffff:8.8.8.8", true},
        {"224.0.0.1", false},
        {"255.255.255.255", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsPublicAddress(QHostAddress(S(c.address))), c.open);
    }
    EXPECT_TRUE(IsWebPageAddress(QUrl(S("https://example.org/a"))));
    EXPECT_FALSE(IsWebPageAddress(QUrl(S("http://LOCALHOST/a"))));
    EXPECT_FALSE(IsWebPageAddress(QUrl(S("http://app.localhost/a"))));
    EXPECT_FALSE(IsWebPageAddress(QUrl(S("data:text/html,x"))));
}

} // namespace
