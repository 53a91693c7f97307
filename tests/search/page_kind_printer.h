#pragma once

#include "search/page_verdict.h"

#include <ostream>

// Failure messages name the kind of page instead of its number.
inline void PrintTo(PageKind kind, std::ostream *os)
{
    switch (kind) {
    case PageKind::Found:
        *os << "Found";
        return;
    case PageKind::Possible:
        *os << "Possible";
        return;
    case PageKind::NotFound:
        *os << "NotFound";
        return;
    case PageKind::Challenge:
        *os << "Challenge";
        return;
    case PageKind::Consent:
        *os << "Consent";
        return;
    case PageKind::HttpError:
        *os << "HttpError";
        return;
    case PageKind::NoAnswer:
        *os << "NoAnswer";
        return;
    case PageKind::Unknown:
        *os << "Unknown";
        return;
    case PageKind::TooSlow:
        *os << "TooSlow";
        return;
    }
    *os << "PageKind(" << static_cast<int>(kind) << ')';
}
