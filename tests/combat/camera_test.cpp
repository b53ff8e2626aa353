#include "camera/camera.h"

#include <gtest/gtest.h>

#include "support/arena.h"

namespace brakmor::test {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Arena arena;
  Picture arena_background = blank_picture(1, 1);
};

TEST_F(CameraTest, RakAtTheLeftEdgeScrollsFortyEightTimesToTheBound) {
  auto me = arena.player(Rak, 0);
  auto him = arena.computer(Glaid, *me, 800);
  Camera camera(*me, *him, arena_background, Arena::kWidth, arena.input);
  arena.hold(Key::F);
  for (int tick = 1; tick <= 60; ++tick) {
    camera.apply();
    EXPECT_EQ(camera.bg_x, std::min(-1200 + 25 * tick, 0)) << tick;
  }
  EXPECT_EQ(him->x, 800 + 48 * 25);
}

TEST_F(CameraTest, RumbleAtTheRightEdgePassesTheBoundByTenAndComesBackToZero) {
  auto me = arena.player(Rumble, Arena::kWidth - 400);
  auto him = arena.computer(Rak, *me, 800);
  Camera camera(*me, *him, arena_background, Arena::kWidth, arena.input);
  arena.hold(Key::H);
  for (int tick = 0; tick < 40; ++tick) camera.apply();
  EXPECT_EQ(camera.bg_x, -2010);
  EXPECT_EQ(him->x, 800 - 810);

  arena.release_all();
  arena.hold(Key::F);
  me->x = 0;
  for (int tick = 0; tick < 100; ++tick) camera.apply();
  EXPECT_EQ(camera.bg_x, 0);
}

TEST_F(CameraTest, AttackingOnTheGroundHoldsTheArenaButNotInTheAir) {
  auto me = arena.player(Rak, 0);
  auto him = arena.computer(Glaid, *me, 800);
  Camera camera(*me, *him, arena_background, Arena::kWidth, arena.input);
  arena.hold(Key::F);
  arena.hold(Key::X);
  camera.apply();
  EXPECT_EQ(camera.bg_x, -1200);
  me->y = me->dno - 30;
  camera.apply();
  EXPECT_EQ(camera.bg_x, -1175);
  EXPECT_EQ(him->x, 825);
}

TEST_F(CameraTest, OnlyAtTheEdgeWithTheKeyOfThatEdge) {
  auto me = arena.player(Rak, 1);
  auto him = arena.computer(Glaid, *me, 800);
  Camera camera(*me, *him, arena_background, Arena::kWidth, arena.input);
  arena.hold(Key::F);
  camera.apply();  // one pixel from the edge
  me->x = Arena::kWidth - 401;
  arena.release_all();
  arena.hold(Key::H);
  camera.apply();
  me->x = 0;
  camera.apply();  // H at the left edge
  EXPECT_EQ(camera.bg_x, -1200);
  EXPECT_EQ(him->x, 800);
}

}  // namespace
}  // namespace brakmor::test
