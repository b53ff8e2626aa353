#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/online_address.h"
#include "fight/match.h"

namespace brakmor {

// What the game was asked to do from its command line.
enum class GameCommand { Play, Help, Version, Host, Join };

struct GameOptions {
  GameCommand command = GameCommand::Play;
  std::string record;    // write the session's replay here when the game ends
  std::string replay;    // play this replay in the window instead of the player's input
  OnlineAddress online;  // for Host and Join
  // The match's options for this run, each over the settings file's when given.
  std::optional<int> rounds;
  std::optional<int> clock_seconds;
  std::optional<ComputerStrength> computer;
  // Hosting asks the router to forward the port, by search, or of the router at this address
  // (http://...); `--router off` asks nothing.
  bool ask_router = true;
  std::string router_url;
  // --training: the game starts in training, on its selection, or with a pairing (roster indices of player
  // one's fighter and the dummy's) in its fight at once.
  bool training = false;
  std::optional<std::pair<int, int>> training_fight;
  // Online: 0 .. 3 ticks or kAutoInputDelay, over the settings file's; a host's choice rules both sides.
  std::optional<int> input_delay;
};

class GameUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kGameUsage =
    "usage: brakmor [--help] [--version] [--record FILE | --replay FILE] [--host [PORT] | --join HOST[:PORT]]\n"
    "               [--rounds 1|3|5] [--clock 0|60|99] [--computer easy|normal|hard] [--training [KIND1,KIND2]]\n"
    "               [--input-delay 0-3|auto]";

// No arguments: play. Throws GameUsageError naming an option or argument it does not know, or a value
// it cannot use.
GameOptions parse_command_line(const std::vector<std::string>& args);

// What --help prints.
std::string game_help();

}  // namespace brakmor
