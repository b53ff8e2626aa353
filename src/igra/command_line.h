#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace brakmor {

// What the game was asked to do from its command line.
enum class GameCommand { Play, Help, Version };

class GameUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kGameUsage = "usage: brakmor [--help] [--version]";

// No arguments: play. Throws GameUsageError naming an option or argument it does not know.
GameCommand parse_command_line(const std::vector<std::string>& args);

// What --help prints.
std::string game_help();

}  // namespace brakmor
