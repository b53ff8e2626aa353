#pragma once
#include <string>
#include <vector>

namespace brakmor::online {

// This machine's IPv4 addresses a friend on the same network (or beyond a forwarded router) could
// join, as text: every network interface that is up, loopback left out.
std::vector<std::string> local_addresses();

// Whether the text is an IPv4 address in dotted numbers, which needs no lookup.
bool numeric_ipv4(const std::string& text);

}  // namespace brakmor::online
