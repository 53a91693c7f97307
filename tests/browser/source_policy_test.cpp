// The address table of source pages: whatever way an address is written, it is open only
// when it reaches a host on the public Internet. A form that carries an IPv4 address inside
// an IPv6 one reaches that IPv4 address, so it is as closed as the address it carries.
#include "browser/source_policy.h"

#include <QHostAddress>

#include <gtest/gtest.h>

namespace {

struct AddressCase
{
    const char *address;
    bool open;
};

// Each closed range is tried at its edges, beside an open address just outside it.
constexpr AddressCase kAddresses[] = {
    // IPv4 on the public Internet, the documentation ranges among them (tests stand public
    // hosts there), and the first and last addresses around each closed range.
    {"93.184.216.34", true},
    {"1.0.0.0", true},
    {"9.255.255.255", true},
    {"11.0.0.0", true},
    {"100.63.255.255", true},
    {"100.128.0.0", true},
    {"126.255.255.255", true},
    {"128.0.0.0", true},
    {"169.253.255.255", true},
    {"169.255.0.0", true},
    {"172.15.255.255", true},
    {"172.32.0.1", true},
    {"192.0.1.255", true},
    {"192.0.2.1", true},
    {"192.167.255.255", true},
    {"192.169.0.0", true},
    {"198.17.255.255", true},
    {"198.20.0.0", true},
    {"198.51.100.7", true},
    {"203.0.113.9", true},
    {"223.255.255.255", true},
    // IPv4 closed: this network, private, shared, loopback, link-local, protocol
    // assignments, benchmarking, multicast, reserved and broadcast.
    {"0.0.0.0", false},
    {"0.255.255.255", false},
    {"10.0.0.0", false},
    {"10.255.255.255", false},
    {"100.64.0.0", false},
    {"100.127.255.255", false},
    {"127.0.0.1", false},
    {"127.255.255.254", false},
    {"169.254.0.0", false},
    {"169.254.169.254", false},
    {"172.16.0.0", false},
    {"172.31.255.255", false},
    {"192.0.0.0", false},
    {"192.0.0.255", false},
    {"192.168.0.0", false},
    {"192.168.255.255", false},
    {"198.18.0.0", false},
    {"198.19.255.255", false},
    {"224.0.0.1", false},
    {"239.255.255.255", false},
    {"240.0.0.1", false},
    {"255.255.255.255", false},
    // IPv6 on the public Internet, and its documentation prefix.
    {"2606:2800:220:1::", true},
    {"2a00:1450:4001:81d::200e", true},
    {"2001:db8::1", true},
    {"2001:1::1", true},
    {"2001:3::1", true},
    {"3fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", true},
    // IPv6 closed: unspecified, loopback, discard, unique local, link-local, site-local,
    // multicast, benchmarking, and what lies outside the space given out for the Internet.
    {"::", false},
    {"::1", false},
    {"100::", false},
    {"100::ffff:ffff:ffff:ffff", false},
    {"fc00::1", false},
    {"fdff:ffff::1", false},
    {"fe80::1", false},
    {"fe80::1%1", false},
    {"febf:ffff::1", false},
    {"fec0::1", false},
    {"feff::1", false},
    {"ff02::1", false},
    {"ff0e::1", false},
    {"2001:2::1", false},
    {"2001:2:0:ffff::1", false},
    {"1fff:ffff::1", false},
    {"4000::1", false},
    // IPv4-compatible (::/96): deprecated, and the system may take it for the IPv4 address.
    {"::127.0.0.1", false},
    {"::10.0.0.1", false},
    {"::8.8.8.8", false},
    // IPv4-mapped (::ffff:0:0/96) and IPv4-translated (::ffff:0:0:0/96): the IPv4 address.
    {"::ffff:8.8.8.8", true},
    {"::ffff:203.0.113.9", true},
    {"::ffff:127.0.0.1", false},
    {"::ffff:192.168.0.1", false},
    {"::ffff:100.64.0.1", false},
    {"::ffff:169.254.169.254", false},
    {"::ffff:0:808:808", true},
    {"::ffff:0:7f00:1", false},
    {"::ffff:0:10.1.2.3", false},
    // NAT64: the well-known prefix reaches the IPv4 address it carries; the local-use prefix
    // is the network's own.
    {"64:ff9b::8.8.8.8", true},
    {"64:ff9b::7f00:1", false},
    {"64:ff9b::10.0.0.1", false},
    {"64:ff9b::a9fe:a9fe", false},
    {"64:ff9b:1::808:808", false},
    {"64:ff9b:1:ffff:ffff:ffff:ffff:ffff", false},
    // 6to4 (2002::/16): the IPv4 address in bits 16 to 47.
    {"2002:808:808::1", true},
    {"2002:7f00:1::1", false},
    {"2002:c0a8:101::1", false},
    {"2002:a9fe:a9fe::1", false},
    {"2002:a00:1:1::1", false},
    {"2002:6440::1", false},
    // Teredo (2001::/32): the server in bits 32 to 63, the client inverted in the last 32.
    {"2001:0:4136:e378:8000:63bf:f7f7:f7f7", true},  // 65.54.227.120, client 8.8.8.8
    {"2001:0:4136:e378:8000:63bf:80ff:fffe", false}, // client 127.0.0.1
    {"2001:0:4136:e378::3f57:fefe", false},          // client 192.168.1.1
    {"2001:0:4136:e378::5601:5656", false},          // client 169.254.169.169
    {"2001:0:a00:1::f7f7:f7f7", false},              // server 10.0.0.1, client 8.8.8.8
    {"2001:0:7f00:1::f7f7:f7f7", false},             // server 127.0.0.1
};

TEST(AddressTable, OpenOnlyForThePublicInternet)
{
    for (const AddressCase &c : kAddresses) {
        SCOPED_TRACE(c.address);
        const QHostAddress address(QString::fromLatin1(c.address));
        ASSERT_FALSE(address.isNull()) << "the table's own address must parse";
        EXPECT_EQ(IsPublicAddress(address), c.open);
    }
}

// Addresses that name no single host are no page's.
TEST(AddressTable, NoHostIsClosed)
{
    EXPECT_FALSE(IsPublicAddress(QHostAddress()));
    EXPECT_FALSE(IsPublicAddress(QHostAddress(QHostAddress::Any)));
    EXPECT_FALSE(IsPublicAddress(QHostAddress(QHostAddress::AnyIPv4)));
    EXPECT_FALSE(IsPublicAddress(QHostAddress(QHostAddress::AnyIPv6)));
}

} // namespace
