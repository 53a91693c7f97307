#include "support/fake_site.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Requests bigger than this are not from a browser asking for a page.
constexpr qsizetype kMaxRequestBytes = 64 * 1024;

// A query value as a form decodes it: "+" is a blank, then the UTF-8 percent escapes.
QString DecodeQueryValue(QByteArray value)
{
    value.replace('+', ' ');
    return QUrl::fromPercentEncoding(value);
}

QString QueryValue(const QByteArray &query, const QByteArray &name)
{
    for (const QByteArray &pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        if (key == name)
            return DecodeQueryValue(eq < 0 ? QByteArray() : pair.mid(eq + 1));
    }
    return {};
}

QString Language(const QString &hl)
{
    static const QStringList known = {QStringLiteral("pl"), QStringLiteral("en"), QStringLiteral("de"),
                                      QStringLiteral("it"), QStringLiteral("fr"), QStringLiteral("es")};
    return known.contains(hl) ? hl : QStringLiteral("en");
}

struct Wording
{
    const char *count;      // the result-count line
    const char *nav;        // the tabs above the results
    const char *noResults1; // %1 stands for the quoted query
    const char *noResults2;
    const char *suggestions;
    const char *challengeHead;
    const char *challengeBody;
    const char *challengeAsk;
    const char *challengeSubmit;
};

const Wording &WordingFor(const QString &language)
{
    static const Wording pl = {
        "Około 1 230 wyników (0,31 s)",
        "Wszystko Grafika Wiadomości Filmy Mapy",
        "Nie znaleziono żadnych wyników dla zapytania %1.",
        "Podana fraza - %1 - nie została odnaleziona.",
        "Sugestie: Sprawdź, czy wszystkie słowa zostały poprawnie napisane.",
        "Informacje o tej stronie",
        "Nasze systemy wykryły nietypowy ruch w Twojej sieci komputerowej. Ta strona sprawdza, czy to "
        "naprawdę Ty wysyłasz zapytania, a nie robot.",
        "Aby kontynuować, wpisz widoczne poniżej znaki:",
        "Prześlij",
    };
    static const Wording en = {
        "About 1,230 results (0.31 seconds)",
        "All Images News Videos Maps",
        "No results found for %1.",
        "Your search - %1 - did not match any documents.",
        "Suggestions: Make sure that all words are spelled correctly. Try different keywords.",
        "About this page",
        "Our systems have detected unusual traffic from your computer network. This page checks to see if "
        "it's really you sending the requests, and not a robot.",
        "To continue, please type the characters below:",
        "Submit",
    };
    static const Wording de = {
        "Ungefähr 1.230 Ergebnisse (0,31 Sekunden)",
        "Alle Bilder News Videos Maps",
        "Keine Ergebnisse für %1 gefunden.",
        "Es wurden keine mit Ihrer Suchanfrage - %1 - übereinstimmenden Dokumente gefunden.",
        "Vorschläge: Achten Sie darauf, dass alle Wörter richtig geschrieben sind.",
        "Über diese Seite",
        "Unsere Systeme haben ungewöhnlichen Datenverkehr aus Ihrem Computernetzwerk festgestellt. Auf "
        "dieser Seite wird überprüft, ob die Anfragen wirklich von Ihnen und nicht von einem Robot gesendet "
        "werden.",
        "Geben Sie die folgenden Zeichen ein, um fortzufahren:",
        "Senden",
    };
    static const Wording it = {
        "Circa 1.230 risultati (0,31 secondi)",
        "Tutti Immagini Notizie Video Maps",
        "Nessun risultato trovato per %1.",
        "La ricerca di - %1 - non ha prodotto risultati in nessun documento.",
        "Suggerimenti: Assicurarsi che tutte le parole siano state digitate correttamente.",
        "Informazioni su questa pagina",
        "I nostri sistemi hanno rilevato traffico insolito proveniente dalla tua rete di computer. Questa "
        "pagina verifica che sia veramente tu a inviare le richieste e non un robot.",
        "Per continuare, digita i caratteri nell'immagine sottostante:",
        "Invia",
    };
    // The challenge line is written as the site wrote it, with a grave accent after "caracte".
    static const Wording fr = {
        "Environ 1 230 résultats (0,31 secondes)",
        "Tous Images Actualités Vidéos Maps",
        "Aucun résultat contenant %1 n'a été trouvé.",
        "Aucun document ne correspond aux termes de recherche spécifiés (%1).",
        "Suggestions : Vérifiez l’orthographe des termes de recherche.",
        "À propos de cette page",
        "Nos systèmes ont détecté un trafic exceptionnel sur votre réseau informatique. Cette page permet "
        "de vérifier que c'est bien vous qui envoyez des requêtes, et non un robot.",
        "Pour continuer, saisissez les caracte`res ci-dessous :",
        "Envoyer",
    };
    static const Wording es = {
        "Aproximadamente 1.230 resultados (0,31 segundos)",
        "Todo Imágenes Noticias Vídeos Maps",
        "No se han encontrado resultados para %1.",
        "La búsqueda de - %1 - no obtuvo ningún resultado.",
        "Sugerencias: Comprueba que todas las palabras estén escritas correctamente.",
        "Información sobre esta página",
        "Nuestros sistemas han detectado tráfico inusual procedente de tu red de ordenadores. Esta página "
        "comprueba que eres tú quien envía las solicitudes y no un robot.",
        "Para continuar, introduce los caracteres que aparecen a continuación:",
        "Enviar",
    };
    static const QHash<QString, const Wording *> byLanguage = {
        {QStringLiteral("pl"), &pl}, {QStringLiteral("en"), &en}, {QStringLiteral("de"), &de},
        {QStringLiteral("it"), &it}, {QStringLiteral("fr"), &fr}, {QStringLiteral("es"), &es},
    };
    return *byLanguage.value(Language(language), &en);
}

