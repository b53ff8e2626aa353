#include "igra/game.h"
#include "igra/menu_entries.h"

namespace brakmor {

// A press is fresh when its key was up at the last tick, or when a new press arrived in this tick's
// drain: a key let go and pressed again within one tick is a second press, not a held key.
bool Game::fresh(Key k) const {
  const auto i = static_cast<std::size_t>(k);
  return input.key_pressed[i] || (input.down(k) && !keys_before[i]);
}

bool Game::pointer_moved() const { return input.pointer_x != pointer_x_before || input.pointer_y != pointer_y_before; }

void Game::enter_menu_screen() {
  if (highlight_screen == current) return;
  highlight_screen = current;
  highlight = 0;
}

bool Game::step_highlight(int& entry, int count) {
  int by = 0;
  if (fresh(Key::Down)) by += 1;
  if (fresh(Key::Up)) by -= 1;
  if (by == 0) return false;
  entry = (entry + by + count) % count;
  keys_place_arrow = true;
  return true;
}

std::string Game::highlighted_entry() const {
  if (current == kFightScreen) {
    if (!paused) return "";
    return showing_controls ? kControlsPage : kPauseEntries[pause_entry];
  }
  if (!keys_place_arrow || highlight_screen != current) return "";
  switch (current) {
    case kMainMenu:
      return kMainMenuEntries[highlight];
    case kCharacterSelection:
      return kSelectionEntries[highlight];
    case kSettings:
      return kSettingsEntries[highlight];
  }
  return "";
}

}  // namespace brakmor
