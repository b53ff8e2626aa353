#include "camera/camera.h"

#include <gtest/gtest.h>

#include "support/arena.h"

namespace brakmor::test {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Arena arena;
};

TEST_F(CameraTest, RakAtTheLeftEdgeScrollsFortyEightTimesToTheBound) {
  auto me = arena.player(Rak, 0);
  auto him = arena.computer(Glaid, *me, 800);
  Camera camera(*me, *him, Arena::kWidth);
  arena.hold(Key::F);
  for (int tick = 1; tick <= 60; ++tick) {
    arena.apply(camera);
    EXPECT_EQ(camera.bg_x, std::min(-1200 + 25 * tick, 0)) << tick;
  }
  EXPECT_EQ(him->x, 800 + 48 * 25);
}

TEST_F(CameraTest, RumbleAtTheRightEdgePassesTheBoundByTenAndComesBackToZero) {
  auto me = arena.player(Rumble, Arena::kWidth - 400);
  auto him = arena.computer(Rak, *me, 800);
  Camera camera(*me, *him, Arena::kWidth);
  arena.hold(Key::H);
  for (int tick = 0; tick < 40; ++tick) arena.apply(camera);
  EXPECT_EQ(camera.bg_x, -2010);
  EXPECT_EQ(him->x, 800 - 810);

  arena.release_all();
  arena.hold(Key::F);
  me->x = 0;
  for (int tick = 0; tick < 100; ++tick) arena.apply(camera);
  EXPECT_EQ(camera.bg_x, 0);
}

TEST_F(CameraTest, AttackingOnTheGroundHoldsTheArenaButNotInTheAir) {
  auto me = arena.player(Rak, 0);
  auto him = arena.computer(Glaid, *me, 800);
  Camera camera(*me, *him, Arena::kWidth);
  arena.hold(Key::F);
  arena.hold(Key::X);
  arena.apply(camera);
  EXPECT_EQ(camera.bg_x, -1200);
  me->y = me->dno - 30;
  arena.apply(camera);
  EXPECT_EQ(camera.bg_x, -1175);
  EXPECT_EQ(him->x, 825);
}

TEST_F(CameraTest, OnlyAtTheEdgeWithTheKeyOfThatEdge) {
  auto me = arena.player(Rak, 1);
  auto him = arena.computer(Glaid, *me, 800);
  Camera camera(*me, *him, Arena::kWidth);
  arena.hold(Key::F);
  arena.apply(camera);  // one pixel from the edge
  me->x = Arena::kWidth - 401;
  arena.release_all();
  arena.hold(Key::H);
  arena.apply(camera);
  me->x = 0;
  arena.apply(camera);  // H at the left edge
  EXPECT_EQ(camera.bg_x, -1200);
  EXPECT_EQ(him->x, 800);
}

// Player one pushing against an edge, a second player's fighter standing where the scroll carries it.
struct EdgeWalk {
  const char* name;
  Key key;           // F at the left edge, H at the right
  int player_one_x;  // 0 or the right limit
  const FighterKind* opponent;
  int opponent_x;
  int scrolls;  // how many ticks the arena moves before the opponent's frame would leave the window
};

class SecondPlayerInView : public CameraTest, public ::testing::WithParamInterface<EdgeWalk> {};

// The arena moves until one more step would take any part of the second player's frame out of the
// window, then stands; player one stays at the edge.
TEST_P(SecondPlayerInView, TheArenaStopsBeforeTheFrameLeavesTheWindow) {
  const EdgeWalk& c = GetParam();
  auto me = arena.player(Rak, c.player_one_x);
  auto him = arena.second_player(*c.opponent, c.opponent_x, false);
  Camera camera(*me, *him, Arena::kWidth);
  arena.hold(c.key);
  const int step = c.key == Key::F ? 25 : -25;
  for (int tick = 1; tick <= 30; ++tick) {
    arena.apply(camera);
    const int moved = std::min(tick, c.scrolls);
    ASSERT_EQ(him->x, c.opponent_x + moved * step) << tick;
    ASSERT_EQ(camera.bg_x, -1200 + moved * step) << tick;
    ASSERT_GE(him->x, 0) << tick;
    ASSERT_LE(him->x + c.opponent->gallery.frame_width, Arena::kWidth) << tick;
  }
  EXPECT_EQ(me->x, c.player_one_x);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SecondPlayerInView,
    ::testing::Values(
        // Rumble's frame is 250 wide: from x 800 its right side reaches the window's at 950, six steps on.
        EdgeWalk{"RumbleCarriedRight", Key::F, 0, &Rumble, 800, 6},
        // Glaid's 400 wide frame already touches the right side at 800: the arena cannot move at all.
        EdgeWalk{"GlaidAtTheRightSide", Key::F, 0, &Glaid, 800, 0},
        // 110 px short of the side: four steps of 25 fit, a fifth would leave 15 px of frame outside.
        EdgeWalk{"RakNearTheRightSide", Key::F, 0, &Rak, 690, 4},
        // Carried left from x 130: five steps, the sixth would pass 0.
        EdgeWalk{"RakCarriedLeft", Key::H, Arena::kWidth - 400, &Rak, 130, 5},
        EdgeWalk{"RumbleAtTheLeftSide", Key::H, Arena::kWidth - 400, &Rumble, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Against the computer the arena goes on scrolling and carries its fighter out of the window.
TEST_F(CameraTest, TheComputerIsStillCarriedOutOfTheWindow) {
  auto me = arena.player(Rak, 0);
  auto him = arena.computer(Glaid, *me, 800);
  Camera camera(*me, *him, Arena::kWidth);
  arena.hold(Key::F);
  for (int tick = 0; tick < 20; ++tick) arena.apply(camera);
  EXPECT_EQ(him->x, 800 + 20 * 25);
}

}  // namespace
}  // namespace brakmor::test
