// The game on displays of other sizes: fullscreen both ways on F11 and Alt+Enter, the picture scaled with
// its aspect kept, clicks taken back to the game's coordinates, a start-up window that fits a small
// screen, and the fullscreen choice and the mute kept in the settings file across a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "game_session.h"
#include "runner_frames.h"
#include "wait.h"
#include "x_window.h"

namespace brakmor::e2e {
namespace {

constexpr int kGameW = 1200, kGameH = 800;
// In the game's coordinates: over no menu item, and inside "Settings" (100<x<400, 400<y<500).
constexpr int kRestX = 700, kRestY = 150;
constexpr int kSettingsX = 250, kSettingsY = 450;

// Smooth scaling by the graphics driver and by SDL's own stretch round differently at the edges of
// letters; a pixel counts as different only beyond this much in a channel, and only so many may.
constexpr int kSlack = 48;
constexpr double kToleratedShare = 0.02;

struct Point {
  int x, y;
};

// Where the game's point (x, y) is seen in a window of `size` showing the game scaled.
Point on_screen(int x, int y, Size size) {
  const double scale = std::min(static_cast<double>(size.width) / kGameW, static_cast<double>(size.height) / kGameH);
  const double left = (size.width - kGameW * scale) / 2, top = (size.height - kGameH * scale) / 2;
  return {static_cast<int>(left + (x + 0.5) * scale), static_cast<int>(top + (y + 0.5) * scale)};
}

std::vector<Frame> menu() { return runner_frames("1 @700,150\n", {1}); }
// The same menu with the sound muted: the mute's mark in its corner.
std::vector<Frame> muted_menu() { return runner_frames("1 @700,150 M\n", {1}); }
std::vector<Frame> settings_screen() { return runner_frames("1 @250,450 down\n2\n", {3}); }

std::vector<Frame> scaled_to(const std::vector<Frame>& frames, Size size) {
  std::vector<Frame> out;
  for (const Frame& f : frames) out.push_back(scaled(f, size.width, size.height));
  return out;
}

bool wait_for_size(GameSession& game, Size wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const Size now = window_size(game.x(), game.window());
    if (now.width == wanted.width && now.height == wanted.height) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Fails unless the window comes to show `frames` scaled to its size, within the tolerance.
void expect_scaled(GameSession& game, const std::vector<Frame>& frames, Size size, const std::string& what) {
  const std::size_t tolerated = static_cast<std::size_t>(size.width * size.height * kToleratedShare);
  const Sighting seen = game.wait_to_show(scaled_to(frames, size), tolerated, std::chrono::seconds(20), kSlack);
  ASSERT_TRUE(seen.shown) << what << " never showed scaled; fewest differing pixels " << seen.fewest_differing << " of "
                          << tolerated << " tolerated; " << seen.note;
}

void expect_exact(GameSession& game, const std::vector<Frame>& frames, const std::string& what) {
  const Sighting seen = game.wait_to_show(frames);
  ASSERT_TRUE(seen.shown) << what << " never showed; fewest differing pixels " << seen.fewest_differing << "; "
                          << seen.note;
}

const Size kScreen{1920, 1080};

SessionSetup managed(std::optional<std::string> settings = std::nullopt) {
  SessionSetup setup;
  setup.window_manager = true;
  setup.settings = std::move(settings);
  return setup;
}

TEST(Display, F11CoversTheScreenWithTheGameScaledAndClicksLandWhereTheyAreSeen) {
  const std::vector<Frame> menu_frames = menu(), settings_frames = settings_screen();
  GameSession game(managed());
  const Window w = game.window();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_exact(game, menu_frames, "the menu"));
  ASSERT_EQ(focus_on(game.x(), w), w);

  game.keyboard().tap("F11", std::chrono::milliseconds(100));
  ASSERT_TRUE(wait_for_size(game, kScreen)) << "the window never covered the screen";
  const Point rest = on_screen(kRestX, kRestY, kScreen);
  game.pointer().move_to(w, rest.x, rest.y);
  ASSERT_NO_FATAL_FAILURE(expect_scaled(game, menu_frames, kScreen, "the menu"));
  save_png(grab(game.x(), w), std::filesystem::path(BRAKMOR_BUILD_DIR) / "display_test-fullscreen.png");
  EXPECT_NE(game.settings_file().find("fullscreen = on"), std::string::npos) << game.settings_file();

  // "Settings" where it is seen, not where it lies in the game's own coordinates.
  const Point settings = on_screen(kSettingsX, kSettingsY, kScreen);
  game.pointer().click(w, settings.x, settings.y);
  ASSERT_NO_FATAL_FAILURE(expect_scaled(game, settings_frames, kScreen, "the settings screen"));

  // F11 again: the window at the game's own size, showing its pixels as drawn.
  game.keyboard().tap("F11", std::chrono::milliseconds(100));
  ASSERT_TRUE(wait_for_size(game, {kGameW, kGameH})) << "the window never came back";
  ASSERT_NO_FATAL_FAILURE(expect_exact(game, settings_frames, "the settings screen"));
  EXPECT_NE(game.settings_file().find("fullscreen = off"), std::string::npos) << game.settings_file();
  EXPECT_EQ(game.game_errors(), "");
}

TEST(Display, AltEnterSwitchesToo) {
  const std::vector<Frame> menu_frames = menu();
  GameSession game(managed());
  const Window w = game.window();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_exact(game, menu_frames, "the menu"));
  ASSERT_EQ(focus_on(game.x(), w), w);
  game.keyboard().press({"Alt_L"});
  game.keyboard().tap("Return", std::chrono::milliseconds(100));
  game.keyboard().release({"Alt_L"});
  ASSERT_TRUE(wait_for_size(game, kScreen)) << "Alt+Enter never covered the screen";
  game.keyboard().press({"Alt_L"});
  game.keyboard().tap("Return", std::chrono::milliseconds(100));
  game.keyboard().release({"Alt_L"});
  ASSERT_TRUE(wait_for_size(game, {kGameW, kGameH})) << "Alt+Enter never brought the window back";
}

TEST(Display, FullscreenIsKeptAcrossARestartAndABadSettingsLineOnlyCostsAWarning) {
  std::string kept;
  {
    GameSession first(managed());
    ASSERT_EQ(focus_on(first.x(), first.window()), first.window());
    first.keyboard().tap("F11", std::chrono::milliseconds(100));
    ASSERT_TRUE(wait_for_size(first, kScreen));
    // The window may cover the screen a moment before the game has written the settings file.
    const Waited written = wait_until("fullscreen = on in the settings file", std::chrono::seconds(30), [&] {
      kept = first.settings_file();
      return Look{kept.find("fullscreen = on") != std::string::npos, kept.empty() ? "no file yet" : kept};
    });
    ASSERT_TRUE(written) << written.report;
  }
  GameSession second(managed(kept + "this line is broken\n"));
  ASSERT_TRUE(wait_for_size(second, kScreen)) << "the restarted game did not cover the screen";
  const Point rest = on_screen(kRestX, kRestY, kScreen);
  second.pointer().move_to(second.window(), rest.x, rest.y);
  ASSERT_NO_FATAL_FAILURE(expect_scaled(second, menu(), kScreen, "the menu"));
  const std::size_t lines = std::count(kept.begin(), kept.end(), '\n') + 1;
  EXPECT_NE(second.game_errors().find("settings.ini:" + std::to_string(lines) + ": not a setting"), std::string::npos)
      << second.game_errors();
}

TEST(Display, OnASmallScreenTheStartUpWindowFitsAndIsPlayable) {
  const std::vector<Frame> menu_frames = menu(), settings_frames = settings_screen();
  SessionSetup small;
  small.screen = "1024x600";
  GameSession game(small);
  const Window w = game.window();
  const Size size = window_size(game.x(), w);
  EXPECT_EQ(size.width, 900);
  EXPECT_EQ(size.height, 600);
  const Point rest = on_screen(kRestX, kRestY, size);
  game.pointer().move_to(w, rest.x, rest.y);
  ASSERT_NO_FATAL_FAILURE(expect_scaled(game, menu_frames, size, "the menu"));
  const Point settings = on_screen(kSettingsX, kSettingsY, size);
  game.pointer().click(w, settings.x, settings.y);
  ASSERT_NO_FATAL_FAILURE(expect_scaled(game, settings_frames, size, "the settings screen"));
}

// M mutes the game, the window shows the mute's mark and the settings file says so at once; M again and
// both say the sound is back, and a restart finds the mute where it was left, marked from its first frame.
TEST(Display, TheMuteIsKeptInTheSettingsFile) {
  const auto file_says = [](GameSession& game, const std::string& words) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (game.settings_file().find(words) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  // Held over several ticks and let go for as long, so a busy machine's game sees each press and release.
  constexpr auto kHeld = std::chrono::milliseconds(300);
  const auto press_m = [kHeld](GameSession& game) {
    game.keyboard().tap("m", kHeld);
    std::this_thread::sleep_for(kHeld);
  };
  const std::vector<Frame> menu_frames = menu(), muted_frames = muted_menu();
  std::string kept;
  {
    GameSession game(managed("[sound]\nmaster = 40\n"));
    game.pointer().move_to(game.window(), kRestX, kRestY);
    ASSERT_NO_FATAL_FAILURE(expect_exact(game, menu_frames, "the menu"));
    ASSERT_EQ(focus_on(game.x(), game.window()), game.window());
    EXPECT_EQ(game.settings_file(), "[sound]\nmaster = 40\n");  // nothing changed, nothing written
    press_m(game);
    ASSERT_TRUE(file_says(game, "muted = on")) << game.settings_file();
    EXPECT_NE(game.settings_file().find("master = 40"), std::string::npos) << game.settings_file();
    ASSERT_NO_FATAL_FAILURE(expect_exact(game, muted_frames, "the muted menu"));
    press_m(game);
    ASSERT_TRUE(file_says(game, "muted = off")) << game.settings_file();
    ASSERT_NO_FATAL_FAILURE(expect_exact(game, menu_frames, "the menu with its sound back"));
    press_m(game);
    ASSERT_TRUE(file_says(game, "muted = on")) << game.settings_file();
    EXPECT_EQ(game.game_errors(), "");
    kept = game.settings_file();
  }
  GameSession second(managed(kept));
  second.pointer().move_to(second.window(), kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_exact(second, muted_frames, "the muted menu"));
  ASSERT_EQ(focus_on(second.x(), second.window()), second.window());
  EXPECT_EQ(second.settings_file(), kept);  // the kept mute is taken as it is, not written again
}

}  // namespace
}  // namespace brakmor::e2e
