#include "fight/match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/camera.h"
#include "common/tick.h"
#include "fight/fight.h"
#include "support/arena.h"
#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

// How a round of a test match ends: a strike of one side on the other's last point of health, or the
// clock running out on the given healths.
enum class Ending { PlayerOneStrikes, OpponentStrikes, Clock };
struct RoundPlan {
  Ending ending;
  int my_health = 100;
  int his_health = 100;
};

// Two Raks, player one against a second player, fighting whole matches through the match's step.
class MatchTest : public ::testing::Test {
 protected:
  MatchTest() : me(arena.player(Rak, 0)), him(arena.second_player(Rak, Arena::kWidth - 400, false)) {}

  FightParts parts() { return {*me, *him, fight, camera}; }

  // Plays one round as planned to its end; the lines of the match (not the fight's hits) are kept.
  void play_round(MatchState& m, const RoundPlan& plan) {
    TickInputs held{};
    if (plan.ending == Ending::Clock) {
      me->health = plan.my_health;
      him->health = plan.his_health;
    } else {
      // Rak facing right strikes a Rak 150 px to its right, and the other way round.
      me->x = 600;
      him->x = 750;
      const bool mine = plan.ending == Ending::PlayerOneStrikes;
      (mine ? him : me)->health = 1;
      held = mine ? TickInputs{kAttack, 0} : TickInputs{0, kAttack};
    }
    for (int tick = 0; tick < 3000; ++tick) {
      const MatchTickReport r = step_match(m, parts(), held, output);
      if (r.round_ended != RoundOutcome::None) return;
    }
    FAIL() << "round " << m.round << " never ended";
  }

  // The pause after a round, to the first tick of the next one; checks that it starts afresh.
  void pause_to_next_round(MatchState& m) {
    const int round = m.round;
    int begun = 0, ticks = 0;
    for (; m.between_rounds() && ticks < 200; ++ticks)
      if (step_match(m, parts(), {kMoveRight | kAttack, kMoveLeft | kAttack}, output).round_begins) ++begun;
    EXPECT_EQ(ticks, kRoundNamedTicks + kRoundIntroTicks);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(m.round, round + 1);
    for (const Fighter* f : {me.get(), him.get()}) {
      EXPECT_EQ(f->health, 100) << f->name;
      EXPECT_EQ(f->y, f->dno) << f->name;
    }
    EXPECT_EQ(me->x, 0);
    EXPECT_TRUE(me->right);
    EXPECT_EQ(him->x, Arena::kWidth - 400);
    EXPECT_FALSE(him->right);
    EXPECT_EQ(camera.bg_x, CameraState{}.bg_x);
  }

  std::vector<std::string> match_lines() const {
    std::vector<std::string> kept;
    for (const std::string& line : output.lines)
      if (line.starts_with("round ") || line.starts_with("match: ")) kept.push_back(line);
    return kept;
  }

  Arena arena;
  CollectedOutput output;
  std::unique_ptr<Fighter> me;
  std::unique_ptr<Fighter> him;
  Fight fight{*me, *him, Arena::kWidth, output};
  Camera camera{*me, *him, Arena::kWidth};
};

struct MatchCase {
  const char* name;
  MatchOptions options;
  std::vector<RoundPlan> rounds;
  std::vector<std::string> lines;
  std::array<int, 2> wins;
};

const std::string kMine = "Rak (player one)";
const std::string kHis = "Rak (second player)";

TEST_F(MatchTest, RoundsAreCountedUntilASideHasWonTheMatch) {
  const MatchOptions best_of_3{3, 0, ComputerStrength::Normal};
  const MatchOptions best_of_3_clock{3, 60, ComputerStrength::Normal};
  const MatchOptions one_round_clock{1, 60, ComputerStrength::Normal};
  const MatchCase cases[] = {
      {"best of 3 won 2-0",
       best_of_3,
       {{Ending::PlayerOneStrikes}, {Ending::PlayerOneStrikes}},
       {"round 1: " + kMine + " wins", "round 2: " + kMine + " wins", "match: " + kMine + " wins 2-0"},
       {2, 0}},
      {"best of 3 won 2-1, the last round on the clock",
       best_of_3_clock,
       {{Ending::OpponentStrikes}, {Ending::PlayerOneStrikes}, {Ending::Clock, 100, 60}},
       {"round 1: " + kHis + " wins", "round 2: " + kMine + " wins", "round 3: " + kMine + " wins",
        "match: " + kMine + " wins 2-1"},
       {2, 1}},
      {"the clock: player one has more health",
       one_round_clock,
       {{Ending::Clock, 80, 50}},
       {"round 1: " + kMine + " wins", "match: " + kMine + " wins 1-0"},
       {1, 0}},
      {"the clock: the opponent has more health",
       one_round_clock,
       {{Ending::Clock, 20, 50}},
       {"round 1: " + kHis + " wins", "match: " + kHis + " wins 1-0"},
       {0, 1}},
      {"the clock: equal health is a draw, and a level match goes on without a clock",
       one_round_clock,
       {{Ending::Clock, 70, 70}, {Ending::OpponentStrikes}},
       {"round 1: draw", "round 2: " + kHis + " wins", "match: " + kHis + " wins 1-0"},
       {0, 1}},
      {"ahead after the last round, with draws",
       best_of_3_clock,
       {{Ending::Clock, 50, 50}, {Ending::Clock, 90, 20}, {Ending::Clock, 40, 40}},
       {"round 1: draw", "round 2: " + kMine + " wins", "round 3: draw", "match: " + kMine + " wins 1-0"},
       {1, 0}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    output.lines.clear();
    me->back_to_start(0, true);
    him->back_to_start(Arena::kWidth - 400, false);
    MatchState m = start_match(c.options);
    for (std::size_t k = 0; k < c.rounds.size(); ++k) {
      // A round within the match's count has its clock; one beyond it has none.
      const bool timed = c.options.clock_seconds > 0 && m.round <= c.options.rounds;
      EXPECT_EQ(m.clock, timed ? std::optional(c.options.clock_seconds * kTicksPerSecond) : std::nullopt);
      play_round(m, c.rounds[k]);
      if (k + 1 < c.rounds.size()) {
        ASSERT_FALSE(m.over) << "after round " << m.round;
        pause_to_next_round(m);
      }
    }
    EXPECT_TRUE(m.over);
    EXPECT_EQ(m.wins, c.wins);
    EXPECT_EQ(match_lines(), c.lines);
    // The match's loser is down, as a beaten fighter is after a fight; the winner stands.
    const bool mine = c.wins[0] > c.wins[1];
    EXPECT_EQ((mine ? him : me)->health, 0);
    EXPECT_GT((mine ? me : him)->health, 0);
    // A decided match stays decided: the next ticks count nothing more.
    for (int tick = 0; tick < 30; ++tick) step_match(m, parts(), {}, output);
    EXPECT_EQ(m.wins, c.wins);
    EXPECT_EQ(match_lines(), c.lines);
  }
}

// With the default options the match is the plain fight: the same step, nothing counted, no lines.
TEST_F(MatchTest, TheDefaultOptionsAreThePlainFight) {
  MatchState m = start_match({});
  EXPECT_EQ(m, MatchState{});
  EXPECT_FALSE(m.in_use());
  me->x = 600;
  him->x = 750;
  him->health = 1;
  for (int tick = 0; tick < 100; ++tick) step_match(m, parts(), {kAttack, 0}, output);
  EXPECT_EQ(m, MatchState{});
  EXPECT_TRUE(match_lines().empty());
  EXPECT_EQ(him->health, 0);
}

}  // namespace
}  // namespace brakmor::test
