#include "search/sites.h"

#include <algorithm>

namespace {
constexpr SearchSite kSites[kSiteCount] = {
    {"www.google.pl", "google.pl", "pl"},       {"www.google.com", "google.com", "en"},
    {"www.google.de", "google.de", "de"},       {"www.google.it", "google.it", "it"},
    {"www.google.co.uk", "google.co.uk", "en"}, {"www.google.fr", "google.fr", "fr"},
    {"www.google.es", "google.es", "es"},
};
// The British site is English for Great Britain; the international one, English for the
// United States, Bing's default market.
constexpr BingMarket kBingMarkets[kSiteCount] = {
    {"pl", "PL"}, {"en", "US"}, {"de", "DE"}, {"it", "IT"}, {"en-GB", "GB"}, {"fr", "FR"}, {"es", "ES"},
};
} // namespace

const SearchSite &Site(int index)
{
    return kSites[std::clamp(index, 0, kSiteCount - 1)];
}

QString HomePage(int index)
{
    return QLatin1String("http://") + QLatin1String(Site(index).host) + QLatin1Char('/');
}

const BingMarket &BingMarketOf(int index)
{
    return kBingMarkets[std::clamp(index, 0, kSiteCount - 1)];
}
