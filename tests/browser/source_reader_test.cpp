// Which addresses a source page may be read from.
#include "browser/source_policy.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(SourcePolicy, PublicAddressesOnly)
{
    const struct
    {
        const char *address;
        bool open;
    } cases[] = {
        {"93.184.216.34", true},
        {"2606:2800:220:1::", true},
        {"127.0.0.1", false},
        {"127.8.9.1", false},
        {"10.0.0.1", false},
        {"172.16.5.4", false},
        {"172.32.0.1", true},
        {"192.168.1.1", false},
        {"169.254.169.254", false},
        {"100.64.0.1", false},
        {"0.0.0.0", false},
        {"::1", false},
        {"::", false},
        {"fe80::1", false},
        {"fd00::1", false},
        {"::ffff:192.168.0.1", false},
        {"::ffff:8.8.8.8", true},
        {"224.0.0.1", false},
        {"255.255.255.255", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsPublicAddress(QHostAddress(S(c.address))), c.open);
    }
    EXPECT_TRUE(IsWebPageAddress(QUrl(S("https://example.org/a"))));
    EXPECT_FALSE(IsWebPageAddress(QUrl(S("http://LOCALHOST/a"))));
    EXPECT_FALSE(IsWebPageAddress(QUrl(S("http://app.localhost/a"))));
    EXPECT_FALSE(IsWebPageAddress(QUrl(S("data:text/html,x"))));
}

} // namespace
