#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace brakmor {
namespace {

struct Case {
  int game_w, game_h, out_w, out_h;
  Area shown;
};

TEST(Letterbox, FillsTheOutputWithTheAspectKeptAndCentred) {
  const Case cases[] = {
      {1200, 800, 1200, 800, {0, 0, 1200, 800}},      // the game's own size: nothing moves
      {1200, 800, 1920, 1080, {150, 0, 1620, 1080}},  // bars left and right
      {1200, 800, 3840, 2160, {300, 0, 3240, 2160}},
      {800, 700, 1920, 1080, {343, 0, 1234, 1080}},
      {1600, 900, 1920, 1080, {0, 0, 1920, 1080}},   // the same aspect: no bars
      {1200, 800, 1024, 1000, {0, 158, 1024, 683}},  // bars above and below
      {1200, 800, 1, 1, {0, 0, 1, 1}},
      {1200, 800, 0, 600, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Area a = letterbox(c.game_w, c.game_h, c.out_w, c.out_h);
    EXPECT_EQ((std::array{a.x, a.y, a.w, a.h}), (std::array{c.shown.x, c.shown.y, c.shown.w, c.shown.h}))
        << c.game_w << "x" << c.game_h << " in " << c.out_w << "x" << c.out_h;
  }
}

TEST(Letterbox, APointIsTakenBackToTheGamePixelItShows) {
  const Area full = letterbox(1200, 800, 1920, 1080);  // 1.35 times, 150 px bars
  struct Point {
    int x, y, game_x, game_y;
  };
  const Point points[] = {
      {150, 0, 0, 0},         {1769, 1079, 1199, 799},  // the picture's corners
      {487, 607, 250, 450},                             // the middle of "Settings" on the main menu
      {10, 500, -104, 370},                             // on the left bar: outside the game's picture, over no control
      {1900, 500, 1296, 370},
  };
  for (const Point& p : points) {
    int x = p.x, y = p.y;
    to_game(full, 1200, 800, x, y);
    EXPECT_EQ((std::array{x, y}), (std::array{p.game_x, p.game_y})) << p.x << "," << p.y;
  }
  // At the game's own size every point stays where it is.
  const Area own = letterbox(1200, 800, 1200, 800);
  for (int x : {0, 1, 599, 1199}) {
    int px = x, py = x % 800;
    to_game(own, 1200, 800, px, py);
    EXPECT_EQ((std::array{px, py}), (std::array{x, x % 800}));
  }
}

TEST(Letterbox, AWindowLargerThanTheDisplayIsScaledDownToFit) {
  const Case cases[] = {
      {1200, 800, 1366, 736, {0, 0, 1104, 736}},  // a laptop with a panel: about 1100 x 733
      {1200, 800, 1024, 600, {0, 0, 900, 600}},
      {1200, 800, 1920, 1080, {0, 0, 1200, 800}},  // fits: the game's own size
      {1600, 900, 1366, 768, {0, 0, 1365, 768}},
      {800, 700, 800, 700, {0, 0, 800, 700}},
  };
  for (const Case& c : cases) {
    const Area a = fit_within(c.game_w, c.game_h, c.out_w, c.out_h);
    EXPECT_EQ((std::array{a.w, a.h}), (std::array{c.shown.w, c.shown.h}))
        << c.game_w << "x" << c.game_h << " in " << c.out_w << "x" << c.out_h;
  }
}

}  // namespace
}  // namespace brakmor
