/*
 * Drives the main menu one tick at a time with a chosen pointer position and button, then checks
 * the game state and what the canvas recorded. Drawn text is found by rendering the same words in
 * the same style and asking where that picture was placed, so positions are compared exactly.
 */
#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

using MainMenuTest = GameTest;

TEST_F(MainMenuTest, StartsOnTheMenuInA1200By800WindowWithNoFight) {
  EXPECT_TRUE(frontend.opened);
  EXPECT_EQ(game->state().current, kMainMenu);
  EXPECT_EQ(frontend.canvas.width(), 1200);
  EXPECT_EQ(frontend.canvas.height(), 800);
  EXPECT_FALSE(game->mycharacter() || game->hischaracter() || game->fighting() || game->camera());
  EXPECT_EQ(game->pictures().icon.width(), 32);
  EXPECT_EQ(game->pictures().icon.height(), 32);
}

// Each entry is drawn twice, the black copy 2 pixels right and down: "Exit" at 100,550 has its
// shadow at 102,552.
TEST_F(MainMenuTest, DrawsTitleAndItemsWithBlackCopies) {
  tick_at(0, 0);
  EXPECT_EQ(places_of(game->text().render("BRAKMOR", kWhite100)), (std::vector<std::pair<int, int>>{{425, 50}}));
  for (auto [words, y] : {std::pair{"Begin the fight", 250}, {"Exit", 550}, {"Settings", 400}}) {
    EXPECT_TRUE(drew_text(words, 100, y)) << words;
    EXPECT_EQ(places_of(game->text().render(words, kBlack50)), (std::vector<std::pair<int, int>>{{102, y + 2}}));
  }
}

struct Hover {
  int x, y;
  int arrow_y;  // -1: no arrow
};

// Edges are exclusive: on the first entry x 499 shows the arrow and 500 does not, y 251 does and
// 350 does not. The arrow sits 10 below its entry's text, so 250 gives 260.
TEST_F(MainMenuTest, ArrowFollowsThePointerWithinStrictBounds) {
  const Hover cases[] = {
      {300, 300, 260}, {499, 251, 260}, {500, 300, -1},  {100, 300, -1}, {450, 420, -1}, {399, 450, 410},
      {340, 600, 560}, {360, 600, -1},  {200, 350, -1},  {200, 400, -1}, {200, 375, -1}, {200, 500, -1},
      {200, 550, -1},  {200, 525, -1},  {200, 649, 560}, {200, 650, -1},
  };
  for (const Hover& h : cases) {
    tick_at(h.x, h.y);
    const auto arrows = places_of(game->pictures().choise_arrow);
    if (h.arrow_y < 0) {
      EXPECT_TRUE(arrows.empty()) << h.x << "," << h.y;
    } else {
      EXPECT_EQ(arrows, (std::vector<std::pair<int, int>>{{50, h.arrow_y}})) << h.x << "," << h.y;
    }
    EXPECT_EQ(game->state().current, kMainMenu);
    EXPECT_TRUE(game->state().running);
  }
}

TEST_F(MainMenuTest, ItemsActOnAClickAndTheFrameIsStillPresented) {
  tick_at(200, 300, true);
  EXPECT_EQ(game->state().current, kCharacterSelection);
  EXPECT_EQ(frontend.presented, 1);

  // The click before left the menu, so the next one needs a fresh start.
  SetUp();
  tick_at(200, 450, true);
  EXPECT_EQ(game->state().current, kSettings);

  SetUp();
  tick_at(200, 600, true);
  EXPECT_FALSE(game->state().running);
  EXPECT_EQ(game->state().current, kMainMenu);
  EXPECT_FALSE(places_of(game->pictures().choise_arrow).empty());
}

// The title starts 175 left of the window's middle: 800 / 2 - 175 = 225.
TEST_F(MainMenuTest, TitleFollowsTheWindowWidth) {
  for (auto [w, h, x] : {std::tuple{800, 700, 225}, {1600, 900, 625}}) {
    game->set_window_size(w, h);
    tick_at(0, 0);
    EXPECT_EQ(places_of(game->text().render("BRAKMOR", kWhite100)), (std::vector<std::pair<int, int>>{{x, 50}}));
  }
}

// The request is pending before the first tick, so run() must return after exactly one presented
// frame.
TEST_F(MainMenuTest, CloseRequestEndsTheGameAfterFinishingItsFrame) {
  frontend.next.close_requested = true;
  game->run();
  EXPECT_FALSE(game->state().running);
  EXPECT_EQ(frontend.presented, 1);
  EXPECT_EQ(frontend.caption, "Brakmor");
}

}  // namespace
}  // namespace brakmor::test
