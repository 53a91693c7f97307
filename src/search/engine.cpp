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

EngineChoice EngineChoiceFromInt(int value)
{
    return value == int(EngineChoice::GoogleAndBing) ? EngineChoice::GoogleAndBing : EngineChoice::GoogleAlone;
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
    return Engine::Google;
}

QString EngineHomePage(Engine engine, int site)
{
    if (engine == Engine::Bing)
        return QStringLiteral("https://www.bing.com/");
    return HomePage(site);
}

QString EngineSearchAddress(Engine engine, int site, const QString &sentence)
{
    // Bing's address is still to come; until then a Bing search is never made.
    Q_UNUSED(engine);
    return SearchAddress(site, EncodePolishLetters(sentence));
}

PageReading ReadEnginePage(Engine engine, const PageSnapshot &page, int site, const QString &phrase)
{
    if (engine == Engine::Bing)
        return {}; // not read yet: Unknown, which settles nothing
    return ReadPage(page, site, phrase);
}

QStringList EngineChallengeMessagesOf(Engine engine, const PageSnapshot &page, int site)
{
    if (engine == Engine::Bing)
        return {};
    return ChallengeMessagesOf(page, site);
}
