/*
 * Checks when an attack strikes, where the strike point lies and which picture marks it. Each test
 * places a fighter in an Arena, holds the attack key or sets the computer's action code, runs one
 * tick, and then reads the fighter's fields and the draws the canvas recorded. Height decides the
 * rules: a fighter at dno attacks from the ground, one above it from the air, and the two keep
 * separate counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/arena.h"

namespace brakmor {
namespace {

using test::Arena;
using Draw = test::RecordingCanvas::Draw;

struct RhythmCase {
  std::string name;
  const FighterKind& kind;
  std::string ticks;    // G attack on the ground, A attack in the air, . no attack
  std::string strikes;  // * where the tick strikes
};

// The two strings of a case line up tick by tick. In "GG.GGG" Rak's third attack in a row is the
// last character, because the pause at index 2 threw away the first two. Air attacks are counted
// differently: in "AAGGGGGA.AAAAAAAAA" the third air tick is at index 7, and it strikes although
// five ground ticks lie between.
TEST(Attacks, StrikeTicksFollowEachKindsRhythm) {
  const std::vector<RhythmCase> cases{
      {"Rak: 3rd, 13th, 23rd", Rak, std::string(25, 'G'), "..*.........*.........*.."},
      {"Rumble: at once, then every 4", Rumble, std::string(9, 'G'), "*...*...*"},
      {"Glaid: 6th, then every 11", Glaid, std::string(28, 'G'), ".....*..........*..........*"},
      {"a pause starts the ground count again", Rak, "GG.GGG", ".....*"},
      {"a pause starts Rumble again", Rumble, "GG.G", "*..*"},
      {"air strikes count across jumps", Rak, "AAGGGGGA.AAAAAAAAA", "....*..*.........*"},
      {"Rumble in the air: 1st, 11th", Rumble, "AAAA.AAAAAAA", "*..........*"},
      {"Glaid strikes on every air tick", Glaid, "AAAA.AA", "****.**"},
  };
  for (const RhythmCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Strings of different length would mean a mistyped case, not a wrong rhythm.
    ASSERT_EQ(c.ticks.size(), c.strikes.size());
    Arena arena;
    auto f = arena.player(c.kind, 300);
    std::string strikes;
    for (char tick : c.ticks) {
      // Emptied on each tick, so that the count below sees only this tick's draws.
      arena.canvas.draws.clear();
      arena.hold(Key::X, tick != '.');
      // In the air and sinking slowly enough to stay there through this tick.
      f->y = tick == 'A' ? f->dno - 100 : f->dno;
      f->speedD = 0;
      arena.moving(*f);
      arena.draw_shown();
      strikes += f->hit ? '*' : '.';
      // The strike picture marks the strike point on strike ticks only.
      ASSERT_EQ(arena.canvas.draws.size(), f->hit ? 1u : 0u);
      if (f->hit) {
        EXPECT_EQ(arena.canvas.draws[0].x, f->xp);
        EXPECT_EQ(arena.canvas.draws[0].y, int(std::floor(f->yp)));
      }
    }
    // Compared as a whole string, so a failure shows the entire rhythm rather than one wrong tick.
    EXPECT_EQ(strikes, c.strikes);
  }
}

// dx and dy are measured from the fighter's own x and y, not from the window.
struct PointCase {
  const FighterKind& kind;
  bool right;
  bool in_air;
  int dx;
  int dy;
  const Picture Gallery::*marker;  // drawn on the first tick, or nothing when that tick does not strike
};

// The point is set on each attack tick, strike or not. Rak on the ground does not strike before
// its third tick, yet after the first one xp is already 500 + 350 = 850 when it faces right.
TEST(Attacks, TheStrikePointLiesInFrontOfTheFighterByKindFacingAndHeight) {
  const std::vector<PointCase> cases{
      {Rak, true, false, 350, 200, nullptr},
      {Rak, false, false, 50, 200, nullptr},
      {Rak, true, true, 350, 250, nullptr},
      {Rak, false, true, 50, 250, nullptr},
      {Glaid, true, false, 450, 300, nullptr},
      {Glaid, false, false, -50, 300, nullptr},
      {Glaid, true, true, 350, 290, &Gallery::bullet_image},
      {Glaid, false, true, 20, 290, &Gallery::bullet_image_mirror},
      {Rumble, true, false, 220, 130, &Gallery::punch_image},
      {Rumble, false, false, -20, 130, &Gallery::punch_image},
      {Rumble, true, true, 220, 200, &Gallery::punch_image},
      {Rumble, false, true, -20, 200, &Gallery::punch_image},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + (c.right ? " right" : " left") + (c.in_air ? " air" : " ground"));
    Arena arena;
    auto f = arena.player(c.kind, 500, c.right);
    // The half pixel shows that the marker's y is rounded down: Rumble in the air has y = 350 -
    // 100.5 = 249.5 and yp = 449.5, and its marker is drawn at 449.
    f->y = c.in_air ? f->dno - 100.5 : f->dno;
    arena.hold(Key::X);
    arena.punching(*f);
    arena.draw_shown();
    EXPECT_EQ(f->xp, 500 + c.dx);
    EXPECT_EQ(f->yp, f->y + c.dy);
    EXPECT_EQ(f->hit, c.marker != nullptr);
    if (c.marker == nullptr) {
      EXPECT_TRUE(arena.canvas.draws.empty());
      continue;
    }
    ASSERT_EQ(arena.canvas.draws.size(), 1u);
    const Draw marker = arena.canvas.draws[0];
    EXPECT_EQ(marker.picture, &(arena.galleries.of(c.kind).*c.marker));
    EXPECT_EQ(marker.x, f->xp);
    EXPECT_EQ(marker.y, int(std::floor(f->yp)));
  }
}

// Each step moves the shot 100 outwards and 50 down. At tick 3, facing right, x is 603 and xp is
// 603 + 350 + 300 = 1253. Eleven ticks are run so that the last one shows the return to step 0.
TEST(Attacks, GlaidsShotTravelsTenStepsThenStartsOverAndMovesWithItsFighter) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "left");
    Arena arena;
    auto f = arena.player(Glaid, 600, right);
    arena.hold(Key::X);
    for (int tick = 0; tick < 11; ++tick) {
      const int step = tick % 10;
      f->x = 600 + tick;  // the fighter drifts; the shot goes with it
      f->y = f->dno - 100.5;
      arena.canvas.draws.clear();
      arena.punching(*f);
      arena.draw_shown();
      EXPECT_EQ(f->xp, f->x + (right ? 350 + 100 * step : 20 - 100 * step)) << "tick " << tick;
      EXPECT_EQ(f->yp, f->y + 290 + 50 * step);
      EXPECT_TRUE(f->hit);
      // After a tick, shot already holds the step of the next one, so step 9 leaves 0.
      EXPECT_EQ(f->shot, (step + 1) % 10);
      ASSERT_EQ(arena.canvas.draws.size(), 1u);
      EXPECT_EQ(arena.canvas.draws[0].picture,
                right ? &arena.galleries.glaid.bullet_image : &arena.galleries.glaid.bullet_image_mirror);
    }
  }
}

// Four air ticks use steps 0 to 3 and leave shot at 4. The next air attack therefore lands at 350
// + 4 * 100 = 750 across and 290 + 4 * 50 = 490 down, even after ground attacks in between.
TEST(Attacks, GlaidsNextAirAttackResumesTheShotWhereTheLastStopped) {
  Arena arena;
  auto f = arena.player(Glaid, 100, true);
  arena.hold(Key::X);
  f->y = f->dno - 100;
  for (int tick = 0; tick < 4; ++tick) arena.punching(*f);
  f->y = f->dno;
  for (int tick = 0; tick < 3; ++tick) arena.punching(*f);
  EXPECT_EQ(f->shot, 4) << "ground attacks leave the shot alone";
  f->y = f->dno - 100;
  arena.punching(*f);
  EXPECT_EQ(f->xp, 100 + 750);
  EXPECT_EQ(f->yp, f->y + 490);
  EXPECT_TRUE(f->hit);
}

TEST(Attacks, AComputerAttacksByItsActionCodeAndByTheSameRules) {
  Arena arena;
  auto one = arena.player(Rak);
  auto computer = arena.computer(Rumble, *one, 600, false);
  arena.hold(Key::X);  // no key of the computer's
  arena.punching(*computer);
  arena.draw_shown();
  EXPECT_EQ(computer->cadr, 0);
  EXPECT_TRUE(arena.canvas.draws.empty());
  // 14 is a code that only attacks. Rumble strikes on its first ground tick, so a single call is
  // enough to see the hit.
  computer->a = 14;
  arena.punching(*computer);
  arena.draw_shown();
  EXPECT_EQ(computer->cadr, 1);
  EXPECT_TRUE(computer->hit);
  EXPECT_EQ(computer->xp, 600 - 20);
  EXPECT_EQ(arena.canvas.draws.size(), 1u);
}

}  // namespace
}  // namespace brakmor
