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
