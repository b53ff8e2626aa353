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

}  // namespace
}  // namespace brakmor::test
