#include "fight/match.h"

#include <string>

#include "camera/camera.h"
#include "common/tick.h"
#include "fighter/fighter.h"

namespace brakmor {

namespace {

// Where START puts the opponent: this far left of the window's right edge.
constexpr int kOpponentStartMargin = 400;

std::optional<int> full_clock(const MatchState& m) {
  // A match still level after its last round is settled by a round without a clock.
  if (m.options.clock_seconds == 0 || m.round > m.options.rounds) return std::nullopt;
  return m.options.clock_seconds * kTicksPerSecond;
}

RoundOutcome outcome_of(const Fighter& me, const Fighter& him) {
  const bool me_up = me.health > 0, him_up = him.health > 0;
  if (me_up && !him_up) return RoundOutcome::PlayerOne;
  if (him_up && !me_up) return RoundOutcome::Opponent;
  return RoundOutcome::Draw;
}

std::string side_words(const Fighter& f) {
  const char* side = f.control == Control::PlayerOne ? "player one" : f.is_sec_player() ? "second player" : "computer";
  return f.name + " (" + side + ")";
}

// The clock ran out: the fighter with less health is counted out; equal health leaves both standing.
bool count_out(Fighter& me, Fighter& him) {
  if (me.health == him.health) return false;
  (me.health < him.health ? me : him).health = 0;
  return true;
}

// After a round: whether the match is decided, and by whom.
std::optional<int> match_winner(const MatchState& m) {
  const int need = m.wins_needed();
  for (int side : {0, 1})
    if (m.wins[side] >= need) return side;
  if (m.round >= m.options.rounds && m.wins[0] != m.wins[1]) return m.wins[0] > m.wins[1] ? 0 : 1;
  return std::nullopt;
}

// A round has ended with `outcome`: it is counted, and the match ends or pauses before the next round.
void end_round(MatchState& m, const FightParts& p, RoundOutcome outcome, MatchTickReport& r, Output& output) {
  r.round_ended = outcome;
  m.last_round = outcome;
  const std::string round = "round " + std::to_string(m.round) + ": ";
  if (outcome == RoundOutcome::Draw) {
    output.line(round + "draw");
  } else {
    const int side = outcome == RoundOutcome::PlayerOne ? 0 : 1;
    ++m.wins[side];
    output.line(round + side_words(side == 0 ? p.me : p.him) + " wins");
  }
  if (const std::optional<int> winner = match_winner(m)) {
    m.over = true;
    m.clock.reset();
    Fighter& loser = *winner == 0 ? p.him : p.me;
    // Ahead after the last round, the leader wins even a drawn round: the other side goes down.
    if (loser.health > 0) {
      loser.health = 0;
      r.counted_out = true;
    }
    output.line("match: " + side_words(*winner == 0 ? p.me : p.him) + " wins " + std::to_string(m.wins[*winner]) + "-" +
                std::to_string(m.wins[1 - *winner]));
    return;
  }
  m.break_ticks = kRoundNamedTicks + kRoundIntroTicks;
}

void step_between_rounds(MatchState& m, const FightParts& p, const TickInputs& inputs, MatchTickReport& r) {
  // While the round's winner is named, the beaten one comes down and the winner celebrates, as after a
  // fight; a drawn round stands still.
  if (!m.introducing_round() && (p.me.health <= 0 || p.him.health <= 0)) r.fight = step_fight(p, inputs);
  --m.break_ticks;
  if (m.break_ticks == kRoundIntroTicks) {
    ++m.round;
    m.clock = full_clock(m);
    put_fighters_back(p);
    r.round_begins = true;
  }
}

}  // namespace

MatchState start_match(const MatchOptions& options) {
  MatchState m;
  m.options = options;
  m.clock = full_clock(m);
  return m;
}

void put_fighters_back(const FightParts& p) {
  p.me.back_to_start(0, true);
  p.him.back_to_start(p.me.width - kOpponentStartMargin, false);
  static_cast<CameraState&>(p.camera) = CameraState{};
}

MatchTickReport step_match(MatchState& m, const FightParts& p, const TickInputs& inputs, Output& output) {
  MatchTickReport r;
  if (!m.in_use()) {
    r.fight = step_fight(p, inputs);
    return r;
  }
  if (m.between_rounds()) {
    step_between_rounds(m, p, inputs, r);
    return r;
  }
  const FightTickReport& fight = *(r.fight = step_fight(p, inputs));
  if (fight.decided_before) return r;  // the match is over: the winner stands, as after a fight
  bool ended = fight.decided;
  if (m.clock && !ended && --*m.clock == 0) {
    r.counted_out = count_out(p.me, p.him);
    ended = true;
  }
  if (ended) end_round(m, p, outcome_of(p.me, p.him), r, output);
  return r;
}

namespace {

template <std::size_t N>
std::optional<int> one_of(std::string_view word, const std::array<int, N>& choices) {
  for (int c : choices)
    if (word == std::to_string(c)) return c;
  return std::nullopt;
}

}  // namespace

std::optional<int> rounds_named(std::string_view word) { return one_of(word, kRoundChoices); }

std::optional<int> clock_named(std::string_view word) {
  if (word == "off") return 0;
  return one_of(word, kClockChoices);
}

const char* strength_name(ComputerStrength strength) {
  switch (strength) {
    case ComputerStrength::Easy:
      return "easy";
    case ComputerStrength::Hard:
      return "hard";
    case ComputerStrength::Normal:
      break;
  }
  return "normal";
}

std::optional<ComputerStrength> strength_named(std::string_view name) {
  for (ComputerStrength s : kStrengthChoices)
    if (name == strength_name(s)) return s;
  return std::nullopt;
}

}  // namespace brakmor
