#include "search/page_verdict.h"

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

// An advertisement: its link or block names the site's ad service, or the site labels it.
bool IsAdvertisement(const PageLink &link)
{
    return link.adAddress || std::any_of(link.labels.begin(), link.labels.end(),
                                         [](const QString &l) { return IsSponsoredLabel(l); });
}

// Where a title link leads when it is a web result: drawn on the page, no advertisement,
// off the search site, to a web page. Nothing for any other link.
std::optional<QUrl> WebResultTarget(const PageLink &link, const QString &pageHost, int siteIndex)
{
    if (!link.inHeading || !link.rendered || IsAdvertisement(link))
        return std::nullopt;
    const QUrl target = LinkTarget(QUrl(link.href), pageHost, siteIndex);
    const QString scheme = target.scheme().toLower();
    const QString host = target.host().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !host.isEmpty() &&
        !IsSiteHost(host, pageHost, siteIndex))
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

QList<WebResult> WebResults(const PageSnapshot &page, int siteIndex)
{
    const QString pageHost = page.url.host().toLower();
    QList<WebResult> results;
    for (const PageLink &link : page.links)
        if (const std::optional<QUrl> target = WebResultTarget(link, pageHost, siteIndex))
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
    QStringList ChallengeMessages() const
    {
        QStringList out;
        for (const ChallengeRow &row : ChallengeTable())
            if (Occurs(row.trigger))
                out.append(row.message);
        return out;
    }

private:
    QString m_text;
    const QList<WebResult> &m_results;
    bool m_counted;
};

} // namespace

PageReading ReadPage(const PageSnapshot &page, int siteIndex, const QString &phrase)
{
    const int index = std::clamp(siteIndex, 0, kSiteCount - 1);
    PageReading reading;
    if (page.loadFailed) {
        reading.kind = PageKind::NoAnswer;
        return reading;
    }
    const QString text = page.bodyRead ? page.text : QString();
    const QList<WebResult> results = WebResults(page, index);

    // The site's own words first: where it says it had nothing for this very phrase, what it
    // lists beside that (results for the words without quotes, advertisements) is no
    // evidence, wherever the notice stands.
    if (SaysNothingFor(text, phrase)) {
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
    reading.challengeMessages = outside.ChallengeMessages();
    if (!reading.challengeMessages.isEmpty() || page.url.path().contains(QLatin1String("/sorry/")) ||
        page.recaptcha || outside.Any(BlockWording())) {
        reading.kind = PageKind::Challenge;
        return reading;
    }
    if (page.url.host().toLower().startsWith(QLatin1String("consent.google.")) || page.consentForm) {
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
    if (outside.Any(FallbackNotices()) || outside.Any(PhrasesFor(index).noResults)) {
        reading.kind = PageKind::NotFound;
    } else if (!results.isEmpty()) {
        reading.kind = PageKind::Possible;
        reading.sources = FirstSources(results, kSourcesKept);
    }
    return reading;
}

QStringList ChallengeMessagesOf(const PageSnapshot &page, int siteIndex)
{
    const QList<WebResult> results = WebResults(page, std::clamp(siteIndex, 0, kSiteCount - 1));
    return OutsideResults(page, results).ChallengeMessages();
}

QList<Source> WebResultSources(const PageSnapshot &page, int siteIndex, int max)
{
    return FirstSources(WebResults(page, std::clamp(siteIndex, 0, kSiteCount - 1)), max);
}
