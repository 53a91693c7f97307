#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QFile;
class QTcpServer;
class QTcpSocket;

// A stand-in for the search site, served over plain HTTP/1.1 (one request per connection).
// It answers "/" with a home page and "/search?hl=..&q=.." with a results page, a
// no-results page or a challenge page, written the way the real site writes them in the
// language of hl, chosen by rules on the decoded q value. Every request is logged in order.
// Asked under Bing's host (www.bing.com), it answers as Bing does, in Bing's layout and in
// the language of setlang.
// It knows nothing of the program: the page texts are the site's, not our phrase tables.

// Challenge is the old picture check; Captcha today's "unusual traffic" page with its
// reCAPTCHA form; Consent the cookie question in front of the search; Related a results
// page whose results show none of the phrase (as for corrected words).
enum class FakePage { Results, NoResults, Challenge, Captcha, Consent, Related };

struct FakeSiteRule
{
    QString qContains; // the rule applies when the decoded q holds this; empty: any q
    FakePage page = FakePage::Results;
    QString language;            // language of the page; empty: the request's hl
    int delayMs = 0;             // wait this long before answering
    int times = -1;              // the rule takes only its first N matching requests; -1: all
    bool dropConnection = false; // close the connection without an answer
    int status = 200;            // the HTTP status of the answer
    bool heavy = false;          // the page of a real site's size and make-up (HeavyPageHtml)
    QByteArray body;             // when set, the answer's HTML instead of the page kind's
    QString engine;              // "google" or "bing": only that engine's host; empty: both
    int matched = 0;             // requests this rule has taken so far
};

struct FakeRequest
{
    QString host;   // the Host header
    QString cookie; // the Cookie header
    QString target; // path and query exactly as they came on the request line
    QString path;
    QString hl; // decoded query values ("+" reads as a blank); Bing's setlang
    QString q;
    bool bing = false; // asked under Bing's host
    bool isSearch = false;
    qint64 msSinceStart = 0;
};

class FakeSite final : public QObject
{
    Q_OBJECT
public:
    explicit FakeSite(QObject *parent = nullptr);
    ~FakeSite() override;

    // Port 0 picks a free one.
    bool Listen(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost), quint16 port = 0);
    quint16 Port() const;
    // Stops listening: from now on a connection to the site is refused.
    void Close();
    QString Origin() const; // http://127.0.0.1:<port>

    // Search rules are tried in order; the first that takes the query decides (its text
    // occurs in q and its times are not used up). A query that no rule takes gets the
    // no-results page.
    void AddRule(const FakeSiteRule &rule) { m_rules.append(rule); }
    void ClearRules() { m_rules.clear(); }
    // Serves a fixed answer at an exact path (query ignored), for pages that are no search.
    void SetRoute(const QString &path, const QByteArray &contentType, const QByteArray &body, int delayMs = 0,
                  const QList<QByteArray> &headers = {}, int status = 200);
    // Appends one line per request ("host<TAB>target<TAB>decoded q<TAB>cookie") and flushes it.
    bool SetLogFile(const QString &path);

    const QList<FakeRequest> &Requests() const { return m_requests; }
    QList<FakeRequest> Searches() const;

    // Rules text, one rule a line:
    // "<page> [delay=MS] [times=N] [drop] [lang=xx] [status=N] [heavy] [engine=E] : <q text>",
    // page one of results, noresults, challenge, captcha, consent, related; "#" starts a
    // comment line.
    static std::optional<QList<FakeSiteRule>> ParseRules(const QString &text, QString *error);
    // The HTML of a search answer, as the site would write it in that language.
    static QByteArray SearchPageHtml(FakePage page, const QString &language, const QString &q);
    static QByteArray HomePageHtml();
    // The same, as Bing writes them: web results in its list (titles through its /ck/a
    // redirect), its no-results heading with the echo of the quoted query, its robot check.
    static QByteArray BingSearchPageHtml(FakePage page, const QString &language, const QString &q);
    static QByteArray BingHomePageHtml();
    // A results or no-results page as heavy as the real site's: a few hundred KB with inline
    // styles, inline scripts that build and measure hidden parts of the page, inline
    // thumbnails as data: addresses and more of them from kThumbnailPath on this site. What
    // the page says and links to in sight is SearchPageHtml's; the rest is neither shown
    // nor a heading link.
    static QByteArray HeavyPageHtml(FakePage page, const QString &language, const QString &q);
    // A small PNG picture, different for each seed.
    static QByteArray ThumbnailPng(int seed);
    static constexpr const char *kThumbnailPath = "/images/thumb.png";

signals:
    void RequestReceived(const FakeRequest &request);

private:
    struct Route
    {
        QByteArray contentType;
        QByteArray body;
        int delayMs = 0;
        QList<QByteArray> headers; // extra header lines, such as Set-Cookie
        int status = 200;
    };
    void OnNewConnection();
    void OnReadyRead(QTcpSocket *socket);
    void Answer(QTcpSocket *socket, const FakeRequest &request);

    QTcpServer *m_server;
    QList<FakeSiteRule> m_rules;
    QHash<QString, Route> m_routes;
    QList<FakeRequest> m_requests;
    QElapsedTimer m_clock;
    QFile *m_log = nullptr;
    quint16 m_closedPort = 0;
};

// Sends the response and closes the connection once it is written.
void WriteHttpResponse(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                       const QList<QByteArray> &headers = {});