QByteArray Page(const QString &title, const QString &body)
{
    return (U("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title.toHtmlEscaped() +
            U("</title></head>\n<body>\n") + body + U("\n</body></html>\n"))
        .toUtf8();
}

const char *ReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    default:
        return "Error";
    }
}

} // namespace

void WriteHttpResponse(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                       const QList<QByteArray> &headers)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonPhrase(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    for (const QByteArray &header : headers)
        head += header + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}

FakeSite::FakeSite(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &FakeSite::OnNewConnection);
    m_clock.start();
}

FakeSite::~FakeSite() = default;

bool FakeSite::Listen(const QHostAddress &address, quint16 port)
{
    return m_server->listen(address, port);
}

void FakeSite::Close()
{
    m_closedPort = m_server->serverPort();
    m_server->close();
}

quint16 FakeSite::Port() const
{
    if (!m_server->isListening())
        return m_closedPort; // where it listened, for checking addresses afterwards
    return m_server->serverPort();
}

QString FakeSite::Origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

void FakeSite::SetRoute(const QString &path, const QByteArray &contentType, const QByteArray &body,
                        int delayMs, const QList<QByteArray> &headers)
{
    m_routes.insert(path, Route{contentType, body, delayMs, headers});
}

bool FakeSite::SetLogFile(const QString &path)
{
    delete m_log;
    m_log = new QFile(path, this);
    return m_log->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

QList<FakeRequest> FakeSite::Searches() const
{
    QList<FakeRequest> out;
    for (const FakeRequest &r : m_requests)
        if (r.isSearch)
            out.append(r);
    return out;
}

void FakeSite::OnNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    }
}

void FakeSite::OnReadyRead(QTcpSocket *socket)
{
    // The request is read whole before anything is answered; the buffer lives on the socket.
    QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    if (socket->property("answered").toBool())
        return;
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > kMaxRequestBytes)
            socket->abort();
        else
            socket->setProperty("request", buffer);
        return;
    }
    socket->setProperty("answered", true);

    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    FakeRequest request;
    request.msSinceStart = m_clock.elapsed();
    request.target = QString::fromLatin1(requestLine.value(1));
    for (const QByteArray &line : lines.mid(1)) {
        if (line.toLower().startsWith("host:"))
            request.host = QString::fromLatin1(line.mid(5).trimmed());
        else if (line.toLower().startsWith("cookie:"))
            request.cookie = QString::fromLatin1(line.mid(7).trimmed());
    }
    const QByteArray rawTarget = requestLine.value(1);
    const qsizetype question = rawTarget.indexOf('?');
    const QByteArray query = question < 0 ? QByteArray() : rawTarget.mid(question + 1);
    request.path = QUrl::fromPercentEncoding(question < 0 ? rawTarget : rawTarget.left(question));
    request.isSearch = request.path == QLatin1String("/search");
    request.hl = QueryValue(query, "hl");
    request.q = QueryValue(query, "q");

    m_requests.append(request);
    if (m_log) {
        m_log->write((request.host + u'\t' + request.target + u'\t' + request.q + u'\t' + request.cookie + u'\n')
                         .toUtf8());
        m_log->flush();
    }
    emit RequestReceived(request);

    if (requestLine.value(0) != "GET" && requestLine.value(0) != "HEAD") {
        WriteHttpResponse(socket, 400, "text/plain; charset=utf-8", "only GET\n");
        return;
    }
    Answer(socket, request);
}

