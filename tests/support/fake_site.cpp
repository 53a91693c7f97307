#include "support/fake_site.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <array>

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
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    default:
        return "Error";
    }
}

// ---- heavy pages ---------------------------------------------------------------------------

// A fixed stream of numbers, so that a page is the same for the same query.
struct Noise
{
    quint32 state;
    explicit Noise(quint32 seed) : state(seed * 2654435761u + 0x9e3779b9u) {}
    quint32 Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return int(Next() % quint32(n)); }
};

// Words for the filler; none of them is a phrase the program looks for on a page.
const char *const kWords[] = {
    "river",  "garden",  "history", "morning", "city",    "library", "north",  "stone",    "market",
    "travel", "summer",  "kitchen", "bridge",  "century", "music",   "window", "mountain", "story",
    "paper",  "harbour", "village", "season",  "light",   "forest",  "school", "letter",   "valley",
    "street", "picture", "island",  "winter",  "castle",  "field",   "table",  "evening",  "coast",
};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));

QByteArray Prose(Noise &noise, int words)
{
    QByteArray out;
    for (int i = 0; i < words; ++i) {
        if (i)
            out += ' ';
        out += kWords[noise.Below(kWordCount)];
    }
    return out;
}

// A JavaScript string literal that is safe inside a <script> element.
QByteArray JsString(const QString &text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f && u != '"' && u != '\\' && u != '<' && u != '>')
            out += char(u);
        else
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
    }
    return out + '"';
}

