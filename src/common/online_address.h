#pragma once
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/terminal_text.h"

namespace brakmor {

// The UDP port an online session uses when none is given.
inline constexpr std::uint16_t kDefaultOnlinePort = 7510;

// Where an online session is hosted or joined: the host to join ("" when hosting) and the port.
struct OnlineAddress {
  std::string host;
  std::uint16_t port = kDefaultOnlinePort;
};

// An address or port a player gave (on the command line, in the Join field, in the settings file) that
// names no place to play; what() is one line, with the text quoted as a terminal may show it.
class AddressError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A port as the player types it: digits only, 1 to 65535.
inline std::uint16_t port_number(const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 5 &&
                      std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
  const long value = digits ? std::stol(text) : 0;
  if (value < 1 || value > 65535)
    throw AddressError("bad port " + quoted_for_terminal(text) + ": a number from 1 to 65535");
  return static_cast<std::uint16_t>(value);
}

// HOST or HOST:PORT; the host is a name or an address, never empty, never an option.
inline OnlineAddress join_address(const std::string& text) {
  OnlineAddress where;
  const std::size_t colon = text.rfind(':');
  where.host = colon == std::string::npos ? text : text.substr(0, colon);
  if (colon != std::string::npos) where.port = port_number(text.substr(colon + 1));
  const bool plain = std::ranges::all_of(
      where.host, [](unsigned char c) { return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_'; });
  if (where.host.empty() || where.host.starts_with("-") || !plain)
    throw AddressError("bad address " + quoted_for_terminal(text) + ": give HOST or HOST:PORT");
  return where;
}

// The addresses last joined, newest first, that the Join page offers: this many at most.
inline constexpr std::size_t kRecentAddresses = 5;

// The list with `address` put first: once only, the oldest falling off the end.
inline std::vector<std::string> with_recent(std::vector<std::string> list, const std::string& address) {
  std::erase(list, address);
  list.insert(list.begin(), address);
  if (list.size() > kRecentAddresses) list.resize(kRecentAddresses);
  return list;
}

}  // namespace brakmor
