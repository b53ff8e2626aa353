#include "igra/game.h"

namespace brakmor {

namespace {

struct Resolution {
  int width;
  int height;
  const char* shown;
};

constexpr Resolution turns[] = {
    {800, 700, "[800, 700]"},
    {1200, 800, "[1200, 800]"},
    {1600, 900, "[1600, 900]"},
};
constexpr int kTurnCount = 3;

}  // namespace

void Game::settings(const Picture& bg) {
  draw_background(bg, 0);
  screen.draw(text_surface("Settings"), width / 2 - 100, 50);
  screen.draw(text_surface("Resolution"), 100, 300);
  screen.draw(text_surface(turns[turn_for_width_and_height].shown), 500, 300);
  screen.draw(text_surface("Apply"), 500, 400);
  screen.draw(text_surface("Back"), 100, 500);

  if (clicked_guarded(500, 650, 300, 400)) {
    turn_for_width_and_height += 1;
    if (turn_for_width_and_height == kTurnCount) turn_for_width_and_height = 0;
    sound_cues.start("menu_click");
  }
  // Apply and Back act on every tick they are held; their click is heard once per press.
  if (held_on(500, 650, 400, 500)) {
    const Resolution& r = turns[turn_for_width_and_height];
    apply_window_size(r.width, r.height);
    if (!onetime) sound_cues.start("menu_click");
  }
  if (held_on(100, 200, 500, 600)) {
    current = kMainMenu;
    if (!onetime) sound_cues.start("menu_click");
  }
}

}  // namespace brakmor
