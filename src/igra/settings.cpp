#include "igra/game.h"
#include "igra/menu_entries.h"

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

  auto cycle = [&](int by) {
    turn_for_width_and_height += by;
    if (turn_for_width_and_height == kTurnCount) turn_for_width_and_height = 0;
    if (turn_for_width_and_height == -1) turn_for_width_and_height = kTurnCount - 1;
    sound_cues.start("menu_click");
  };
  auto apply = [&] {
    const Resolution& r = turns[turn_for_width_and_height];
    apply_window_size(r.width, r.height);
  };
  // The highlight is the settings screen's own before any input acts, so that no key of this tick
  // lands on the main menu's.
  cursor.enter(current);
  if (menu_input().clicked_guarded(500, 650, 300, 400)) cycle(+1);
  // Apply and Back act on every tick they are held; their click is heard once per press.
  if (menu_input().held_on(500, 650, 400, 500)) {
    apply();
    if (menu_input().new_press()) sound_cues.start("menu_click");
  }
  const bool back_held = menu_input().held_on(100, 200, 500, 600);
  if (back_held && menu_input().new_press()) sound_cues.start("menu_click");

  // The keys: Left and Right cycle the size, Return acts as a click on the highlighted entry, Escape is Back.
  cursor.step(cursor.highlight, entry_count(kSettingsEntries), menu_input());
  const bool left = menu_input().fresh(Key::Left), right = menu_input().fresh(Key::Right);
  const bool choose = menu_input().choose();
  const bool back = menu_input().fresh(Key::Escape);
  if (left || right || choose || back) cursor.keys_place_arrow = true;
  if (cursor.highlight == kSettingsResolution) {
    if (right || choose) cycle(+1);
    if (left) cycle(-1);
  }
  if (cursor.highlight == kSettingsApply && choose) {
    apply();
    sound_cues.start("menu_click");
  }
  const bool back_chosen = (cursor.highlight == kSettingsBack && choose) || back;
  if (back_chosen) sound_cues.start("menu_click");
  if (cursor.keys_place_arrow) {
    // Left of the highlighted entry, as the main menu's arrow.
    constexpr int kArrowAt[][2] = {{450, 310}, {450, 410}, {50, 510}};
    screen.draw(pictures_.choise_arrow, kArrowAt[cursor.highlight][0], kArrowAt[cursor.highlight][1]);
  }

  // Leaving comes last: the main menu starts afresh and takes no input of this tick. Its cursor.highlight is
  // set up now when the mouse left, on its own first tick when the keys did; either way it is the first.
  if (back_held || back_chosen) current = kMainMenu;
  if (back_held) cursor.enter(current);
}

}  // namespace brakmor
