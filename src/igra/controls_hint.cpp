#include "igra/game.h"

namespace brakmor {

namespace {

constexpr TextStyle kHintStyle{20, 255, 255, 255};

}  // namespace

// Under START and under the fighters' feet, in the band at the bottom of the window.
void Game::draw_controls_hint(int opacity) {
  TextStyle style = kHintStyle;
  style.opacity = static_cast<std::uint8_t>(opacity);
  const ControlNames& k = controls;
  const std::string lines[] = {
      "Player one: " + k[Key::F] + " " + k[Key::H] + " walk, " + k[Key::T] + " jump, " + k[Key::X] + " attack",
      "Second player: " + k[Key::Left] + " " + k[Key::Right] + " walk, " + k[Key::Up] + " jump, " + k[Key::K] +
          " attack",
  };
  int y = height - 48;
  for (const std::string& line : lines) {
    screen.draw(text_.render(line, style), 20, y);
    y += 24;
  }
}

}  // namespace brakmor
