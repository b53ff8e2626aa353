/*
 * Calls arena.moving once per tick and checks what it leaves behind: height, sideways position,
 * facing, attack counts, frame and heart. Heights are read as dno - y, which is 0 on the ground. A
 * key stays held until it is released, so a test holds it once and then runs as many ticks as it
 * needs. The two tables use a fresh arena for each row, and the other tests follow one fighter
 * through a single situation, ending with a computer fighter and a second player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/arena.h"

namespace brakmor {
namespace {

using test::Arena;

struct ArcCase {
  std::string name;
  const FighterKind& kind;
  // This matters for Rumble: held from its very first tick it rises 25 at take-off, after one
  // standing tick 30.
  int ticks_before;  // standing, before the jump input is first held
  int held_ticks;
  std::vector<double> heights;  // above dno, after each tick from the first one held
};

// While the input is held, each rise is 3.5 less than the one before: 30, 26.5, 23. Once it is
// released the rise shrinks by 6 a tick, as 20.5, 14.5, 8.5 in the row held for 1 tick. That row's
// last fall would be 27.5 from a height of 26, so it is cut to end at 0.
TEST(Movement, JumpArcsFollowHowLongTheJumpInputIsHeld) {
  const std::vector<ArcCase> cases{
      {"held throughout: lands on tick 19, off again on 20", Rak, 0, 20, {30,   56.5, 79.5,  99,    115, 127.5, 136.5,
                                                                          142,  144,  142.5, 137.5, 129, 117,   101.5,
                                                                          82.5, 60,   34,    4.5,   0,   30}},
      {"held 1 tick", Glaid, 0, 1, {30, 50.5, 65, 73.5, 76, 72.5, 63, 47.5, 26, 0}},
      {"held 7 ticks, by a Rumble past its first tick",
       Rumble,
       1,
       7,
       {30, 56.5, 79.5, 99, 115, 127.5, 136.5, 136, 129.5, 117, 98.5, 74, 43.5, 7, 0}},
      {"held 14 ticks",
       Rak,
       0,
       14,
       {30, 56.5, 79.5, 99, 115, 127.5, 136.5, 142, 144, 142.5, 137.5, 129, 117, 101.5, 76.5, 45.5, 8.5, 0}},
      {"Rumble held from its very first tick",
       Rumble,
       0,
       16,
       {25, 46.5, 64.5, 79, 90, 97.5, 101.5, 102, 99, 92.5, 82.5, 69, 52, 31.5, 7.5, 0}},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena;
    auto f = arena.player(c.kind, 300);
    for (int tick = 0; tick < c.ticks_before; ++tick) arena.moving(*f);
    std::vector<double> heights;
    for (std::size_t tick = 0; tick < c.heights.size(); ++tick) {
      arena.hold(Key::T, int(tick) < c.held_ticks);
      arena.moving(*f);
      heights.push_back(f->dno - f->y);
      EXPECT_EQ(f->heart_position.y, f->y + c.kind.heart_dy);
      // Landing sets y to exactly dno, so plain equality is enough to tell a fighter on the
      // ground.
      if (f->y == f->dno) {
        EXPECT_EQ(f->speedD, 30) << "every landing";
      }
    }
    // Exact comparison works because all heights are multiples of a half, which a double holds
    // without rounding.
    EXPECT_EQ(heights, c.heights);
  }
}

struct StepCase {
  std::string name;
  const FighterKind& kind;
  int x;
  bool right;
  bool in_air;
  std::vector<Key> held;
  int x_after;
  bool right_after;
  // True whenever a direction key is held on the ground, even if x does not change, as at a limit
  // or during a ground attack.
  bool move_after;
};

TEST(Movement, SidewaysStepsTurnWalkAndStopAtTheLimitsInTheirOwnDirection) {
  // Window 1200 wide: x runs from 0 to 800.
  const std::vector<StepCase> cases{
      {"both directions: left wins", Rak, 500, true, false, {Key::F, Key::H}, 475, false, true},
      {"pushing left at 0 turns", Rak, 0, true, false, {Key::F}, 0, false, true},
      {"pushing right at the limit turns", Glaid, 800, false, false, {Key::H}, 800, true, true},
      {"Rak 10 short of the limit", Rak, 790, false, false, {Key::H}, 800, true, true},
      {"Rumble has the same limit", Rumble, 790, true, false, {Key::H}, 800, true, true},
      {"attack on the ground: no step, no turn", Rak, 500, false, false, {Key::X, Key::H}, 500, false, true},
      {"attack in the air: steps", Rak, 500, true, true, {Key::X, Key::F}, 475, false, false},
      {"in the air without attack", Glaid, 500, true, true, {Key::F}, 480, false, false},
      {"jump and attack on take-off: no step", Rak, 500, false, false, {Key::T, Key::X, Key::H}, 500, false, false},
      {"jump takes off with its step", Rak, 500, false, false, {Key::T, Key::H}, 525, true, false},
      {"pushed beyond the right limit stays", Rak, 900, true, false, {}, 900, true, false},
      {"beyond the right limit stepping away", Rumble, 900, true, false, {Key::F}, 870, false, true},
      {"beyond the right limit stepping towards it", Rak, 900, false, false, {Key::H}, 800, true, true},
      {"beyond the left limit stepping away", Rak, -50, false, false, {Key::H}, -25, true, true},
      {"beyond the left limit stepping towards it", Rak, -50, true, false, {Key::F}, 0, false, true},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena;
    auto f = arena.player(c.kind, c.x, c.right);
    if (c.in_air) f->y = f->dno - 100;
    for (Key key : c.held) arena.hold(key);
    arena.moving(*f);
    EXPECT_EQ(f->x, c.x_after);
    EXPECT_EQ(f->right, c.right_after);
    EXPECT_EQ(f->move, c.move_after);
    EXPECT_EQ(f->heart_position.x, c.x_after + c.kind.heart_dx);
  }
}

TEST(Movement, TheLandingTickDoesNotWalkTheNextOneDoes) {
  Arena arena;
  auto f = arena.player(Rak, 300);
  // A fall from rest covers 6 in its first tick, so the 5 left here are enough to land at once.
  // The sideways step is still taken, because the fighter was in the air when the tick began.
  f->y = f->dno - 5;
  f->speedD = 0;
  arena.hold(Key::H);
  arena.moving(*f);
  EXPECT_EQ(f->y, f->dno);
  EXPECT_EQ(f->speedD, 30);
  EXPECT_EQ(f->x, 325);
  EXPECT_FALSE(f->move);
  EXPECT_EQ(f->frame, 2) << "standing idle, not walking";
  arena.moving(*f);
  EXPECT_TRUE(f->move);
  EXPECT_EQ(f->frame, 29);

  // Coming down with the jump input held: landing, and not walking either.
  f->y = f->dno - 5;
  f->speedD = -10;
  // The held input must not start a new jump within the landing tick; take-off waits for the next
  // one.
  arena.hold(Key::T);
  arena.moving(*f);
  EXPECT_EQ(f->y, f->dno);
  EXPECT_EQ(f->speedD, 30);
  EXPECT_FALSE(f->move);
}

TEST(Movement, AnAttackHeldThroughAJumpIsAnAirAttackFromTakeOffAndAGroundAttackOnLanding) {
  Arena arena;
  auto f = arena.player(Rak, 500);
  arena.hold(Key::X);
  arena.moving(*f);
  arena.moving(*f);
  EXPECT_EQ(f->cadr, 2);
  EXPECT_EQ(f->frame, 45);

  arena.hold(Key::T);
  arena.hold(Key::H);
  arena.moving(*f);
  EXPECT_LT(f->y, f->dno);
  EXPECT_EQ(f->x, 500) << "still on the ground when the step is judged";
  EXPECT_EQ(f->cadr_jump, 1);
  // The ground count rests at 2 while the air count runs, so the landing tick carries it on to 3
  // and shows frame 46 after 45.
  EXPECT_EQ(f->cadr, 2);
  EXPECT_EQ(f->frame, 65);
  arena.moving(*f);
  EXPECT_EQ(f->x, 525);
  EXPECT_EQ(f->cadr_jump, 2);

  // Released so that the fighter comes down and stays down; the loop stops on the very tick that
  // lands.
  arena.hold(Key::T, false);
  while (f->y < f->dno) arena.moving(*f);
  EXPECT_EQ(f->cadr, 3) << "the landing tick is a ground attack";
  EXPECT_EQ(f->frame, 46);
  EXPECT_FALSE(f->move);
}

TEST(Movement, WithoutAttackTheGroundCountAndStrikeAreClearedButNotTheAirCount) {
  Arena arena;
  auto f = arena.player(Glaid);
  // Values an attack could have left behind. One tick without the attack key has to clear the
  // first two and keep the air count.
  f->cadr = 5;
  f->hit = true;
  f->cadr_jump = 3;
  arena.moving(*f);
  EXPECT_EQ(f->cadr, 0);
  EXPECT_FALSE(f->hit);
  EXPECT_EQ(f->cadr_jump, 3);
}

TEST(Movement, ABeatenFighterMovesOnlyUntilItLandsButKeepsItsFrameAndHeartUpToDate) {
  Arena arena;
  auto f = arena.player(Rumble, 300, true);
  f->health = 0;
  f->y = f->dno - 40;
  f->speedD = 0;
  arena.hold(Key::F);
  arena.moving(*f);
  EXPECT_EQ(f->x, 270) << "still steering in the air";
  // One tick of falling from rest takes 6 off the height of 40.
  EXPECT_EQ(f->y, f->dno - 34);
  while (f->y < f->dno) arena.moving(*f);

  f->hit = true;
  // The left key is still held from above, so x staying at 100 shows that steering has ended along
  // with jumping and attacking.
  arena.hold(Key::T);
  arena.hold(Key::X);
  const int frame_before = f->frame;
  f->x = 100;  // the camera may still shift it
  arena.moving(*f);
  EXPECT_EQ(f->y, f->dno) << "no take-off";
  EXPECT_EQ(f->x, 100);
  EXPECT_TRUE(f->hit) << "untouched";
  EXPECT_EQ(f->frame, frame_before + 1) << "the right-facing idle cycle runs on";
  // The heart follows the shifted x, 150 to the right of it, although the fighter itself no longer
  // moves.
  EXPECT_EQ(f->heart_position.x, 250);
  EXPECT_EQ(f->heart_position.y, f->dno + 100);
}

TEST(Movement, AComputerFighterStandsForSevenTicksThenFollowsItsFirstDecision) {
  Arena arena;
  auto one = arena.player(Rak, 0);
  auto computer = arena.computer(Glaid, *one, 800, false);
  // Queued before the first tick, but not asked for until the eighth: the list of requests is
  // still empty after seven. The fighter then takes one Glaid step of 20 to the left, from 800 to
  // 780.
  arena.random.push(3);
  arena.hold(Key::F);  // keys mean nothing to the computer
  for (int tick = 0; tick < 7; ++tick) arena.moving(*computer);
  EXPECT_EQ(computer->x, 800);
  EXPECT_EQ(computer->a, 6);
  EXPECT_TRUE(arena.random.asked.empty());
  arena.moving(*computer);
  EXPECT_EQ(computer->a, 3);
  EXPECT_EQ(computer->x, 780);
  EXPECT_TRUE(computer->move);
  EXPECT_EQ(arena.random.asked.size(), 1u);
}

// One control value per fighter: a second player is never also the computer, so its chooser never counts.
TEST(Movement, TheSecondPlayersKeysDriveAndTheChooserIsNeverAsked) {
  Arena arena;
  auto one = arena.player(Rak, 0);
  auto f = arena.build(Rak, 600, false, Control::SecondPlayer, one.get());
  arena.hold(Key::Right);
  for (int i = 0; i < 4; ++i) arena.moving(*f);
  EXPECT_EQ(f->press, 0);
  EXPECT_TRUE(arena.random.asked.empty());
  // Four Rak steps of 25 from 600, so the key acts from the first tick without the wait a computer
  // fighter has.
  EXPECT_EQ(f->x, 700);
  EXPECT_TRUE(f->right);
}

}  // namespace
}  // namespace brakmor
