#include "search/page_verdict.h"

#include "search/engine.h"
#include "search/evidence.h"
#include "search/notices.h"
#include "search/page_analysis.h"
#include "search/sites.h"

#include <QUrlQuery>

#include <algorithm>
#include <optional>

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The page the site shows today when it takes the searches for a robot's: a reCAPTCHA under
// "Our systems have detected unusual traffic from your computer network", or, with no check
// to answer, "We're sorry... but your computer or network may be sending automated queries".
// Only the opening words, which are the same in every version of the page we have seen.
const QStringList &BlockWording()
{
    static const QStringList wording = {
        U("Our systems have detected unusual traffic from your computer network"),
        U("computer or network may be sending automated queries"),
        U("Nasze systemy wykryły nietypowy ruch"),
        U("Unsere Systeme haben ungewöhnlichen Datenverkehr"),
        U("I nostri sistemi hanno rilevato traffico insolito"),
        U("Nos systèmes ont détecté un trafic exceptionnel"),
        U("Nuestros sistemas han detectado tráfico inusual"),
    };
    return wording;
}

// The notice a site prints above the results it found for the words without their quotes
// ("No results found for "x"." then "Results for x (without quotes):"): on that page the
// results are no evidence, the phrase was not found. The notice means the same in every
// language, so a page in another language than the site's (the user's account language,
// say) is read by it too; only where the page says it outside its results.
const QStringList &FallbackNotices()
{
    static const QStringList notices = {
        U("Nie znaleziono żadnych wyników"), U("No results found for"),
        U("Keine Ergebnisse für"),           U("Nessun risultato trovato per"),
        U("Aucun résultat contenant"),       U("No se han encontrado resultados para"),
    };
    return notices;
}

