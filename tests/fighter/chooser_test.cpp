/*
 * Checks how a computer fighter picks its next action code and what inputs each code stands for.
 * creating_a() counts its calls in press and, when a decision is due, draws one number from a
 * range chosen by the distance to the opponent and the code held in aa. The tests push the answers
 * of the random source beforehand and read back from asked which ranges were requested.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/arena.h"

namespace brakmor {
namespace {

using test::Arena;

// Seven calls repeat the starting code 6, and the eighth draws. That decision sets press to 1
// rather than 0, so the next one falls on call 15. With the opponent 800 to the left, the drawn 5
// and 4 are the codes themselves.
TEST(Chooser, TheFirstDecisionFallsOnTheEighthCallAndEachHoldsForSevenCalls) {
  Arena arena;
  auto one = arena.player(Rak, 0);
  auto computer = arena.computer(Rak, *one, 800);
  arena.random.push(5);
  arena.random.push(4);
  std::vector<int> codes;
  std::vector<std::size_t> draws;
  for (int call = 1; call <= 15; ++call) {
    codes.push_back(computer->creating_a());
    draws.push_back(arena.random.asked.size());
  }
  EXPECT_EQ(codes, (std::vector<int>{6, 6, 6, 6, 6, 6, 6, 5, 5, 5, 5, 5, 5, 5, 4}));
  EXPECT_EQ(draws, (std::vector<std::size_t>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(computer->press, 1);
  EXPECT_EQ(computer->aa, 4);
}

// range is the pair of bounds the chooser must ask for, answer the number it is then given.
struct RuleCase {
  std::string name;
  const FighterKind& kind;
  int d;  // own x minus the opponent's: positive when the opponent stands to the left
  int aa_before;
  std::pair<int, int> range;
  int answer;
  int code;
};

// Far away, the drawn number is the code. Close by, it is an index into the kind's list: answer 2
// gives Rak code 11. The limit of 300 itself counts as close, and holding a jump code on the far
// left also leads to the close list.
TEST(Chooser, TheDistanceAndTheHeldCodePickTheRule) {
  const std::vector<RuleCase> cases{
      {"exactly 300 to the left: close", Rak, 300, 6, {0, 5}, 0, 14},
      {"301 to the left: far left", Rak, 301, 6, {3, 6}, 3, 3},
      {"far left may stand", Glaid, 1000, 5, {3, 6}, 6, 6},
      {"exactly 300 to the right: close", Glaid, -300, 6, {0, 5}, 1, 7},
      {"301 to the right: far right", Rak, -301, 6, {6, 9}, 9, 9},
      {"far right may jump, also for Rumble", Rumble, -301, 6, {6, 9}, 7, 7},
      {"far left while jumping with 7: close", Rak, 301, 7, {0, 5}, 2, 11},
      {"far left while jumping with 11: close", Glaid, 500, 11, {0, 5}, 3, 13},
      {"far left while jumping with 13: close", Rumble, 301, 13, {0, 5}, 4, 15},
      {"far left while jumping with 20: close", Rak, 301, 20, {0, 5}, 5, 20},
      {"far right whatever is held", Rak, -301, 13, {6, 9}, 8, 8},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena;
    auto one = arena.player(Rak, 400 - c.d);
    auto computer = arena.computer(c.kind, *one, 400);
    // At 7 the very next call decides, without seven calls to wait through first.
    computer->press = 7;
    computer->aa = c.aa_before;
    arena.random.push(c.answer);
    EXPECT_EQ(computer->creating_a(), c.code);
    EXPECT_EQ(arena.random.asked, (std::vector<std::pair<int, int>>{c.range})) << "one draw per decision";
    EXPECT_EQ(computer->aa, c.code);
    EXPECT_EQ(computer->press, 1);
  }
}

// Rumble gets the code after each jumping one: 7 becomes 8, 11 becomes 12, 13 becomes 14 and 20
// becomes 21. The fighters stand 100 apart, so the close list applies whatever code the previous
// round left in aa.
TEST(Chooser, AtCloseRangeEachKindTakesItsListAndRumbleNeverJumps) {
  struct ListCase {
    const FighterKind& kind;
    std::vector<int> codes;  // by drawn index 0 to 5
  };
  const std::vector<ListCase> cases{
      {Rak, {14, 7, 11, 13, 15, 20}},
      {Glaid, {14, 7, 11, 13, 15, 20}},
      {Rumble, {14, 8, 12, 14, 15, 21}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name));
    Arena arena;
    auto one = arena.player(Rak, 300);
    auto computer = arena.computer(c.kind, *one, 400);
    std::vector<int> codes;
    for (int index = 0; index < 6; ++index) {
      computer->press = 7;
      arena.random.push(index);
      codes.push_back(computer->creating_a());
      if (c.kind.steps_past_jump_codes) {
        EXPECT_FALSE(computer->actions.up.contains(codes.back()));
      }
    }
    EXPECT_EQ(codes, c.codes);
  }
}

// A code may lie in several sets at once: 13 goes left, jumps and attacks. Codes 6 and 21 lie in
// none, so the fighter stands still.
TEST(Chooser, TheActionSetsGiveEachCodeItsInputs) {
  // Left, right, jump, attack for codes 0 to 21.
  const std::vector<std::string> inputs{
      "-R--", "-R--", "-R--", "L---", "L---", "L---", "----", "-RJ-", "-R--", "-R--", "L---",
      "L-J-", "L---", "L-JA", "---A", "---A", "---A", "---A", "---A", "---A", "-RJA", "----",
  };
  for (int code = 0; code < int(inputs.size()); ++code) {
    const std::string got{kActionSets.lft.contains(code) ? 'L' : '-', kActionSets.rght.contains(code) ? 'R' : '-',
                          kActionSets.up.contains(code) ? 'J' : '-', kActionSets.x.contains(code) ? 'A' : '-'};
    EXPECT_EQ(got, inputs[code]) << "code " << code;
  }
}

}  // namespace
}  // namespace brakmor
