/*
 * Drives a fighter one tick at a time and compares the frame indices it shows with tables of
 * expected ones. The first test sets the fighter's state by hand before each update, so the choice
 * of frame is checked apart from real movement. The next two watch a computer fighter whose
 * opponent has no health left, and the last puts a second player in that same position. Table rows
 * each get a fresh arena, so cycles carry on between the phases of a row but never from one row to
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter/frame_selector.h"
#include "support/arena.h"

namespace brakmor {
namespace {

using test::Arena;

// Both ends are included, so run(2, 13) gives twelve frames; a first above last gives an empty
// list.
std::vector<int> run(int first, int last) {
  std::vector<int> frames;
  for (int f = first; f <= last; ++f) frames.push_back(f);
  return frames;
}

// Joins the parts in order, so that a cycle and its wrap can be written together: cat({run(2, 13),
// {0, 1, 2}}) is 2 to 13 followed by 0, 1, 2.
std::vector<int> cat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

enum class Doing { Stand, Walk, GroundAttack, Jump, AirAttack, Beaten };

// Puts the fighter in the state of one tick, as moving would leave it before choosing its frame.
void put(Fighter& f, Arena& arena, Doing doing, bool right) {
  // Beaten sets the other conditions as well: attack key held, walking and in the air. Its rows
  // thus show that zero health outweighs them all.
  const bool attacks = doing == Doing::GroundAttack || doing == Doing::AirAttack || doing == Doing::Beaten;
  const bool in_air = doing == Doing::Jump || doing == Doing::AirAttack || doing == Doing::Beaten;
  // Passing false releases the key, so a phase without an attack undoes the hold left by the phase
  // before it.
  arena.hold(Key::X, attacks);
  f.right = right;
  f.move = doing == Doing::Walk || doing == Doing::Beaten;
  f.y = in_air ? f.dno - 100.5 : f.dno;
  f.health = doing == Doing::Beaten ? 0 : 100;
}

struct Phase {
  Doing doing;
  bool right;
  // One entry per tick, so the length of this list is also how long the phase lasts.
  std::vector<int> shown;
};

struct FrameCase {
  std::string name;
  const FighterKind& kind;
  bool starts_right;
  std::vector<Phase> phases;
};

// The phases show which cycles run on unseen and which begin again. Rak stands for 2 to 5, walks
// for three ticks and then stands on 9, because the idle cycle passed 6, 7 and 8 meanwhile. After
// a one-tick pause Rak's ground attack begins anew at 44, while Rumble's goes on from 49 to 50.
TEST(FrameSelection, EachSituationRunsItsCycle) {
  using enum Doing;
  // The right-facing idle cycle is first seen on 2 in the rows that start facing right, but on 1
  // in the beaten rows that start facing left.
  const std::vector<FrameCase> cases{
      {"Rak idle", Rak, true, {{Stand, true, cat({run(2, 13), {0, 1, 2}})}}},
      {"Rak idle left", Rak, false, {{Stand, false, cat({run(16, 27), {14, 15}})}}},
      {"Rak walks while the idle cycle runs on",
       Rak,
       true,
       {{Stand, true, {2, 3, 4, 5}}, {Walk, true, {29, 30, 31}}, {Stand, true, {9}}}},
      {"Rak walk wraps", Rak, true, {{Walk, true, {29, 30, 31, 32, 33, 34, 28, 29}}}},
      {"Rak ground attack repeats its restart frame and begins anew after a pause",
       Rak,
       true,
       {{GroundAttack, true, cat({run(44, 53), {44, 44, 45}})}, {Stand, true, {2}}, {GroundAttack, true, {44, 45}}}},
      {"Rak ground attack left", Rak, false, {{GroundAttack, false, cat({run(54, 63), {54, 54, 55}})}}},
      {"Glaid ground attack", Glaid, true, {{GroundAttack, true, cat({run(58, 67), {58, 58, 59}})}}},
      {"Glaid ground attack left", Glaid, false, {{GroundAttack, false, cat({run(68, 77), {68, 68}})}}},
      {"Rumble ground attack resumes where it stopped",
       Rumble,
       true,
       {{GroundAttack, true, {47, 48, 49}}, {Stand, true, {2}}, {GroundAttack, true, {50, 51, 46, 47}}}},
      {"Rumble ground attack left", Rumble, false, {{GroundAttack, false, {53, 54, 55, 56, 57, 52, 53}}}},
      {"Glaid walks left", Glaid, false, {{Walk, false, cat({run(29, 35), {29, 30}})}}},
      {"Glaid walks right", Glaid, true, {{Walk, true, cat({run(23, 28), {22, 23}})}}},
      {"Rumble walks left", Rumble, false, {{Walk, false, cat({run(37, 43), {36, 37}})}}},
      {"Rumble air attack left", Rumble, false, {{AirAttack, false, {68, 69, 70, 71, 72, 67, 68}}}},
      {"Rumble air attack right", Rumble, true, {{AirAttack, true, {60, 61, 62, 63, 64, 65, 59, 60}}}},
      {"Rak air attack goes on in the next jump",
       Rak,
       true,
       {{AirAttack, true, {65, 66, 67}},
        {Jump, true, {42}},
        {Stand, true, {2}},
        {AirAttack, true, {68, 69, 70, 71, 72, 64, 65}}}},
      {"Rak air attack left", Rak, false, {{AirAttack, false, cat({run(74, 81), {73, 74}})}}},
      {"Glaid air attack", Glaid, true, {{AirAttack, true, cat({run(39, 47), {38, 39}})}}},
      {"Glaid air attack left", Glaid, false, {{AirAttack, false, cat({run(48, 57), {48, 49}})}}},
      {"Rak jump frames", Rak, true, {{Jump, true, {42, 42}}, {Jump, false, {43}}}},
      {"Glaid jump frames", Glaid, true, {{Jump, true, {36}}, {Jump, false, {37, 37}}}},
      {"Rumble jump frames", Rumble, true, {{Jump, true, {44}}, {Jump, false, {45}}}},
      // Whatever it faces, does or holds, a beaten fighter shows the right-facing idle cycle.
      {"Rak beaten facing left", Rak, false, {{Beaten, false, cat({run(1, 13), {0, 1}})}}},
      {"Glaid beaten facing left", Glaid, false, {{Beaten, false, cat({run(1, 10), {0, 1}})}}},
      {"Rumble beaten facing right", Rumble, true, {{Beaten, true, cat({run(2, 13), {0}})}}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena;
    auto f = arena.player(c.kind, 300, c.starts_right);
    std::vector<int> shown;
    std::vector<int> expected;
    for (const Phase& phase : c.phases) {
      for (std::size_t i = 0; i < phase.shown.size(); ++i) {
        put(*f, arena, phase.doing, phase.right);
        arena.update_frame(*f);
        shown.push_back(f->frame);
      }
      expected.insert(expected.end(), phase.shown.begin(), phase.shown.end());
    }
    // Compared once over all phases, so a failure prints the two sequences side by side instead of
    // a single wrong tick.
    EXPECT_EQ(shown, expected);
  }
}

struct WinnerCase {
  const FighterKind& kind;
  bool right;
  std::vector<int> shown;
};

// The winner's frame simply goes up by one until its block ends. Rak facing left climbs from 0
// through the right-facing frames 1 to 13 into its own block, 14 to 27, and then wraps to 14.
// Facing right it wraps from 13 to 1, so 0 does not come back.
TEST(FrameSelection, AComputerWinnerStepsThroughItsIdleFramesFromZero) {
  const std::vector<WinnerCase> cases{
      {Rak, true, cat({run(1, 13), {1, 2}})},      {Rak, false, cat({run(1, 27), {14, 15}})},
      {Rumble, false, cat({run(1, 27), {14}})},    {Glaid, true, cat({run(1, 10), {1, 2}})},
      {Glaid, false, cat({run(1, 21), {12, 13}})},
  };
  for (const WinnerCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + (c.right ? " right" : " left"));
    Arena arena;
    auto loser = arena.player(Rak);
    auto winner = arena.computer(c.kind, *loser, 600, c.right);
    loser->health = 0;
    winner->frame = 0;             // as the decided fight leaves it
    winner->y = winner->dno - 50;  // still in the air: the stepping all the same
    // A copy, not a reference: the checks after the loop need the values from before the updates.
    // They show that this stepping works on frame alone and leaves the selector as it was.
    const FrameSelector before = *winner->animator;
    std::vector<int> shown;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      arena.update_frame(*winner);
      shown.push_back(winner->frame);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(winner->animator->nr, before.nr);
    EXPECT_EQ(winner->animator->nl, before.nl);
    EXPECT_EQ(winner->animator->n, before.n);
  }
}

struct TurnCase {
  const FighterKind& kind;
  // The ranges include both ends. The right-facing block counts from 1 here, as the stepping does
  // not return to 0.
  int left_idle_first, left_idle_last, right_idle_last;
};

TEST(FrameSelection, AComputerWinnerTurningRightOnALeftFacingFrameComesBackToItsRightIdleBlock) {
  const std::vector<TurnCase> cases{{Rak, 14, 27, 13}, {Glaid, 11, 21, 10}, {Rumble, 14, 27, 13}};
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name));
    Arena arena;
    auto loser = arena.player(Rak);
    auto winner = arena.computer(c.kind, *loser, 600, false);
    loser->health = 0;
    // Every frame of the left-facing block is tried, so the return to 1 cannot depend on the
    // moment of the turn.
    for (int from = c.left_idle_first; from <= c.left_idle_last; ++from) {
      winner->frame = from;
      winner->right = true;
      arena.update_frame(*winner);
      EXPECT_EQ(winner->frame, 1) << "from " << from;
    }
    // Facing left it steps on into its own block; once turned right it keeps to the right idle block.
    winner->frame = 0;
    winner->right = false;
    // Enough steps to pass the end of the block once: for Rak 32 steps from 0 reach 27, wrap to 14
    // and end on 18.
    for (int i = 0; i < c.left_idle_last + 5; ++i) arena.update_frame(*winner);
    EXPECT_GE(winner->frame, c.left_idle_first);
    winner->right = true;
    // Three full rounds of the right-facing block, so its wrap is covered too; for Rak that is 39
    // steps over 13 frames.
    for (int i = 0; i < 3 * c.right_idle_last; ++i) {
      arena.update_frame(*winner);
      ASSERT_GE(winner->frame, 1);
      ASSERT_LE(winner->frame, c.right_idle_last);
    }
  }
}

// The set-up matches the computer winner's, except that a person holds the attack key. The result
// is 68, the first frame of Glaid's left-facing ground attack, where plain stepping from 0 would
// give 1.
TEST(FrameSelection, AWinnerPlayedByAPersonGoesOnChoosing) {
  Arena arena;
  auto one = arena.player(Rak);
  auto two = arena.second_player(Glaid, 800, false);
  two->notII = one.get();
  one->health = 0;
  two->frame = 0;
  arena.hold(Key::K);
  arena.update_frame(*two);
  EXPECT_EQ(two->frame, 68);
}

}  // namespace
}  // namespace brakmor
