#include "igra/game.h"

namespace brakmor {

namespace {

constexpr TextStyle kHintStyle{20, 255, 255, 255};
constexpr const char* kHintLines[] = {
    "Player one: F H walk, T jump, X attack",
    "Second player: Left Right walk, Up jump, K attack",
};

}  // namespace

// Under START and under the fighters' feet, in the band at the bottom of the window.
void Game::draw_controls_hint(int opacity) {
  TextStyle style = kHintStyle;
  style.opacity = static_cast<std::uint8_t>(opacity);
  int y = height - 48;
  for (const char* line : kHintLines) {
    screen.draw(text.render(line, style), 20, y);
    y += 24;
  }
}

}  // namespace brakmor
