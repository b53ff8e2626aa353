#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fight/match.h"

namespace brakmor::replay {

// What sets a run up before its first tick, and so what a replay must carry to start where the recorded
// run started: the dice's seed, the window size, for a fight started directly the pairing and the
// opponent type, and the match's rounds, clock and computer.
struct ReplaySetup {
  unsigned seed = 1;
  std::optional<std::pair<int, int>> size;
  std::optional<std::pair<int, int>> fight;  // roster indices of player one and the opponent
  bool second = false;
  MatchOptions match;
  bool training = false;  // training's selection, or with `fight` its fight started directly
};

// A set-up word that does not make sense; what() is the reason, as the runner's command line words it.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of the set-up, shared by the runner's command line and the replay's options line.
unsigned seed_named(const std::string& text);
std::pair<int, int> size_named(const std::string& text);     // 800x700, 1200x800 or 1600x900
std::pair<int, int> pairing_named(const std::string& text);  // KIND1,KIND2
std::string_view kind_name(int roster_index);
int rounds_word(const std::string& text);                 // 1, 3 or 5
int clock_word(const std::string& text);                  // 0 or off, 60 or 99 (seconds)
ComputerStrength computer_word(const std::string& text);  // easy, normal or hard

// The options line of a replay: only --seed, --size, --fight, --second, --rounds, --clock, --computer and
// --training.
ReplaySetup parse_setup(const std::vector<std::string>& words);

// The options line that gives back `setup`: --seed and --size always, --fight and --second when set, and
// each match option that is not its default; --training last, for a training session.
std::string setup_line(const ReplaySetup& setup);

}  // namespace brakmor::replay
