#pragma once

#include <QHostAddress>
#include <QUrl>

// Which source addresses may be read: web pages only (http and https), and nothing on the
// machine itself or on a private network, where a page's address could reach a router, a
// printer or a service that trusts its neighbours.

// An address on the public Internet: not loopback, private (RFC 1918), shared (RFC 6598),
// link-local, unique local, multicast, unspecified or reserved. An IPv6 address that carries
// an IPv4 address (mapped, translated, NAT64, 6to4, Teredo) is closed when the address it
// carries is; the documentation ranges are open. Safe on any thread.
bool IsPublicAddress(const QHostAddress &address);

// A web address whose host may be looked up: http or https, a host, and not a name that
// always means this machine ("localhost" and its subdomains).
bool IsWebPageAddress(const QUrl &url);