// google.com, www.google.pl, maps.google.co.uk, accounts.google.com and the like: the search
// site's own pages and services. blog.google or google.github.io are web sites like any other.
bool IsGoogleHost(const QString &host)
{
    static const QStringList services = {
        QStringLiteral("googleusercontent.com"), QStringLiteral("gstatic.com"),
        QStringLiteral("googleadservices.com"),  QStringLiteral("googlesyndication.com"),
        QStringLiteral("googleapis.com"),        QStringLiteral("doubleclick.net"),
    };
    for (const QString &service : services)
        if (host == service || host.endsWith(QLatin1Char('.') + service))
            return true;
    const QStringList labels = host.split(QLatin1Char('.'));
    const qsizetype google = labels.lastIndexOf(QStringLiteral("google"));
    if (google < 0)
        return false;
    const qsizetype tail = labels.size() - google - 1; // "com", "pl", "co.uk", "com.au"
    if (tail < 1 || tail > 2)
        return false;
    return std::all_of(labels.begin() + google + 1, labels.end(), [](const QString &label) {
        return label.size() >= 2 && label.size() <= 3 &&
               std::all_of(label.begin(), label.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
    });
}

// Google's hosts of other people's writing: books, sites, groups and documents. A page there
// is a web page like any other, and a copy on it is a copy.
bool IsContentHost(const QString &host)
{
    static const QStringList services = {QStringLiteral("books"), QStringLiteral("sites"),
                                         QStringLiteral("groups"), QStringLiteral("docs")};
    const qsizetype dot = host.indexOf(QLatin1Char('.'));
    return dot > 0 && services.contains(host.left(dot)) && IsGoogleHost(host.mid(dot + 1)) &&
           host.mid(dot + 1).startsWith(QLatin1String("google."));
}

// A link on the site's own pages: its host is the page's, the selected site's, or Google's.
bool IsSiteHost(const QString &host, const QString &pageHost, int siteIndex)
{
    if (IsContentHost(host))
        return false;
    return host == pageHost || host == QLatin1String(Site(siteIndex).host) || IsGoogleHost(host);
}

// Where a result title leads. The site may wrap the target in its own redirect
// ("/url?q=<target>&sa=U" or "/url?sa=t&url=<target>"); the target is what counts.
QUrl LinkTarget(const QUrl &link, const QString &pageHost, int siteIndex)
{
    if (link.path() != QLatin1String("/url") || !IsSiteHost(link.host().toLower(), pageHost, siteIndex))
        return link;
    const QUrlQuery query(link);
    for (const QString &key : {QStringLiteral("q"), QStringLiteral("url")}) {
        const QUrl target(query.queryItemValue(key, QUrl::FullyDecoded));
        if (target.isValid() && !target.isRelative())
            return target;
    }
    return link;
}

// bing.com and its hosts (www, cn, th for thumbnails, its cache on bingj.com), and
// Microsoft's: the sign-in, privacy, help and translation pages the engine's pages link to.
// Reading Microsoft's own pages as the engine's keeps a copy there from being evidence
// through Bing; Google still finds it.
bool IsBingHost(const QString &host)
{
    static const QStringList hosts = {
        QStringLiteral("bing.com"),
        QStringLiteral("bing.net"),
        QStringLiteral("bingj.com"),
        QStringLiteral("microsoft.com"),
        QStringLiteral("live.com"),
        QStringLiteral("microsoftonline.com"),
        QStringLiteral("microsofttranslator.com"),
    };
    return std::any_of(hosts.begin(), hosts.end(), [&](const QString &own) {
        return host == own || host.endsWith(QLatin1Char('.') + own);
    });
}

bool IsBingSiteHost(const QString &host, const QString &pageHost, int)
{
    return host == pageHost || IsBingHost(host);
}

// Bing leads its titles through "/ck/a?...&u=a1<target in base64url>&..."; the target is
// what counts. Any other form of the redirect is left as it is, and stays the engine's.
QUrl BingLinkTarget(const QUrl &link, const QString &pageHost, int siteIndex)
{
    if (link.path() != QLatin1String("/ck/a") || !IsBingSiteHost(link.host().toLower(), pageHost, siteIndex))
        return link;
    const QString u = QUrlQuery(link).queryItemValue(QStringLiteral("u"), QUrl::FullyDecoded);
    if (!u.startsWith(QLatin1String("a1")))
        return link;
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        u.mid(2).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return link;
    const QUrl target(QString::fromUtf8(*decoded));
    if (target.isValid() && !target.isRelative())
        return target;
    return link;
}

// An advertisement: its link or block names the site's ad service, or the site labels it.
bool IsAdvertisement(const PageLink &link)
{
    return link.adAddress || std::any_of(link.labels.begin(), link.labels.end(),
                                         [](const QString &l) { return IsSponsoredLabel(l); });
}

// The robot check Bing serves at the search's own address, under its heading "One last
// step" (too common words to go by alone), and its block page without a check.
const QStringList &BingBlockWording()
{
    static const QStringList wording = {
        U("Please solve the challenge below to continue"),
        U("Our systems have detected unusual traffic from your computer network"),
    };
    return wording;
}

class OutsideResults;

// What an engine's pages are read by: its hosts, its redirect, the shape of its web
// results, and its own words. One reading goes by these for every engine.
struct EngineRules
{
    bool (*siteHost)(const QString &host, const QString &pageHost, int siteIndex);
    QUrl (*linkTarget)(const QUrl &link, const QString &pageHost, int siteIndex);
    // A web result's title heads its list item ("li" around an "h2 > a"); otherwise any
    // heading link is a title.
    bool titleHeadsItem;
    // The engine's notice, with the echo of this phrase, that it had nothing for it.
    bool (*saysNothingFor)(const QString &text, const QString &phrase);
    const QList<ChallengeRow> *challengeRows; // triggers with their messages; may be empty
    const QStringList &(*blockWording)();
    // A robot check told by the page's address or its widget.
    bool (*checkPage)(const PageSnapshot &page);
    bool (*consentPage)(const PageSnapshot &page);
    // Notices that need no echo, outside the results, for the site's language; none for Bing.
    bool (*saysNothing)(const OutsideResults &outside, int siteIndex);
};

// Where a title link leads when it is a web result: drawn on the page, no advertisement,
// off the search site, to a web page. Nothing for any other link.
std::optional<QUrl> WebResultTarget(const EngineRules &rules, const PageLink &link, const QString &pageHost,
                                    int siteIndex)
{
    if (!link.inHeading || !link.rendered || IsAdvertisement(link))
        return std::nullopt;
    if (rules.titleHeadsItem && !link.headsListItem)
        return std::nullopt;
    const QUrl target = rules.linkTarget(QUrl(link.href), pageHost, siteIndex);
    const QString scheme = target.scheme().toLower();
    const QString host = target.host().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !host.isEmpty() &&
        !rules.siteHost(host, pageHost, siteIndex))
        return target;
    return std::nullopt;
}

// A web result as the page lists it: its title link's target, its title and its block.
struct WebResult
{
    QString address;
    QString title;
    QString text;
};

QList<WebResult> WebResults(const EngineRules &rules, const PageSnapshot &page, int siteIndex)
{
    const QString pageHost = page.url.host().toLower();
    QList<WebResult> results;
    for (const PageLink &link : page.links)
        if (const std::optional<QUrl> target = WebResultTarget(rules, link, pageHost, siteIndex))
            results.append({target->toString(QUrl::FullyEncoded), link.title, link.blockText});
    return results;
}

