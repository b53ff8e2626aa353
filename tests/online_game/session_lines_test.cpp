// Where an online session's words land on the frame, measured on its pixels at the three window sizes:
// the status and the news, and "online player", lie where the frame shows nothing but its background
// (never across a fighter, the title or an entry); and the keys' hint names this player's own keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "igra/game.h"
#include "platform/offscreen_frontend.h"
#include "platform/surface_canvas.h"
#include "support/game_fixture.h"
#include "support/recording_frontend.h"

namespace brakmor {
namespace {

constexpr std::pair<int, int> kSizes[] = {{800, 700}, {1200, 800}, {1600, 900}};

// A frame's pixels, copied.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  explicit Frame(SDL_Surface* s) : width(s->w), height(s->h), pixels(std::size_t(s->w) * s->h) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels[std::size_t(y) * width + x] = static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
  }
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// The screen's background alone, as the screens lay it: black, then the picture from the top left.
Frame background_only(const Picture& bg, int width, int height, Uint32 format) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
  SurfaceCanvas canvas(surface.get());
  canvas.fill_black(0, 0, width, height);
  canvas.draw(bg, 0, 0);
  return Frame(surface.get());
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < left; }
  void add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
  }
};

std::string describe(const Box& b) {
  char text[80];
  std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", b.left, b.top, b.right, b.bottom);
  return text;
}

// The pixels of `box`, a little wider, that show something other than the background in `under`.
int covered_pixels(const Frame& under, const Frame& background, Box box) {
  constexpr int kMargin = 2;
  int covered = 0;
  for (int y = std::max(0, box.top - kMargin); y <= std::min(under.height - 1, box.bottom + kMargin); ++y)
    for (int x = std::max(0, box.left - kMargin); x <= std::min(under.width - 1, box.right + kMargin); ++x)
      covered += under.at(x, y) != background.at(x, y);
  return covered;
}

class SessionLinesTest : public test::SpritesSuite {
 protected:
  struct Window {
    OffscreenFrontend frontend;
    SeededRandom random{3};
    DiscardedOutput output;
    std::unique_ptr<Game> game;
  };
  static std::unique_ptr<Window> window(int width, int height) {
    auto w = std::make_unique<Window>();
    w->game = std::make_unique<Game>(*galleries_, GameServices{w->frontend, w->random, w->output});
    w->game->set_window_size(width, height);
    return w;
  }
};

enum class Line { Status, News };
struct LineCase {
  const char* name;
  int screen;
  std::optional<int> side;  // the online side on the selection
  Line line;
  const char* words;
};
const LineCase kLineCases[] = {
    {"host waiting", kCharacterSelection, 0, Line::Status, "waiting for a player to join on port 7510"},
    {"guest connecting", kCharacterSelection, 1, Line::Status, "connecting to 127.0.0.1"},
    {"host's guest left", kCharacterSelection, 0, Line::News, "the other player left"},
    {"cannot connect", kMainMenu, std::nullopt, Line::News, "cannot connect to 127.0.0.1:7510"},
    {"connection lost", kMainMenu, std::nullopt, Line::News, "connection lost"},
    {"another version", kMainMenu, std::nullopt, Line::News, "the other player runs Brakmor 0.0.1"},
};

// Each line is drawn (its pixels change the frame) and only over the background: the frame without it
// shows nothing else there, at every size and with every pairing on the selection.
TEST_F(SessionLinesTest, StatusAndNewsLieOverTheBackgroundOnly) {
  for (auto [width, height] : kSizes)
    for (const LineCase& c : kLineCases)
      for (int first = 0; first < kRosterSize; ++first)
        for (int second = 0; second < kRosterSize; ++second) {
          if (c.screen != kCharacterSelection && (first > 0 || second > 0)) continue;
          SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width) + "x" + std::to_string(height) +
                       ", fighters " + std::to_string(first) + "," + std::to_string(second));
          auto w = window(width, height);
          Game& game = *w->game;
          game.play_online(c.side);
          game.choose_fighters(first, second);
          game.go_to(c.screen);
          if (c.line == Line::Status)
            game.session_lines().set_status(c.words);
          else
            game.session_lines().set_news(c.words);
          // Far enough for the previews to have gone through their frames' heights.
          for (int t = 0; t < 1 + (first + second) % 5; ++t) game.tick();
          const Frame with(w->frontend.target());
          game.session_lines() = SessionLines{};
          game.repaint();
          const Frame without(w->frontend.target());
          Box line;
          for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
              if (with.at(x, y) != without.at(x, y)) line.add(x, y);
          ASSERT_FALSE(line.empty()) << "the line is not on the frame";
          const Picture& bg = c.screen == kMainMenu ? game.pictures().bg_for_menu : game.pictures().bg_for_choising;
          const Frame background = background_only(bg, width, height, w->frontend.target()->format->format);
          EXPECT_EQ(covered_pixels(without, background, line), 0)
              << "the line " << describe(line) << " lies across something the screen draws";
          EXPECT_GE(line.left, 0);
          EXPECT_LT(line.right, width);
        }
}

