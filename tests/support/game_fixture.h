#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/output.h"
#include "igra/game.h"
#include "platform/sdl_session.h"
#include "recording_frontend.h"
#include "scripted_random.h"

namespace brakmor::test {

// Standard output as a list of lines.
class CollectedOutput final : public Output {
 public:
  void line(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// A suite over the generated pictures in the build's sprites/: one SDL session and one set of galleries
// for all its tests.
class SpritesSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sdl_ = new SdlSession;
    galleries_ = new Galleries(load_galleries("sprites"));
  }
  static void TearDownTestSuite() {
    delete galleries_;
    delete sdl_;
  }
  static inline SdlSession* sdl_ = nullptr;
  static inline Galleries* galleries_ = nullptr;
};

// A Game over the generated pictures in the build's sprites/, with a recording window.
class GameTest : public SpritesSuite {
 protected:
  void SetUp() override { game = std::make_unique<Game>(*galleries_, GameServices{frontend, random, output}); }

  // One tick with the pointer at (x, y); `down` holds the left button.
  void tick_at(int x, int y, bool down = false) {
    Input in;
    in.pointer_x = x;
    in.pointer_y = y;
    in.button_held = down;
    tick(in);
  }
  void tick(const Input& in) {
    frontend.next = in;
    frontend.canvas.draws.clear();
    frontend.canvas.fills.clear();
    game->tick();
  }
  // Where a picture was drawn this tick, in order.
  std::vector<std::pair<int, int>> places_of(const Picture& p) const {
    std::vector<std::pair<int, int>> at;
    for (const auto& d : frontend.canvas.draws)
      if (d.picture == &p) at.emplace_back(d.x, d.y);
    return at;
  }
  bool drew_text(const std::string& words, int x, int y) {
    return places_of(game->text_surface(words)) == std::vector<std::pair<int, int>>{{x, y}};
  }

  RecordingFrontend frontend;
  ScriptedRandom random;
  CollectedOutput output;
  std::unique_ptr<Game> game;
};

}  // namespace brakmor::test