// The first results, each address once, at most max of them.
QList<Source> FirstSources(const QList<WebResult> &results, int max)
{
    QList<Source> sources;
    for (const WebResult &result : results) {
        if (sources.size() >= max)
            break;
        const bool known = std::any_of(sources.begin(), sources.end(), [&](const Source &source) {
            return source.address == result.address;
        });
        if (!known)
            sources.append({result.title, result.address});
    }
    return sources;
}

qsizetype Occurrences(const QString &text, const QString &phrase)
{
    return phrase.isEmpty() ? 0 : text.count(phrase, Qt::CaseSensitive);
}

// Shorter queries than this are no sentence: the tests' own "q=x" among them.
constexpr qsizetype kMinEchoLength = 8;

// Which of the site's words stand on the page outside its results: the site's own notices,
// not a result quoting them. The reader gives the text outside every result block whole;
// for a page without it, what the results' blocks hold is counted off the body's text.
// Echoes of the searched phrase are no words of the site's: a sentence that quotes the
// robot check is searched like any other.
class OutsideResults
{
public:
    OutsideResults(const PageSnapshot &page, const QList<WebResult> &results, const QString &phrase = {})
        : m_text((page.siteTextRead ? page.siteText : (page.bodyRead ? page.text : QString())).simplified()),
          m_results(results), m_counted(!page.siteTextRead)
    {
        // The query is the phrase in quotes; the page's own address names it too (a page
        // that came late, for another search).
        QString query = QUrlQuery(page.url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        query.replace(QLatin1Char('+'), QLatin1Char(' '));
        query.remove(QLatin1Char('"'));
        for (const QString &echo : {phrase.simplified(), query.simplified()})
            if (echo.size() >= kMinEchoLength)
                m_text.replace(echo, QStringLiteral(" "), Qt::CaseInsensitive);
    }
    bool Occurs(const QString &phrase) const
    {
        if (!m_counted)
            return Occurrences(m_text, phrase) > 0;
        qsizetype inResults = 0;
        for (const WebResult &result : m_results)
            inResults += Occurrences(result.text, phrase);
        return Occurrences(m_text, phrase) > inResults;
    }
    bool Any(const QStringList &phrases) const
    {
        return std::any_of(phrases.begin(), phrases.end(), [&](const QString &p) { return Occurs(p); });
    }
    QStringList ChallengeMessages(const QList<ChallengeRow> &rows) const
    {
        QStringList out;
        for (const ChallengeRow &row : rows)
            if (Occurs(row.trigger))
                out.append(row.message);
        return out;
    }

private:
    QString m_text;
    const QList<WebResult> &m_results;
    bool m_counted;
};

bool GoogleCheckPage(const PageSnapshot &page)
{
    return page.url.path().contains(QLatin1String("/sorry/")) || page.recaptcha;
}

bool GoogleConsentPage(const PageSnapshot &page)
{
    return page.url.host().toLower().startsWith(QLatin1String("consent.google.")) || page.consentForm;
}

bool GoogleSaysNothing(const OutsideResults &outside, int siteIndex)
{
    return outside.Any(FallbackNotices()) || outside.Any(PhrasesFor(siteIndex).noResults);
}

// Bing serves its check at the search's own address, or sends the browser to its challenge
// pages ("/turing/captcha/..."); a Turnstile or reCAPTCHA widget is one too.
bool BingCheckPage(const PageSnapshot &page)
{
    return page.url.path().startsWith(QLatin1String("/turing/")) || page.challengeWidget || page.recaptcha;
}

// Bing asks about cookies in a banner over its results page: the page is read as it
// stands, the results under the banner are the page's.
bool NeverConsent(const PageSnapshot &)
{
    return false;
}

bool NothingWithoutEcho(const OutsideResults &, int)
{
    return false;
}

const QList<ChallengeRow> &NoChallengeRows()
{
    static const QList<ChallengeRow> none;
    return none;
}

const EngineRules &GoogleRules()
{
    static const EngineRules rules = {
        .siteHost = IsSiteHost,
        .linkTarget = LinkTarget,
        .titleHeadsItem = false,
        .saysNothingFor = SaysNothingFor,
        .challengeRows = &ChallengeTable(),
        .blockWording = BlockWording,
        .checkPage = GoogleCheckPage,
        .consentPage = GoogleConsentPage,
        .saysNothing = GoogleSaysNothing,
    };
    return rules;
}

const EngineRules &BingRules()
{
    static const EngineRules rules = {
        .siteHost = IsBingSiteHost,
        .linkTarget = BingLinkTarget,
        .titleHeadsItem = true,
        .saysNothingFor = BingSaysNothingFor,
        .challengeRows = &NoChallengeRows(),
        .blockWording = BingBlockWording,
        .checkPage = BingCheckPage,
        .consentPage = NeverConsent,
        .saysNothing = NothingWithoutEcho,
    };
    return rules;
}

const EngineRules &RulesOf(Engine engine)
{
    return engine == Engine::Bing ? BingRules() : GoogleRules();
}

PageReading Read(const EngineRules &rules, const PageSnapshot &page, int siteIndex, const QString &phrase)
{
    const int index = std::clamp(siteIndex, 0, kSiteCount - 1);
    PageReading reading;
    if (page.loadFailed) {
        reading.kind = PageKind::NoAnswer;
        return reading;
    }
    const QString text = page.bodyRead ? page.text : QString();
    const QList<WebResult> results = WebResults(rules, page, index);

    // The site's own words first: where it says it had nothing for this very phrase, what it
    // lists beside that (results for the words without quotes, advertisements) is no
    // evidence, wherever the notice stands.
    if (rules.saysNothingFor(text, phrase)) {
        reading.kind = PageKind::NotFound;
        return reading;
    }

    // Evidence: the first web result that shows the phrase.
    const WebResult *shownBy = nullptr;
    QString shownText;
    for (const WebResult &result : results) {
        // The block holds the title as well; a title alone counts where no block was read.
        for (const QString &shown : {result.text, result.title}) {
            if (ShowsPhrase(phrase, shown)) {
                shownBy = &result;
                shownText = shown;
                break;
            }
        }
        if (shownBy)
            break;
    }
    if (shownBy) {
        reading.kind = PageKind::Found;
        reading.evidence = {
            shownBy->title, shownBy->address,
            TextAround(shownText, MatchPhrase(phrase, shownText).span, kEvidenceSnippetLimit)};
        reading.sources = FirstSources(results, kSourcesKept);
        return reading;
    }

    const OutsideResults outside(page, results, phrase);
    reading.challengeMessages = outside.ChallengeMessages(*rules.challengeRows);
    if (!reading.challengeMessages.isEmpty() || rules.checkPage(page) || outside.Any(rules.blockWording())) {
        reading.kind = PageKind::Challenge;
        return reading;
    }
    if (rules.consentPage(page)) {
        reading.kind = PageKind::Consent;
        return reading;
    }
    if (page.httpStatus >= 400) {
        reading.kind = PageKind::HttpError;
        return reading;
    }
    if (!page.bodyRead || (text.trimmed().isEmpty() && page.links.isEmpty()))
        return reading; // nothing to go by
    if (!page.complete)
        return reading; // part of the page was not read: it may hold what decides

    // The site says it had nothing for the quoted phrase, outside its results.
    if (rules.saysNothing(outside, index)) {
        reading.kind = PageKind::NotFound;
    } else if (!results.isEmpty()) {
        reading.kind = PageKind::Possible;
        reading.sources = FirstSources(results, kSourcesKept);
    }
    return reading;
}

QStringList ChallengeMessagesWith(const EngineRules &rules, const PageSnapshot &page, int siteIndex)
{
    const QList<WebResult> results = WebResults(rules, page, std::clamp(siteIndex, 0, kSiteCount - 1));
    return OutsideResults(page, results).ChallengeMessages(*rules.challengeRows);
}

QList<Source> SourcesWith(const EngineRules &rules, const PageSnapshot &page, int siteIndex, int max)
{
    return FirstSources(WebResults(rules, page, std::clamp(siteIndex, 0, kSiteCount - 1)), max);
}

} // namespace

PageReading ReadPage(const PageSnapshot &page, int siteIndex, const QString &phrase)
{
    return Read(GoogleRules(), page, siteIndex, phrase);
}

QStringList ChallengeMessagesOf(const PageSnapshot &page, int siteIndex)
{
    return ChallengeMessagesWith(GoogleRules(), page, siteIndex);
}

QList<Source> WebResultSources(const PageSnapshot &page, int siteIndex, int max)
{
    return SourcesWith(GoogleRules(), page, siteIndex, max);
}

PageReading ReadPageOf(Engine engine, const PageSnapshot &page, int siteIndex, const QString &phrase)
{
    return Read(RulesOf(engine), page, siteIndex, phrase);
}

QStringList ChallengeMessagesOf(Engine engine, const PageSnapshot &page, int siteIndex)
{
    return ChallengeMessagesWith(RulesOf(engine), page, siteIndex);
}

QList<Source> WebResultSources(Engine engine, const PageSnapshot &page, int siteIndex, int max)
{
    return SourcesWith(RulesOf(engine), page, siteIndex, max);
}
