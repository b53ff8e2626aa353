/*
 * Checks what one draw of a fighter puts on the canvas and in which order: the sprite first, then
 * the health bar if any health is left, then Glaid's rifle on certain frames. The tests rely on
 * that order, reading the bar at index 1 and the rifle at index 2. Fields such as frame, y and
 * health are set by hand, so no ticks have to be played to reach a state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/arena.h"

namespace brakmor {
namespace {

using test::Arena;
using Draw = test::RecordingCanvas::Draw;

TEST(Drawing, TheSpriteAtFrameGoesAtXAndTheWholePixelsOfY) {
  Arena arena;
  auto f = arena.player(Rumble, 123, false);
  arena.draw(*f);
  ASSERT_FALSE(arena.canvas.draws.empty());
  const Draw first = arena.canvas.draws.front();
  EXPECT_EQ(first.picture, &arena.galleries.rumble.frames[15]);  // the frame chosen at construction
  EXPECT_EQ(first.x, 123);
  EXPECT_EQ(first.y, 350);

  arena.canvas.draws.clear();
  f->frame = 44;
  f->y = 193.5;
  arena.draw(*f);
  EXPECT_EQ(arena.canvas.draws.front().picture, &arena.galleries.rumble.frames[44]);
  // The fraction is dropped: 193.5 is drawn at 193.
  EXPECT_EQ(arena.canvas.draws.front().y, 193);
}

enum class Mode { PlayerOne, SecondPlayer, Computer };

struct BarCase {
  Mode mode;
  int health;
  int left;  // where the bar starts; no bar at all when health is 0
};

// Player one's bar starts at 100, the bar of either opponent at 1200 - 300 = 900. The left edge
// stays put as health falls, so a computer with health 1 has a bar 2 wide that still starts at
// 900.
TEST(Drawing, TheHealthBarIsTwiceTheHealthWideAndPlacedByControlMode) {
  const std::vector<BarCase> cases{
      {Mode::PlayerOne, 100, 100},          {Mode::PlayerOne, 37, 100},      {Mode::PlayerOne, 0, 0},
      {Mode::Computer, 100, 1200 - 300},    {Mode::Computer, 1, 1200 - 300}, {Mode::Computer, 0, 0},
      {Mode::SecondPlayer, 55, 1200 - 300},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(int(c.mode)) + " health " + std::to_string(c.health));
    Arena arena;
    auto one = arena.player(Glaid, 0, true);
    auto f = c.mode == Mode::PlayerOne  ? arena.player(Rak, 10, true)
             : c.mode == Mode::Computer ? arena.computer(Rak, *one, 10, true)
                                        : arena.second_player(Rak, 10, true);
    f->health = c.health;
    arena.draw(*f);
    if (c.health == 0) {
      EXPECT_EQ(arena.canvas.draws.size(), 1u) << "only the sprite";
      // A bar of width 0 has no picture to draw, so it must be empty and be left out.
      EXPECT_TRUE(arena.health_bars.at(f.get())->empty());
      continue;
    }
    ASSERT_EQ(arena.canvas.draws.size(), 2u);
    const Draw bar = arena.canvas.draws[1];
    EXPECT_EQ(bar.picture, arena.health_bars.at(f.get()).get());
    EXPECT_EQ(bar.w, 2 * c.health);
    EXPECT_EQ(bar.h, 50);
    EXPECT_EQ(bar.x, c.left);
    EXPECT_EQ(bar.y, 50);
    EXPECT_EQ(arena.galleries.rak.health_image.width(), 100) << "the gallery's bar is never changed";
  }
}

// Health 0 comes twice because the second draw starts with a bar that is already empty.
TEST(Drawing, EachTickRestretchesTheBarDownToNothingWithoutError) {
  Arena arena;
  auto f = arena.player(Rumble);
  std::vector<int> bar_widths;
  for (int health : {100, 60, 0, 0}) {
    arena.canvas.draws.clear();
    f->health = health;
    EXPECT_NO_THROW(arena.draw(*f));
    // -1 records that no bar was drawn, which a width of 0 could not tell apart from an empty one.
    bar_widths.push_back(arena.canvas.draws.size() == 2 ? arena.canvas.draws[1].w : -1);
  }
  EXPECT_EQ(bar_widths, (std::vector<int>{200, 120, -1, -1}));
}

// When dx is 0 the value of mirrored is not looked at.
struct RifleCase {
  const FighterKind& kind;
  int frame;
  bool mirrored;
  int dx;  // from x; no rifle when 0
};

// Frames 61, 64, 71 and 74 are the neighbours just outside the two pairs. The fighter faces right
// in each case, yet frames 72 and 73 show the mirrored rifle: the frame decides, not the facing.
TEST(Drawing, GlaidShowsItsRifleOverFourGroundAttackFrames) {
  const std::vector<RifleCase> cases{
      {Glaid, 62, false, 180}, {Glaid, 63, false, 180}, {Glaid, 72, true, -80}, {Glaid, 73, true, -80},
      {Glaid, 61, false, 0},   {Glaid, 64, false, 0},   {Glaid, 71, false, 0},  {Glaid, 74, false, 0},
      {Rak, 62, false, 0},     {Rak, 72, false, 0},     {Rumble, 62, false, 0}, {Rumble, 72, false, 0},
  };
  for (const RifleCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + " frame " + std::to_string(c.frame));
    Arena arena;
    auto f = arena.player(c.kind, 40, true);
    f->frame = c.frame;
    // The sum 106.5 + 285 = 391.5 must be drawn at 391, rounded down like the sprite.
    f->y = 106.5;
    arena.draw(*f);
    if (c.dx == 0) {
      EXPECT_EQ(arena.canvas.draws.size(), 2u) << "sprite and bar only";
      continue;
    }
    ASSERT_EQ(arena.canvas.draws.size(), 3u);
    const Draw rifle = arena.canvas.draws[2];
    const Gallery& g = arena.galleries.glaid;
    EXPECT_EQ(rifle.picture, c.mirrored ? &g.rifle_image_mirror : &g.rifle_image);
    EXPECT_EQ(rifle.x, 40 + c.dx);
    EXPECT_EQ(rifle.y, 106 + 285);
  }
}

}  // namespace
}  // namespace brakmor
