/*
 * Drives the settings screen with simulated mouse ticks and checks the texts drawn, the game state
 * and the window sizes passed to the frontend. Pressing the resolution entry only moves an index
 * through three sizes; Apply then puts the size shown into both the state and the window, and Back
 * leaves for the main menu.
 */
#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

class SettingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game->go_to(kSettings);
  }
  // Press and release take a tick each: the screen acts on a new press, so without the release a
  // second click would count as the first one still held.
  void click(int x, int y) {
    tick_at(x, y, true);
    tick_at(x, y, false);
  }
};

TEST_F(SettingsTest, DrawsItsTextsWithTheEntryShown) {
  tick_at(0, 0);
  EXPECT_TRUE(drew_text("Settings", 500, 50));
  EXPECT_TRUE(drew_text("Resolution", 100, 300));
  EXPECT_TRUE(drew_text("[800, 700]", 500, 300));
  EXPECT_TRUE(drew_text("Apply", 500, 400));
  EXPECT_TRUE(drew_text("Back", 100, 500));
}

TEST_F(SettingsTest, TheEntryStepsOncePerPressHoweverLongItIsHeld) {
  const char* shown[] = {"[1200, 800]", "[1600, 900]", "[800, 700]", "[1200, 800]"};
  for (const char* text : shown) {
    // Four held ticks make one step, and the release lets the next press count. Four presses from
    // [800, 700] also cover the wrap after [1600, 900].
    for (int i = 0; i < 4; ++i) tick_at(600, 350, true);
    tick_at(600, 350, false);
    EXPECT_TRUE(drew_text(text, 500, 300)) << text;
  }
  EXPECT_TRUE(frontend.sizes.empty());  // cycling alone changes no window
}

TEST_F(SettingsTest, ApplyResizesTheWindowAndLaterScreensFollow) {
  click(600, 350);
  click(600, 350);  // [1600, 900]
  tick_at(600, 450, true);
  EXPECT_EQ(game->state().width, 1600);
  EXPECT_EQ(game->state().height, 900);
  EXPECT_EQ(frontend.sizes.back(), (std::pair{1600, 900}));
  EXPECT_EQ(frontend.canvas.width(), 1600);

  game->go_to(kMainMenu);
  tick_at(0, 0);
  EXPECT_EQ(places_of(game->text().render("BRAKMOR", kWhite100)), (std::vector<std::pair<int, int>>{{625, 50}}));
  // The 1600 x 800 menu background leaves the bottom 100 rows bare: they are blacked, not left stale.
  ASSERT_EQ(frontend.canvas.fills.size(), 1u);
  const auto& fill = frontend.canvas.fills[0];
  EXPECT_EQ(std::tie(fill.x, fill.y, fill.w, fill.h), std::make_tuple(0, 800, 1600, 100));
}

// Apply takes the entry shown, not the window's present size: the window starts at 1200 x 800
// while index 0 stands for [800, 700].
TEST_F(SettingsTest, ApplyWithoutCyclingShrinksTo800By700) {
  tick_at(600, 450, true);
  EXPECT_EQ(std::pair(game->state().width, game->state().height), (std::pair{800, 700}));
  EXPECT_EQ(game->state().settings.turn_for_width_and_height, 0);
}

TEST_F(SettingsTest, TheBoundBetweenEntryAndApplyActsOnNeither) {
  tick_at(550, 400, true);
  EXPECT_EQ(game->state().settings.turn_for_width_and_height, 0);
  EXPECT_TRUE(frontend.sizes.empty());
}

TEST_F(SettingsTest, BackReturnsToTheMenuAndAHeldPressDoesNotQuit) {
  // Back at (150, 575) held into the next tick lies over the menu's Exit; the menu waits for a new press.
  tick_at(150, 575, true);
  EXPECT_EQ(game->state().current, kMainMenu);
  tick_at(150, 575, true);
  tick_at(150, 575, true);
  EXPECT_TRUE(game->state().running);
  // Back without Apply leaves the window size as it was.
  EXPECT_EQ(std::pair(game->state().width, game->state().height), (std::pair{1200, 800}));
  tick_at(150, 575, false);
  tick_at(150, 575, true);
  EXPECT_FALSE(game->state().running);
}

}  // namespace
}  // namespace brakmor::test
