// The game in a real X window: real clicks and close requests, and its pixels against the runner's.
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game_session.h"
#include "runner_frames.h"
#include "x_window.h"

namespace brakmor::e2e {
namespace {

// Window coordinates inside the main menu's and the character selection's click regions.
constexpr int kBeginX = 300, kBeginY = 300;        // "Begin the fight": 100<x<500, 250<y<350
constexpr int kSettingsX = 250, kSettingsY = 450;  // "Settings": 100<x<400, 400<y<500
constexpr int kExitX = 200, kExitY = 600;          // "Exit": 100<x<350, 550<y<650
constexpr int kStartX = 600, kStartY = 725;        // START at 1200 x 800: 500<x<700, 700<y<750
// Over no menu item, so that no choice arrow is drawn.
constexpr int kRestX = 700, kRestY = 150;

// The computer's moves are random, so its fighter (and the strikes) stand elsewhere than in the
// runner's fight. The arena stays put (it scrolls only on player one's keys), so the window differs
// from the runner's first fight frame only in the fighters' pixels: under a tenth of the window in
// long runner fights, while every other screen differs from the arena almost everywhere.
constexpr std::size_t kFightTolerance = 1200 * 800 / 4;

enum class Screen { MainMenu, Settings, CharacterSelection, Fight };

std::string name_of(Screen s) {
  switch (s) {
    case Screen::MainMenu:
      return "MainMenu";
    case Screen::Settings:
      return "Settings";
    case Screen::CharacterSelection:
      return "CharacterSelection";
    case Screen::Fight:
      return "Fight";
  }
  return "?";
}

void PrintTo(Screen s, std::ostream* out) { *out << name_of(s); }

// The runner's way of placing the pointer.
std::string at(int x, int y) {
  std::string words = "@";
  words += std::to_string(x);
  words += ',';
  words += std::to_string(y);
  return words;
}

// What the runner draws for a screen, reached by the same clicks the window gets.
std::vector<Frame> runner_frames_of(Screen s) {
  switch (s) {
    case Screen::MainMenu:
      return runner_frames("1 " + at(kRestX, kRestY) + "\n", {1});
    case Screen::Settings:
      return runner_frames("1 " + at(kSettingsX, kSettingsY) + " down\n2\n", {3});
    case Screen::CharacterSelection: {
      // The fighter previews animate on one shared counter that turns within 14 ticks (the longest
      // preview), so the screen is any frame of those.
      std::vector<long> ticks;
      for (long t = 2; t <= 16; ++t) ticks.push_back(t);
      return runner_frames("1 " + at(kBeginX, kBeginY) + " down\n15\n", ticks);
    }
    case Screen::Fight:
      return runner_frames("1 " + at(kBeginX, kBeginY) + " down\n3\n1 " + at(kStartX, kStartY) + " down\n1\n", {6});
  }
  return {};
}

// The runner's frames of the screens a case passes through, drawn while the game starts up.
class ExpectedFrames {
 public:
  explicit ExpectedFrames(const std::vector<Screen>& screens) {
    for (Screen s : screens) drawing_[s] = std::async(std::launch::async, runner_frames_of, s).share();
  }
  const std::vector<Frame>& of(Screen s) const { return drawing_.at(s).get(); }

 private:
  std::map<Screen, std::shared_future<std::vector<Frame>>> drawing_;
};

// Fails the test unless the window comes to show `screen`.
void expect_shown(GameSession& game, const ExpectedFrames& expected, Screen screen) {
  const Sighting seen =
      game.wait_to_show(expected.of(screen), screen == Screen::Fight ? kFightTolerance : std::size_t{0});
  ASSERT_TRUE(seen.shown) << name_of(screen) << " never showed; fewest differing pixels " << seen.fewest_differing
                          << "; " << seen.note;
}

void expect_clean_end(GameSession& game) {
  const std::optional<Ending> ending = game.wait_for_end();
  ASSERT_TRUE(ending) << "the game still runs";
  EXPECT_TRUE(ending->exited && ending->code == 0) << "the game " << ending->describe();
  EXPECT_EQ(game.game_errors(), "");
}

TEST(Window, IsTheGamesOwnAndOpensSettingsOnARealClickAndClosesOnRequest) {
  const ExpectedFrames expected({Screen::MainMenu, Screen::Settings});
  GameSession game;
  const Window w = game.window();
  EXPECT_EQ(wm_name(game.x(), w), "Brakmor");
  EXPECT_EQ(net_wm_name(game.x(), w), "Brakmor");
  EXPECT_EQ(net_wm_pid(game.x(), w), game.game_pid());
  const Size size = window_size(game.x(), w);
  EXPECT_EQ(size.width, 1200);
  EXPECT_EQ(size.height, 800);

  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(w, kSettingsX, kSettingsY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::Settings));

  request_close(game.x(), w);
  expect_clean_end(game);
}

TEST(Window, ExitEndsTheProgram) {
  const ExpectedFrames expected({Screen::MainMenu});
  GameSession game;
  game.pointer().move_to(game.window(), kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(game.window(), kExitX, kExitY);
  expect_clean_end(game);
}

// The screens passed through, from the main menu on, to reach `target`.
std::vector<Screen> path_to(Screen target) {
  switch (target) {
    case Screen::MainMenu:
      return {Screen::MainMenu};
    case Screen::Settings:
      return {Screen::MainMenu, Screen::Settings};
    case Screen::CharacterSelection:
      return {Screen::MainMenu, Screen::CharacterSelection};
    case Screen::Fight:
      return {Screen::MainMenu, Screen::CharacterSelection, Screen::Fight};
  }
  return {};
}

// Where to click, on the screen before it, to open `s`.
std::pair<int, int> way_into(Screen s) {
  switch (s) {
    case Screen::Settings:
      return {kSettingsX, kSettingsY};
    case Screen::CharacterSelection:
      return {kBeginX, kBeginY};
    case Screen::Fight:
      return {kStartX, kStartY};
    case Screen::MainMenu:
      break;
  }
  return {kRestX, kRestY};
}

class CloseRequest : public testing::TestWithParam<Screen> {};

TEST_P(CloseRequest, EndsTheProgramCleanly) {
  const std::vector<Screen> path = path_to(GetParam());
  const ExpectedFrames expected(path);
  GameSession game;
  const Window w = game.window();

  // Real clicks bring the window to the screen, checked on the way.
  game.pointer().move_to(w, kRestX, kRestY);
  for (Screen s : path) {
    if (s != Screen::MainMenu) {
      const auto [x, y] = way_into(s);
      game.pointer().click(w, x, y);
    }
    ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, s));
  }

  request_close(game.x(), w);
  expect_clean_end(game);
}

INSTANTIATE_TEST_SUITE_P(OnEveryScreen, CloseRequest,
                         testing::Values(Screen::MainMenu, Screen::Settings, Screen::CharacterSelection, Screen::Fight),
                         [](const testing::TestParamInfo<Screen>& info) { return name_of(info.param); });

}  // namespace
}  // namespace brakmor::e2e
