/*
 * Maps an engine choice to the engines to ask, and gives each engine its addresses and page
 * readings. Bing's addresses are built here from one host and a market query picked by site, while
 * Google's come from HomePage and SearchAddress. The page functions at the end hand their
 * arguments on with the engine put first. Nothing is kept between calls.
 */
#include "search/engine.h"

#include "search/address.h"
#include "search/sites.h"

#include <QUrl>

QList<Engine> EnginesOf(EngineChoice choice)
{
    if (choice == EngineChoice::GoogleAndBing)
        return {Engine::Google, Engine::Bing};
    return {Engine::Google};
}

// Any number other than GoogleAndBing's, even one outside the enum, becomes GoogleAlone.
EngineChoice EngineChoiceFromInt(int value)
{
    return value == int(EngineChoice::GoogleAndBing) ? EngineChoice::GoogleAndBing
                                                     : EngineChoice::GoogleAlone;
}

QString EngineName(Engine engine)
{
    return engine == Engine::Bing ? QStringLiteral("Bing") : QStringLiteral("Google");
}

Engine EngineOfAddress(const QString &address)
{
    const QString host = QUrl(address).host().toLower();
    if (host == QLatin1String("bing.com") || host.endsWith(QLatin1String(".bing.com")))
        return Engine::Bing;
    // Any other host, and an address with no host at all, counts as Google's.
    return Engine::Google;
}

namespace {

// Bing's host. Its addresses are plain HTTP like Google's: the engine answers with its own
// redirect to HTTPS, and a stand-in site can answer under the real name on port 80.
constexpr const char *kBingHost = "www.bing.com";

// Carries no separator of its own: the caller puts ? or & before it.
QString BingMarketQuery(int site)
{
    const BingMarket &market = BingMarketOf(site);
    return QLatin1String("setlang=") + QLatin1String(market.setlang) + QLatin1String("&cc=") +
           QLatin1String(market.cc);
}

} // namespace

QString EngineHomePage(Engine engine, int site)
{
    if (engine == Engine::Bing)
        return QLatin1String("http://") + QLatin1String(kBingHost) + QLatin1String("/?") +
               BingMarketQuery(site);
    return HomePage(site);
}

QString EngineSearchAddress(Engine engine, int site, const QString &sentence)
{
    // Encoded ahead of the branch, so both engines are sent the same phrase.
    const QString phrase = EncodePolishLetters(sentence);
    if (engine == Engine::Bing)
        return QLatin1String("http://") + QLatin1String(kBingHost) + QLatin1String("/search?q=") +
               QuotedPhraseValue(phrase) + QLatin1Char('&') + BingMarketQuery(site);
    return SearchAddress(site, phrase);
}

PageReading ReadEnginePage(Engine engine, const PageSnapshot &page, int site, const QString &phrase)
{
    return ReadPageOf(engine, page, site, phrase);
}

QStringList EngineChallengeMessagesOf(Engine engine, const PageSnapshot &page, int site)
{
    return ChallengeMessagesOf(engine, page, site);
}

QList<Source> EngineWebResultSources(Engine engine, const PageSnapshot &page, int site, int max)
{
    return WebResultSources(engine, page, site, max);
}
