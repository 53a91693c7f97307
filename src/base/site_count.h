#pragma once

// The number of search sites. The search-site index (0..kSiteCount-1) picks the site, the
// interface language and every text that depends on them.
inline constexpr int kSiteCount = 7;