// "online player" names the other player's cell, on the host's right and the guest's left: where one
// side draws it, the other side's frame (the same pairing, the label on the other cell) shows only the
// background, so it lies across no fighter, name, arrow or title.
TEST_F(SessionLinesTest, OnlinePlayerLiesOverTheBackgroundOnly) {
  for (auto [width, height] : kSizes)
    for (int first = 0; first < kRosterSize; ++first)
      for (int second = 0; second < kRosterSize; ++second) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", fighters " + std::to_string(first) +
                     "," + std::to_string(second));
        std::vector<Frame> frames;
        for (int side : {0, 1}) {
          auto w = window(width, height);
          w->game->play_online(side);
          w->game->choose_fighters(first, second);
          w->game->go_to(kCharacterSelection);
          for (int t = 0; t < 1 + (first + 2 * second) % 5; ++t) w->game->tick();
          frames.emplace_back(w->frontend.target());
        }
        auto w = window(width, height);
        const Frame background =
            background_only(w->game->pictures().bg_for_choising, width, height, w->frontend.target()->format->format);
        int differing = 0, across = 0;
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) {
            if (frames[0].at(x, y) == frames[1].at(x, y)) continue;
            ++differing;
            across += frames[0].at(x, y) != background.at(x, y) && frames[1].at(x, y) != background.at(x, y);
          }
        EXPECT_GT(differing, 0) << "no side draws the label";
        EXPECT_EQ(across, 0) << "pixels where the label lies across something else";
      }
}

// Online the hint names this machine's player's own keys, as bound, and its pad, on either side; at one
// keyboard it names both players'.
TEST_F(SessionLinesTest, TheHintNamesThePlayersOwnKeysOnline) {
  test::RecordingFrontend frontend;
  SeededRandom random{3};
  DiscardedOutput output;
  Game game(*galleries_, GameServices{frontend, random, output});
  ControlNames bound;
  bound.of[static_cast<std::size_t>(Key::F)] = "J";
  bound.of[static_cast<std::size_t>(Key::H)] = "L";
  game.set_control_names(bound);
  const auto drew = [&](const std::string& words) {
    const Picture* wanted = &game.text().render(words, kHintStyle);
    return std::ranges::any_of(frontend.canvas.draws, [&](const auto& d) { return d.picture == wanted; });
  };
  const std::string own = "Your keys: J L walk, T jump, X attack";
  const std::string pad = "Your pad: d-pad or left stick walks, up or B jumps, A or X attacks";
  const std::string arrows = "Second player: Left Right walk, Up jump, K attack";
  for (int side : {1, 0}) {
    SCOPED_TRACE(side == 1 ? "the guest" : "the host");
    game.play_online(side);
    game.go_to(kCharacterSelection);
    frontend.canvas.draws.clear();
    game.tick();
    EXPECT_TRUE(drew(own));
    EXPECT_TRUE(drew(pad));
    EXPECT_FALSE(drew(arrows));
    // Over the fight's first seconds too, faintly.
    game.start_shared_fight(kRosterRak, kRosterGlaid);
    frontend.canvas.draws.clear();
    game.tick(TickInputs{0, 0});
    TextStyle faint = kHintStyle;
    faint.opacity = 110;
    EXPECT_TRUE(std::ranges::any_of(frontend.canvas.draws,
                                    [&](const auto& d) { return d.picture == &game.text().render(own, faint); }));
  }
  game.play_online(std::nullopt);
  game.go_to(kCharacterSelection);
  frontend.canvas.draws.clear();
  game.tick();
  EXPECT_TRUE(drew(arrows)) << "offline both players' keys are named";
  EXPECT_FALSE(drew(own));
}

// While the sound is muted its mark stands in the top-right corner; a line long enough to reach across the
// top band (the router's, or at the smallest size its most common one) keeps clear of it, on the
// selection and over a fight.
TEST_F(SessionLinesTest, WhileMutedALongTopLineKeepsClearOfTheMark) {
  struct Case {
    int width, height;
    const char* words;
  };
  const Case cases[] = {
      {800, 700, "no router answered: forward UDP port 7510 to this machine"},
      {1200, 800, "the router did not forward UDP port 7510 (UPnP: ConflictInMappingEntry): forward it by hand"},
      {1600, 900,
       "the router did not forward UDP port 7510 (UPnP: ConflictInMappingEntry): forward it to this machine by hand"},
  };
  for (const Case& c : cases)
    for (int screen : {kCharacterSelection, kFightScreen}) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on screen " + std::to_string(screen));
      auto w = window(c.width, c.height);
      Game& game = *w->game;
      game.play_online(0);
      game.go_to(kCharacterSelection);
      if (screen == kFightScreen) game.start_shared_fight(kRosterRak, kRosterGlaid);
      AudioSettings muted;
      muted.muted = true;
      game.set_audio(muted);
      game.session_lines().set_status(c.words);
      game.tick();
      const Frame with(w->frontend.target());
      game.session_lines() = SessionLines{};
      game.repaint();
      const Frame without(w->frontend.target());
      Box line;
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
          if (with.at(x, y) != without.at(x, y)) line.add(x, y);
      ASSERT_FALSE(line.empty()) << "the line is not on the frame";
      EXPECT_LT(line.top, 30) << "not in the top band: " << describe(line);
      // The mark: 40 pixels wide, 10 in from the right edge; the line, centred, as far from the left one.
      EXPECT_LT(line.right, c.width - 50) << describe(line);
      EXPECT_GE(line.left, 50) << describe(line);
    }
}

}  // namespace
}  // namespace brakmor
