#pragma once
#include <optional>
#include <string>
#include <vector>

#include "igra/game_state.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The main menu: Begin the fight, Settings and Exit on the left, Training, Online and Replays on the right,
// by mouse or keys.
class MainMenuScreen {
 public:
  MainMenuScreen(GameState& game, const ScreenKit& kit) : game_(game), kit_(kit) {}

  // One tick: the menu drawn and the tick's input taken; the screen it chose, if any (Exit stops the
  // game instead).
  std::optional<int> main_menu(const Picture& bg);
  // The entry the keys point at, by name; empty while the mouse places the arrow.
  std::string highlighted_entry() const;
  // The entries by name, in the order Down steps through them.
  static std::vector<std::string> entry_names();

 private:
  void draw(const Picture& bg) const;
  std::optional<int> update(const MenuInput& in);
  // Up / Down within a column, Left / Right across to the other column's entry on that row.
  void move_highlight(const MenuInput& in);
  void draw_arrow(const MenuInput& in) const;

  GameState& game_;
  const ScreenKit& kit_;
};

}  // namespace brakmor
