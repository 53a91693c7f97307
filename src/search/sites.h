#pragma once

#include "base/site_count.h"

#include <QString>

// The seven search sites, by search-site index (the item index of the site selector).
struct SearchSite
{
    const char *host;   // web host of the national search site
    const char *domain; // the selector's item text
    const char *hl;     // language of the result pages
};

const SearchSite &Site(int index); // index is clamped to 0..6
// The site's root address over HTTP, as loaded at start-up and on a change of site.
QString HomePage(int index);

// Bing's market for the language of the site at index (clamped): the language of its pages
// (setlang) and the country whose results come first (cc), as Bing's own settings name them.
struct BingMarket
{
    const char *setlang;
    const char *cc;
};
const BingMarket &BingMarketOf(int index);
