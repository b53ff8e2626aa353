#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace brakmor {

// What the game was asked to do from its command line.
enum class GameCommand { Play, Help, Version, Host, Join };

class GameUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kGameUsage = "usage: brakmor [--help] [--version] [--host [PORT]] [--join HOST[:PORT]]";

// The UDP port an online session uses when none is given.
inline constexpr std::uint16_t kDefaultOnlinePort = 7510;

// Where an online session is hosted or joined: the host to join ("" when hosting) and the port.
struct OnlineAddress {
  std::string host;
  std::uint16_t port = kDefaultOnlinePort;
};

// No arguments: play. --host and --join fill `online` (when given). Throws GameUsageError naming an
// option or argument it does not know, or a value it cannot use.
GameCommand parse_command_line(const std::vector<std::string>& args, OnlineAddress* online = nullptr);

// What --help prints.
std::string game_help();

}  // namespace brakmor
