#include "browser/source_policy.h"

#include <array>
#include <cstdint>

namespace {

struct Block
{
    std::uint32_t base;
    int bits;
};

constexpr std::uint32_t V4(unsigned a, unsigned b, unsigned c, unsigned d)
{
    return std::uint32_t(a << 24 | b << 16 | c << 8 | d);
}

// The IPv4 ranges that are not the public Internet. The documentation ranges (192.0.2.0/24,
// 198.51.100.0/24, 203.0.113.0/24) stay open: no host of this machine or its network is
// there, and the tests use them as stand-ins for public hosts.
constexpr std::array<Block, 11> kClosedV4 = {{
    {V4(0, 0, 0, 0), 8},      // "this network"
    {V4(10, 0, 0, 0), 8},     // private
    {V4(100, 64, 0, 0), 10},  // shared address space of carrier-grade NAT
    {V4(127, 0, 0, 0), 8},    // loopback
    {V4(169, 254, 0, 0), 16}, // link-local, where cloud metadata services answer
    {V4(172, 16, 0, 0), 12},  // private
    {V4(192, 0, 0, 0), 24},   // protocol assignments
    {V4(192, 168, 0, 0), 16}, // private
    {V4(198, 18, 0, 0), 15},  // benchmarking
    {V4(224, 0, 0, 0), 4},    // multicast
    {V4(240, 0, 0, 0), 4},    // reserved, with the broadcast address at its end
}};

bool IsPublicV4(std::uint32_t address)
{
    for (const Block &block : kClosedV4)
        if ((address ^ block.base) >> (32 - block.bits) == 0)
            return false;
    return true;
}

using Bytes = std::array<std::uint8_t, 16>;

// The first n bytes of the address are those of prefix.
template <std::size_t N> bool Starts(const Bytes &address, const std::uint8_t (&prefix)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (address[i] != prefix[i])
            return false;
    return true;
}

std::uint32_t V4At(const Bytes &address, int at)
{
    return std::uint32_t(address[at]) << 24 | std::uint32_t(address[at + 1]) << 16 |
           std::uint32_t(address[at + 2]) << 8 | address[at + 3];
}

bool IsPublicV6(const Bytes &a)
{
    // The forms that carry an IPv4 address are as open as the address they carry: the
    // system, a translator or a tunnel delivers them to it.
    constexpr std::uint8_t mapped[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};     // ::ffff:0:0/96
    constexpr std::uint8_t translated[] = {0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0, 0}; // ::ffff:0:0:0/96
    constexpr std::uint8_t nat64[] = {0, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0};   // 64:ff9b::/96
    if (Starts(a, mapped) || Starts(a, translated) || Starts(a, nat64))
        return IsPublicV4(V4At(a, 12));
    constexpr std::uint8_t sixToFour[] = {0x20, 0x02}; // 2002:V4::/48
    if (Starts(a, sixToFour) && !IsPublicV4(V4At(a, 2)))
        return false;
    // Teredo: the server's address in bits 32 to 63, the client's in the last 32, inverted.
    constexpr std::uint8_t teredo[] = {0x20, 0x01, 0, 0};
    if (Starts(a, teredo) && (!IsPublicV4(V4At(a, 4)) || !IsPublicV4(~V4At(a, 12))))
        return false;
    // Only 2000::/3 is given out for the public Internet. Outside it stand, among others, the
    // unspecified and loopback addresses and the IPv4-compatible form (::/96, long
    // deprecated, so none of it is a public host), the discard prefix 100::/64, the local-use
    // NAT64 prefix 64:ff9b:1::/48 (whose translator is the network's own, at a place in the
    // address that only its operator knows), unique local fc00::/7, link-local fe80::/10,
    // site-local fec0::/10 and multicast ff00::/8.
    if ((a[0] & 0xe0) != 0x20)
        return false;
    // The documentation prefix 2001:db8::/32 stays open, as the IPv4 documentation ranges do.
    constexpr std::uint8_t benchmarking[] = {0x20, 0x01, 0, 0x02, 0, 0}; // 2001:2::/48
    return !Starts(a, benchmarking);
}

} // namespace

bool IsPublicAddress(const QHostAddress &address)
{
    if (address.isNull())
        return false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return IsPublicV4(address.toIPv4Address());
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return false; // QHostAddress::Any and the like: no single host
    const Q_IPV6ADDR raw = address.toIPv6Address();
    Bytes bytes;
    for (int i = 0; i < 16; ++i)
        bytes[std::size_t(i)] = raw[i];
    return IsPublicV6(bytes);
}

bool IsWebPageAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        host.isEmpty())
        return false;
    return host != QLatin1String("localhost") && !host.endsWith(QLatin1String(".localhost"));
}