quint32 Crc32(const QByteArray &data)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xffffffffu;
    for (const char b : data)
        crc = table[(crc ^ quint8(b)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

QByteArray BigEndian32(quint32 value)
{
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

QByteArray PngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return BigEndian32(quint32(data.size())) + typed + BigEndian32(Crc32(typed));
}

constexpr int kStyleRules = 1000;

// The style sheet every page carries, as a real site's does: some thousand rules.
const QByteArray &HeavyStyle()
{
    static const QByteArray style = [] {
        Noise noise(7);
        QByteArray css;
        css += "<style>\n#kx,#ky,.kh{visibility:hidden;position:absolute;left:-9999px;width:600px}\n"
               ".kt img{width:48px;height:48px;margin:2px}\n";
        for (int i = 0; i < kStyleRules; ++i) {
            const QByteArray colour = QByteArray::number(noise.Next() & 0xffffff, 16).rightJustified(6, '0');
            css += ".k" + QByteArray::number(i) + "{display:block;margin:" + QByteArray::number(i % 7) +
                   "px " + QByteArray::number(i % 5) + "px;padding:" + QByteArray::number(i % 3) +
                   "px;color:#" + colour + ";font:" + QByteArray::number(11 + i % 6) +
                   "px/1.4 arial,sans-serif}\n";
            if (i % 4 == 0)
                css += ".k" + QByteArray::number(i) + ":hover>span{background:linear-gradient(#" + colour +
                       ",#fff);border-radius:" + QByteArray::number(i % 9) + "px}\n";
        }
        css += "</style>\n";
        return css;
    }();
    return style;
}

// The script library every page carries: a data table and the code that builds, measures and
// indexes parts of the page from it.
const QByteArray &HeavyLibrary()
{
    static const QByteArray script = [] {
        Noise noise(11);
        QByteArray js;
        js += "<script>\n(function(){var W=window.__k={};W.table=[\n";
        for (int i = 0; i < 900; ++i)
            js += "{id:" + QByteArray::number(i) + ",t:\"" + Prose(noise, 3) + "\",d:\"" + Prose(noise, 12) +
                  "\",w:[" + QByteArray::number(noise.Below(1000)) + ',' +
                  QByteArray::number(noise.Below(1000)) + "]},\n";
        js += "];\n"
              "W.fmt=function(e){return e.t+' - '+e.d.slice(0,40)+' ('+e.w.join('/')+')';};\n"
              "W.build=function(root,n,seed){var f=document.createDocumentFragment();"
              "for(var i=0;i<n;++i){var e=W.table[(i*7+seed)%W.table.length];var "
              "d=document.createElement('div');"
              "d.className='k'+((i+seed)%" +
              QByteArray::number(kStyleRules) +
              ");var s=document.createElement('span');s.textContent=W.fmt(e);"
              "d.appendChild(s);d.addEventListener('click',function(ev){W.clicked=ev.target;});f.appendChild("
              "d);}"
              "root.appendChild(f);return root.children.length;};\n"
              "W.measure=function(root){var h=0;for(var c=root.firstElementChild;c;c=c.nextElementSibling)"
              "h+=c.getBoundingClientRect().height;return h;};\n"
              "W.index=function(rows){var m=new Map();rows.forEach(function(e){e.d.split(' "
              "').forEach(function(w){"
              "var l=m.get(w);if(!l){l=[];m.set(w,l);}l.push(e.id);});});return m;};\n";
        for (int i = 0; i < 450; ++i) {
            const QByteArray n = QByteArray::number(i);
            js += "W.f" + n + "=function(a,b){var x=(a|0)*" + QByteArray::number(noise.Below(9973)) +
                  "+(b|0),s='';for(var i=0;i<" + QByteArray::number(3 + i % 5) +
                  ";++i){x=(x*1103515245+12345)&0x7fffffff;s+=String.fromCharCode(97+x%26);}"
                  "return {n:" +
                  n + ",x:x,s:s,t:W.table[x%W.table.length].t};};\n";
        }
        js += "})();\n</script>\n";
        return js;
    }();
    return script;
}

QByteArray DataUriThumbnail(int seed)
{
    return "<img alt=\"\" src=\"data:image/png;base64," + FakeSite::ThumbnailPng(seed).toBase64() + "\">";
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
    // Nothing is cached unless the route says otherwise.
    const bool cacheControl = std::any_of(headers.begin(), headers.end(), [](const QByteArray &h) {
        return h.toLower().startsWith("cache-control:");
    });
    if (!cacheControl)
        head += "Cache-Control: no-store\r\n";
    head += "Connection: close\r\n\r\n";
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
                        int delayMs, const QList<QByteArray> &headers, int status)
{
    m_routes.insert(path, Route{contentType, body, delayMs, headers, status});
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
    request.bing = request.host.startsWith(QLatin1String("www.bing.com"));
    request.hl = request.bing ? QueryValue(query, "setlang").left(2) : QueryValue(query, "hl");
    request.q = QueryValue(query, "q");

    m_requests.append(request);
    if (m_log) {
        m_log->write(
            (request.host + u'\t' + request.target + u'\t' + request.q + u'\t' + request.cookie + u'\n')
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
    bool heavy = false;
    QByteArray ruleBody;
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
        status = route.status;
    } else if (request.isSearch) {
        FakePage page = FakePage::NoResults;
        QString language = request.hl;
        for (FakeSiteRule &rule : m_rules) {
            if (!request.q.contains(rule.qContains) || (rule.times >= 0 && rule.matched >= rule.times))
                continue;
            if (!rule.engine.isEmpty() && (rule.engine == QLatin1String("bing")) != request.bing)
                continue;
            page = rule.page;
            if (!rule.language.isEmpty())
                language = rule.language;
            delayMs = rule.delayMs;
            drop = rule.dropConnection;
            status = rule.status;
            heavy = rule.heavy;
            ruleBody = rule.body;
            ++rule.matched;
            break;
        }
        if (!ruleBody.isEmpty())
            body = ruleBody;
        else if (request.bing)
            body = BingSearchPageHtml(page, language, request.q);
        else
            body =
                heavy ? HeavyPageHtml(page, language, request.q) : SearchPageHtml(page, language, request.q);
    } else if (request.path == QLatin1String("/")) {
        body = request.bing ? BingHomePageHtml() : HomePageHtml();
    } else if (request.path == QLatin1String(kThumbnailPath)) {
        // The pictures of heavy pages: a different one for each n, kept by the browser as a
        // real site's pictures are.
        const qsizetype question = request.target.indexOf(u'?');
        const QString n =
            question < 0 ? QString() : QueryValue(request.target.mid(question + 1).toLatin1(), "n");
        contentType = "image/png";
        body = ThumbnailPng(int(qHash(n)));
        headers.append("Cache-Control: private, max-age=86400");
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
    case FakePage::Related:
        // Results for other words, as after a correction: none of them shows the phrase.
        return Page(
            q + U(" - Google"),
            U("<div id=\"searchform\">Google <input name=\"q\" value=\"") + quoted +
                U("\"></div>\n<div id=\"hdtb\">") + U(w.nav) + U("</div>\n<div id=\"result-stats\">") +
                U(w.count) + U("</div>\n<div id=\"search\">\n") +
                U("<div class=\"g\"><h3><a href=\"http://example.org/related\">A page on the subject</a></h3>"
                  "<cite>example.org/related</cite><span>Other words on a similar subject.</span></div>\n"
                  "<div class=\"g\"><h3><a href=\"http://example.net/other\">Another page</a></h3>"
                  "<cite>example.net/other</cite><span>Nothing of the sentence.</span></div>\n</div>"));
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
        return Page(
            QStringLiteral("https://www.google.com/sorry/index"),
            U("<div style=\"max-width:400px\"><form id=\"captcha-form\" action=\"index\" method=\"post\">"
              "<div id=\"recaptcha\" class=\"g-recaptcha\" data-sitekey=\"x\"></div>"
              "<input type=\"submit\" name=\"submit\"></form><hr noshade size=\"1\">"
              "<p><b>About this page</b></p><p>Our systems have detected unusual traffic from your computer "
              "network. This page checks to see if it's really you sending the requests, and not a "
              "robot.</p></div>"));
    case FakePage::Consent:
        return Page(
            QStringLiteral("Before you continue"),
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

namespace {

// Bing's words, in the language of setlang.
struct BingWording
{
    const char *count;     // the result-count line
    const char *nav;       // the verticals above the results
    const char *noResults; // the heading, followed by the quoted query
    const char *advice;
};

const BingWording &BingWordingFor(const QString &language)
{
    static const BingWording pl = {"Około 1 230 wyników", "Wszystko Obrazy Wideo Mapy Wiadomości",
                                   "Brak wyników dla",
                                   "Sprawdź pisownię lub spróbuj użyć innych słów kluczowych"};
    static const BingWording en = {"About 1,230 results", "All Images Videos Maps News",
                                   "There are no results for",
                                   "Check your spelling or try different keywords"};
    static const BingWording de = {
        "Ungefähr 1.230 Ergebnisse", "Alle Bilder Videos Karten News", "Es gibt keine Ergebnisse für",
        "Überprüfen Sie die Rechtschreibung, oder versuchen Sie es mit anderen Suchbegriffen"};
    static const BingWording it = {"Circa 1.230 risultati", "Tutti Immagini Video Mappe Notizie",
                                   "Non ci sono risultati per",
                                   "Controlla l'ortografia o prova con parole chiave diverse"};
    static const BingWording fr = {"Environ 1 230 résultats", "Tout Images Vidéos Cartes Actualités",
                                   "Il n’y a aucun résultat pour",
                                   "Vérifiez l’orthographe ou essayez d’autres mots-clés"};
    static const BingWording es = {"Aproximadamente 1.230 resultados", "Todo Imágenes Vídeos Mapas Noticias",
                                   "No hay resultados para",
                                   "Comprueba la ortografía o prueba con otras palabras clave"};
    static const QHash<QString, const BingWording *> byLanguage = {
        {QStringLiteral("pl"), &pl}, {QStringLiteral("en"), &en}, {QStringLiteral("de"), &de},
        {QStringLiteral("it"), &it}, {QStringLiteral("fr"), &fr}, {QStringLiteral("es"), &es},
    };
    return *byLanguage.value(Language(language), &en);
}

// A title's link as Bing writes it: through its redirect, the target base64url-encoded.
QString BingRedirect(const char *target)
{
    return U("/ck/a?!&amp;&amp;p=5f1b0c9e&amp;ptn=3&amp;ver=2&amp;u=a1") +
           QString::fromLatin1(
               QByteArray(target).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           U("&amp;ntb=1");
}

QString BingResult(const char *target, const char *title, const char *cite, const QString &snippet)
{
    return U("<li class=\"b_algo\"><h2><a href=\"") + BingRedirect(target) + U("\">") + U(title) +
           U("</a></h2><div class=\"b_caption\"><cite>") + U(cite) + U("</cite><p>") + snippet +
           U("</p></div></li>\n");
}

QString BingHeader(const BingWording &w, const QString &quoted)
{
    return U("<header id=\"b_header\"><form action=\"/search\"><input name=\"q\" value=\"") + quoted +
           U("\"></form><nav>") + U(w.nav) + U("</nav></header>\n");
}

} // namespace

QByteArray FakeSite::BingHomePageHtml()
{
    return Page(QStringLiteral("Bing"),
                U("<div id=\"sbox\"><form action=\"/search\"><input name=\"q\" size=\"50\"> "
                  "<input type=\"submit\" value=\"Search\"></form></div>\n"
                  "<footer><a href=\"https://go.microsoft.com/fwlink/?LinkId=521839\">Privacy</a></footer>"));
}

QByteArray FakeSite::BingSearchPageHtml(FakePage page, const QString &language, const QString &q)
{
    const BingWording &w = BingWordingFor(language);
    const QString quoted = q.toHtmlEscaped();
    const QString unquoted = QString(q).remove(u'"').trimmed().toHtmlEscaped();
    switch (page) {
    case FakePage::Results:
        return Page(q + U(" - Search"),
                    BingHeader(w, quoted) + U("<main><div id=\"b_tween\">") + U(w.count) +
                        U("</div>\n<ol id=\"b_results\">\n") +
                        BingResult("http://example.org/a", "Example article", "http://example.org/a",
                                   U("Mar 4, 2024 · ... ") + unquoted + U(" ...")) +
                        BingResult("http://example.net/b", "Another page", "http://example.net/b",
                                   unquoted + U(" and more.")) +
                        U("</ol></main>"));
    case FakePage::Related:
        return Page(q + U(" - Search"),
                    BingHeader(w, quoted) + U("<main><ol id=\"b_results\">\n") +
                        BingResult("http://example.org/related", "A page on the subject",
                                   "http://example.org/related", U("Other words on a similar subject.")) +
                        U("</ol></main>"));
    case FakePage::NoResults:
        return Page(q + U(" - Search"), BingHeader(w, quoted) +
                                            U("<main><ol id=\"b_results\"><li class=\"b_no\">"
                                              "<h1>") +
                                            U(w.noResults) + U(" <strong>") + quoted +
                                            U("</strong></h1><p>") + U(w.advice) +
                                            U("</p></li></ol></main>"));
    case FakePage::Challenge:
    case FakePage::Captcha:
    case FakePage::Consent:
        // Bing's robot check: a frame of its own where the user proves to be no robot. Passed,
        // it leads to the search it stood in front of; here a click anywhere on the page
        // stands for passing it.
        return Page(
            QStringLiteral("Bing"),
            U("<a id=\"answered\" href=\"/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(q)) +
                U("&amp;setlang=") + language +
                U("\" style=\"position:fixed;left:0;top:0;width:100%;height:100%\"></a>"
                  "<div id=\"b_content\"><h1>One last step</h1><p>Please solve the challenge below to "
                  "continue</p><iframe src=\"/turing/captcha/challenge\" width=\"300\" height=\"80\">"
                  "</iframe><p><a href=\"/feedback\">Feedback</a></p></div>"));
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
        else if (words[0] == QLatin1String("related"))
            rule.page = FakePage::Related;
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
            else if (option == QLatin1String("heavy"))
                rule.heavy = true;
            else if (option == QLatin1String("engine=google") || option == QLatin1String("engine=bing"))
                rule.engine = option.mid(7);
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

QByteArray FakeSite::ThumbnailPng(int seed)
{
    constexpr int kSide = 48;
    Noise noise{quint32(seed)};
    const int r0 = noise.Below(256), g0 = noise.Below(256), b0 = noise.Below(256);
    QByteArray pixels;
    pixels.reserve(kSide * (1 + 3 * kSide));
    for (int y = 0; y < kSide; ++y) {
        pixels += '\0'; // no filter
        for (int x = 0; x < kSide; ++x) {
            const int grain = noise.Below(24);
            pixels += char((r0 + 3 * x + grain) & 0xff);
            pixels += char((g0 + 3 * y + grain) & 0xff);
            pixels += char((b0 + x + y) & 0xff);
        }
    }
    QByteArray header = BigEndian32(kSide) + BigEndian32(kSide);
    header += char(8); // bits per sample
    header += char(2); // RGB
    header += QByteArray(3, '\0');
    // qCompress puts the length in front of the zlib stream; PNG wants the stream alone.
    const QByteArray zlib = qCompress(pixels, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", zlib) +
           PngChunk("IEND", {});
}

QByteArray FakeSite::HeavyPageHtml(FakePage page, const QString &language, const QString &q)
{
    QByteArray html = SearchPageHtml(page, language, q);
    if (page != FakePage::Results && page != FakePage::NoResults)
        return html;
    const int seed = int(qHash(q) & 0x7fffffff);
    Noise noise{quint32(seed)};

    QByteArray head = HeavyStyle() + HeavyLibrary();

    QByteArray body = "<div class=\"kt\">";
    for (int i = 0; i < 12; ++i)
        body += DataUriThumbnail(seed + i);
    for (int i = 0; i < 12; ++i)
        body += "<img alt=\"\" src=\"" + QByteArray(kThumbnailPath) + "?n=" + QByteArray::number(seed) + '-' +
                QByteArray::number(i) + "\">";
    body += "</div>\n<div id=\"related\">";
    for (int i = 0; i < 8; ++i) {
        const QByteArray words = Prose(noise, 2);
        body += "<a href=\"/search?q=" + QByteArray(words).replace(' ', '+') + "\">" + words + "</a> ";
    }
    body += "</div>\n";
    for (int block = 0; block < 30; ++block) {
        body += "<div class=\"kh k" + QByteArray::number(block * 31 % kStyleRules) + "\">";
        for (int i = 0; i < 12; ++i)
            body += "<span class=\"k" + QByteArray::number(noise.Below(kStyleRules)) + "\">" +
                    Prose(noise, 8) + "</span>";
        body += "</div>\n";
    }
    body += "<div id=\"kx\"></div><div id=\"ky\"></div>\n";
    // The page's own script: data of its own, and work on the page once it is parsed and
    // again a little later, as a real page fills in its lazy parts.
    body += "<script>\n(function(){var W=window.__k,q=" + JsString(q) + ",rows=[\n";
    for (int i = 0; i < 120; ++i)
        body += "{id:" + QByteArray::number(i) + ",t:\"" + Prose(noise, 3) + "\",d:\"" + Prose(noise, 10) +
                "\",w:[" + QByteArray::number(noise.Below(1000)) + "]},\n";
    body +=
        "];\n"
        "function run(){var root=document.getElementById('kx');W.build(root,500," +
        QByteArray::number(seed % 997) +
        ");var h=W.measure(root),idx=W.index(W.table.concat(rows)),out=[];"
        "for(var i=0;i<450;++i)out.push(W['f'+i](i,h|0));"
        "W.last={q:q,height:h,words:idx.size,calls:out.length};"
        "setTimeout(function(){var more=document.getElementById('ky');W.build(more,250," +
        QByteArray::number(seed % 991) +
        ");W.measure(more);W.copy=JSON.parse(JSON.stringify(rows));},300);}\n"
        "if(document.readyState==='loading')document.addEventListener('DOMContentLoaded',run);else run();\n"
        "})();\n</script>";

    html.insert(html.indexOf("</head>"), head);
    html.insert(html.lastIndexOf("\n</body>"), '\n' + body);
    return html;
}
