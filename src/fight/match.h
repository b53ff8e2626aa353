#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "common/fight_input.h"
#include "common/output.h"
#include "common/state_fields.h"
#include "fight/fight_step.h"
#include "fighter/computer_strength.h"

namespace brakmor {

// How a match is played. The defaults are a single fight to 0 health with no clock against the
// normal computer: exactly the game's first fight.
struct MatchOptions {
  int rounds = 1;         // best of 1, 3 or 5
  int clock_seconds = 0;  // per round: 0 (no clock), 60 or 99
  ComputerStrength computer = ComputerStrength::Normal;
  bool operator==(const MatchOptions&) const = default;
};

// The values each option takes, in the order the selection steps through them.
inline constexpr std::array<int, 3> kRoundChoices{1, 3, 5};
inline constexpr std::array<int, 3> kClockChoices{0, 60, 99};
inline constexpr std::array<ComputerStrength, 3> kStrengthChoices{ComputerStrength::Easy, ComputerStrength::Normal,
                                                                  ComputerStrength::Hard};

// After a round: its winner is named for a while, then "Round N" shows over both fighters back at
// their places, then the next round is fought.
inline constexpr int kRoundNamedTicks = 40;
inline constexpr int kRoundIntroTicks = 20;

enum class RoundOutcome { None, PlayerOne, Opponent, Draw };

// A match under way, as plain values.
struct MatchState {
  MatchOptions options;
  int round = 1;
  std::array<int, 2> wins{};  // player one's side, then the opponent's
  std::optional<int> clock;   // ticks left in this round; none without a clock
  int break_ticks = 0;        // ticks left of the pause after a round; 0 while a round is fought
  RoundOutcome last_round = RoundOutcome::None;
  bool over = false;  // the match is decided

  bool operator==(const MatchState&) const = default;
  // A match with the default options is one plain fight: nothing of it is kept, counted or shown.
  bool in_use() const { return options != MatchOptions{}; }
  // Rounds a side must win.
  int wins_needed() const { return options.rounds / 2 + 1; }
  bool between_rounds() const { return break_ticks > 0; }
  // "Round N" shows and nobody moves.
  bool introducing_round() const { return break_ticks > 0 && break_ticks <= kRoundIntroTicks; }
};

// A fresh match with these options: round 1, no wins, the clock full.
MatchState start_match(const MatchOptions& options);

// What one tick of a match did beyond the fight's step.
struct MatchTickReport {
  std::optional<FightTickReport> fight;  // the fight's own step, when the fighters moved this tick
  RoundOutcome round_ended = RoundOutcome::None;
  bool counted_out = false;   // the clock or the match put a fighter down who still had health
  bool round_begins = false;  // both fighters were put back at their places with full health
};

// One tick of a match: the fight's step while a round is fought, the clock, and between rounds the
// pause and the fighters put back. With the default options it is exactly the fight's step. Each
// ended round writes a line naming its winner.
MatchTickReport step_match(MatchState& match, const FightParts& parts, const TickInputs& inputs, Output& output);

// Both fighters at their starting places with full health, the arena centred: a round's start.
void put_fighters_back(const FightParts& parts);

// The options' words, as the command lines, replays and the settings file write them; nullopt for any
// other word. Rounds: 1, 3, 5. Clock: 0 or off, 60, 99 (seconds). Computer: easy, normal, hard.
std::optional<int> rounds_named(std::string_view word);
std::optional<int> clock_named(std::string_view word);
const char* strength_name(ComputerStrength strength);
std::optional<ComputerStrength> strength_named(std::string_view name);

template <typename Self, typename Visit>
requires StateOf<Self, MatchOptions>
void for_each_field(Self& s, Visit&& v) {
  auto& [rounds, clock_seconds, computer] = s;
  v("rounds", rounds);
  v("clock_seconds", clock_seconds);
  v("computer", computer);
}

template <typename Self, typename Visit>
requires StateOf<Self, MatchState>
void for_each_field(Self& s, Visit&& v) {
  auto& [options, round, wins, clock, break_ticks, last_round, over] = s;
  v("options", options);
  v("round", round);
  v("wins[0]", wins[0]);
  v("wins[1]", wins[1]);
  v("clock", clock);
  v("break_ticks", break_ticks);
  v("last_round", last_round);
  v("over", over);
}

}  // namespace brakmor
