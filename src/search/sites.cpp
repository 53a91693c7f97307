#include "search/sites.h"

#include <algorithm>

namespace {
constexpr SearchSite kSites[kSiteCount] = {
    {"www.google.pl", "google.pl", "pl"},       {"www.google.com", "google.com", "en"},
    {"www.google.de", "google.de", "de"},       {"www.google.it", "google.it", "it"},
    {"www.google.co.uk", "google.co.uk", "en"}, {"www.google.fr", "google.fr", "fr"},
    {"www.google.es", "google.es", "es"},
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