void FakeSite::Answer(QTcpSocket *socket, const FakeRequest &request)
{
    int delayMs = 0;
    bool drop = false;
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QList<QByteArray> headers;

    if (m_routes.contains(request.path)) {
        const Route &route = m_routes[request.path];
        contentType = route.contentType;
        body = route.body;
        delayMs = route.delayMs;
        headers = route.headers;
    } else if (request.isSearch) {
        FakePage page = FakePage::NoResults;
        QString language = request.hl;
        for (FakeSiteRule &rule : m_rules) {
            if (!request.q.contains(rule.qContains) || (rule.times >= 0 && rule.matched >= rule.times))
                continue;
            page = rule.page;
            if (!rule.language.isEmpty())
                language = rule.language;
            delayMs = rule.delayMs;
            drop = rule.dropConnection;
            status = rule.status;
            ++rule.matched;
            break;
        }
        body = SearchPageHtml(page, language, request.q);
    } else if (request.path == QLatin1String("/")) {
        body = HomePageHtml();
    } else {
        status = 404;
        body = Page(QStringLiteral("404"), QStringLiteral("<p>404. That's an error.</p>"));
    }

    QPointer<QTcpSocket> guarded(socket);
    auto send = [guarded, drop, status, contentType, body, headers] {
        if (!guarded)
            return; // the browser gave up on this request
        if (drop)
            guarded->abort();
        else
            WriteHttpResponse(guarded, status, contentType, body, headers);
    };
    if (delayMs > 0)
        QTimer::singleShot(delayMs, this, send);
    else
        send();
}

QByteArray FakeSite::HomePageHtml()
{
    return Page(QStringLiteral("Google"),
                U("<div id=\"logo\">Google</div>\n"
                  "<form action=\"/search\"><input type=\"hidden\" name=\"hl\" value=\"en\">"
                  "<input name=\"q\" size=\"50\"> <input type=\"submit\" value=\"Google Search\"></form>\n"
                  "<p><a href=\"/intl/en/about.html\">About</a> <a href=\"/privacy\">Privacy</a></p>"));
}

