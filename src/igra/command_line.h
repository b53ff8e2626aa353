#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace brakmor {

// What the game was asked to do from its command line.
enum class GameCommand { Play, Help, Version };

struct GameOptions {
  GameCommand command = GameCommand::Play;
  std::string record;  // write the session's replay here when the game ends
  std::string replay;  // play this replay in the window instead of the player's input
};

class GameUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kGameUsage = "usage: brakmor [--help] [--version] [--record FILE | --replay FILE]";

// No arguments: play. Throws GameUsageError naming an option or argument it does not know.
GameOptions parse_command_line(const std::vector<std::string>& args);

// What --help prints.
std::string game_help();

}  // namespace brakmor
