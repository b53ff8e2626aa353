/*
 * Names the entry the keys point at on the current screen, empty while the mouse places the arrow;
 * a paused fight skips that test and gives its pause entry or the controls page.
 */
#include "igra/game.h"
#include "igra/menu_entries.h"

namespace brakmor {

std::string Game::highlighted_entry() const {
  if (current == kFightScreen) {
    if (!paused) return "";
    return showing_controls ? kControlsPage : kPauseEntries[pause_entry];
  }
  if (!cursor.keys_place_arrow || cursor.highlight_screen != current) return "";
  switch (current) {
    case kMainMenu:
      return kMainMenuEntries[cursor.highlight];
    case kCharacterSelection:
      return kSelectionEntries[cursor.highlight];
    case kSettings:
      return kSettingsEntries[cursor.highlight];
  }
  return "";
}

}  // namespace brakmor