QByteArray FakeSite::SearchPageHtml(FakePage page, const QString &language, const QString &q)
{
    const Wording &w = WordingFor(language);
    const QString quoted = q.toHtmlEscaped();
    const QString unquoted = QString(q).remove(u'"').trimmed().toHtmlEscaped();
    switch (page) {
    case FakePage::Results:
        return Page(q + U(" - Google"),
                    U("<div id=\"searchform\">Google <input name=\"q\" value=\"") + quoted +
                        U("\"></div>\n<div id=\"hdtb\">") + U(w.nav) +
                        U("</div>\n<div id=\"result-stats\">") + U(w.count) +
                        U("</div>\n<div id=\"search\">\n") +
                        U("<div class=\"g\"><h3><a href=\"http://example.org/a\">Example article</a></h3>"
                          "<cite>example.org/a</cite><span>... ") +
                        unquoted + U(" ...</span></div>\n") +
                        U("<div class=\"g\"><h3><a href=\"http://example.net/b\">Another page</a></h3>"
                          "<cite>example.net/b</cite><span>") +
                        unquoted + U(" and more.</span></div>\n</div>"));
    case FakePage::NoResults: {
        const QString shown = U("<b>") + quoted + U("</b>");
        return Page(q + U(" - Google"),
                    U("<div id=\"searchform\">Google <input name=\"q\" value=\"") + quoted +
                        U("\"></div>\n<div id=\"hdtb\">") + U(w.nav) + U("</div>\n<div id=\"topstuff\"><p>") +
                        U(w.noResults1).arg(shown) + U("</p>\n<p>") + U(w.noResults2).arg(shown) +
                        U("</p>\n<p>") + U(w.suggestions) + U("</p></div>"));
    }
    case FakePage::Captcha:
        // Today's robot check: no picture to type, a reCAPTCHA form instead.
        return Page(QStringLiteral("https://www.google.com/sorry/index"),
                    U("<div style=\"max-width:400px\"><form id=\"captcha-form\" action=\"index\" method=\"post\">"
                      "<div id=\"recaptcha\" class=\"g-recaptcha\" data-sitekey=\"x\"></div>"
                      "<input type=\"submit\" name=\"submit\"></form><hr noshade size=\"1\">"
                      "<p><b>About this page</b></p><p>Our systems have detected unusual traffic from your computer "
                      "network. This page checks to see if it's really you sending the requests, and not a "
                      "robot.</p></div>"));
    case FakePage::Consent:
        return Page(QStringLiteral("Before you continue"),
                    U("<h1>Before you continue to Google</h1><p>We use cookies and data to deliver and maintain "
                      "our services.</p><form action=\"https://consent.google.com/save\" method=\"POST\">"
                      "<input type=\"hidden\" name=\"set_eom\" value=\"true\">"
                      "<button>Reject all</button></form>"));
    case FakePage::Challenge:
        return Page(QStringLiteral("https://www.google.com/search"),
                    U("<div style=\"max-width:400px\"><hr noshade size=\"1\">\n<p><b>") + U(w.challengeHead) +
                        U("</b></p>\n<p>") + U(w.challengeBody) +
                        U("</p>\n<p><img src=\"/sorry/image?id=1\" alt=\"\" border=\"1\"></p>\n<p>") +
                        U(w.challengeAsk) +
                        U("</p>\n<form action=\"/sorry/index\"><input name=\"captcha\" value=\"\"> <input "
                          "type=\"submit\" value=\"") +
                        U(w.challengeSubmit) + U("\"></form>\n<hr noshade size=\"1\"></div>"));
    }
    return {};
}

std::optional<QList<FakeSiteRule>> FakeSite::ParseRules(const QString &text, QString *error)
{
    QList<FakeSiteRule> rules;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        const auto fail = [&](const QString &why) -> std::optional<QList<FakeSiteRule>> {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return std::nullopt;
        };
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            return fail(QStringLiteral("no ':' before the q text"));
        FakeSiteRule rule;
        rule.qContains = line.mid(colon + 1);
        if (rule.qContains.startsWith(u' '))
            rule.qContains.remove(0, 1);
        const QStringList words = line.left(colon).split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            return fail(QStringLiteral("no page kind"));
        if (words[0] == QLatin1String("results"))
            rule.page = FakePage::Results;
        else if (words[0] == QLatin1String("noresults"))
            rule.page = FakePage::NoResults;
        else if (words[0] == QLatin1String("challenge"))
            rule.page = FakePage::Challenge;
        else if (words[0] == QLatin1String("captcha"))
            rule.page = FakePage::Captcha;
        else if (words[0] == QLatin1String("consent"))
            rule.page = FakePage::Consent;
        else
            return fail(QStringLiteral("unknown page kind %1").arg(words[0]));
        for (const QString &option : words.mid(1)) {
            bool ok = true;
            if (option.startsWith(QLatin1String("delay=")))
                rule.delayMs = option.mid(6).toInt(&ok);
            else if (option.startsWith(QLatin1String("times=")))
                rule.times = option.mid(6).toInt(&ok);
            else if (option.startsWith(QLatin1String("lang=")))
                rule.language = option.mid(5);
            else if (option == QLatin1String("drop"))
                rule.dropConnection = true;
            else if (option.startsWith(QLatin1String("status=")))
                rule.status = option.mid(7).toInt(&ok);
            else
                ok = false;
            if (!ok)
                return fail(QStringLiteral("bad option %1").arg(option));
        }
        rules.append(rule);
    }
    return rules;
}
