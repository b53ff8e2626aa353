#include "igra/screen_kit.h"

namespace brakmor {

namespace {

constexpr TextStyle kHintStyle{20, 255, 255, 255};

}  // namespace

void ScreenKit::draw_background(const Picture& bg, int x) const {
  // Where the background leaves the window uncovered, old frames would linger (START! under every
  // later screen at 1600 x 900): black those parts first.
  const int right_end = x + bg.width();
  screen.fill_black(0, 0, x, bg.height());
  screen.fill_black(right_end, 0, screen.width() - right_end, bg.height());
  screen.fill_black(0, bg.height(), screen.width(), screen.height() - bg.height());
  screen.draw(bg, x, 0);
}

// Under START and under the fighters' feet.
void ScreenKit::draw_controls_hint(int height, int opacity) const {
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
    screen.draw(text.render(line, style), 20, y);
    y += 24;
  }
}

}  // namespace brakmor
