#include "search/page_verdict.h"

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

bool AnyOccurs(const QString &text, const QStringList &phrases)
{
    return std::any_of(phrases.begin(), phrases.end(),
                       [&](const QString &p) { return text.contains(p, Qt::CaseSensitive); });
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

// Of each site's no-results phrases, the notice the site prints above the results it found
// for the words without their quotes ("No results found for "x"." then "Results for x
// (without quotes):"). On that page the results are no evidence: the phrase was not found.
// The other no-results phrases open a page that lists nothing, so when one of them stands
// on a page that does list web results, it is a result's own text quoting those words.
// We know no such notice of the Spanish site.
QStringList FallbackNotices(int index)
{
    switch (std::clamp(index, 0, kSiteCount - 1)) {
    case 0:
        return {U("Nie znaleziono żadnych wyników")};
    case 1:
    case 4:
        return {U("No results found for")};
    case 2:
        return {U("Keine Ergebnisse für")};
    case 3:
        return {U("Nessun risultato trovato per")};
    case 5:
        return {U("Aucun résultat contenant")};
    default:
        return {};
    }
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

// A link on the site's own pages: its host is the page's, the selected site's, or Google's.
bool IsSiteHost(const QString &host, const QString &pageHost, int siteIndex)
{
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

// Where a title link leads when it is a web result: off the search site, to a web page.
// Nothing for any other link.
std::optional<QUrl> WebResultTarget(const PageLink &link, const QString &pageHost, int siteIndex)
{
    if (!link.inHeading)
        return std::nullopt;
    const QUrl target = LinkTarget(QUrl(link.href), pageHost, siteIndex);
    const QString scheme = target.scheme().toLower();
    const QString host = target.host().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !host.isEmpty() &&
        !IsSiteHost(host, pageHost, siteIndex))
        return target;
    return std::nullopt;
}

// The page lists at least one web result: a title link that leads off the search site.
bool ListsWebResults(const PageSnapshot &page, int siteIndex)
{
    const QString pageHost = page.url.host().toLower();
    return std::any_of(page.links.begin(), page.links.end(), [&](const PageLink &link) {
        return WebResultTarget(link, pageHost, siteIndex).has_value();
    });
}

} // namespace

PageReading ReadPage(const PageSnapshot &page, int siteIndex)
{
    const int index = std::clamp(siteIndex, 0, kSiteCount - 1);
    PageReading reading;
    if (page.loadFailed) {
        reading.kind = PageKind::NoAnswer;
        return reading;
    }
    const QString text = page.bodyRead ? page.text : QString();
    const bool webResults = ListsWebResults(page, index);

    reading.challengeMessages = ChallengeMessages(text);
    // The block wording is not taken from a page that lists results: there it is a result
    // quoting it, and stopping on it would stop on the same sentence at every Start.
    if (!reading.challengeMessages.isEmpty() || page.url.path().contains(QLatin1String("/sorry/")) ||
        page.recaptcha || (!webResults && AnyOccurs(text, BlockWording()))) {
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

    const bool notice = AnyOccurs(text, FallbackNotices(index));
    const bool nothingListed = AnyOccurs(text, PhrasesFor(index).noResults) && !webResults;
    if (notice || nothingListed)
        reading.kind = PageKind::NotFound;
    else if (webResults || IsHit(index, text))
        reading.kind = PageKind::Found;
    return reading;
}

QList<Source> WebResultSources(const PageSnapshot &page, int siteIndex, int max)
{
    const int index = std::clamp(siteIndex, 0, kSiteCount - 1);
    const QString pageHost = page.url.host().toLower();
    QList<Source> sources;
    for (const PageLink &link : page.links) {
        if (sources.size() >= max)
            break;
        const std::optional<QUrl> target = WebResultTarget(link, pageHost, index);
        if (!target)
            continue;
        const QString address = target->toString(QUrl::FullyEncoded);
        const bool known = std::any_of(sources.begin(), sources.end(),
                                       [&](const Source &source) { return source.address == address; });
        if (!known)
            sources.append({link.title, address});
    }
    return sources;
}
