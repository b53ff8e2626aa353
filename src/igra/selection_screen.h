#pragma once
#include <optional>
#include <string>
#include <vector>

#include "fighter_drawing/gallery.h"
#include "igra/game_state.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The character selection: each side's fighter, the opponent (the computer or a second player) and
// START, by mouse or keys.
class SelectionScreen {
 public:
  SelectionScreen(GameState& game, const ScreenKit& kit, const Galleries& galleries)
      : game_(game), kit_(kit), galleries_(galleries) {}

  // One tick: the screen drawn and the tick's input taken; the fight once START is chosen, the main
  // menu once Back (or Escape, a pad's B) is.
  std::optional<int> choising_of_character(const Picture& bg);
  // The entry the keys point at, by name; empty while the mouse places the arrow.
  std::string highlighted_entry() const;
  // The entries by name, in the order Down steps through them from the first.
  static std::vector<std::string> entry_names();

 private:
  enum class Chosen { Nothing, Start, Back };
  Chosen update(const MenuInput& in);
  void draw_start_and_arrow() const;

  GameState& game_;
  const ScreenKit& kit_;
  const Galleries& galleries_;
};

// What the selection draws offline and online alike: the background, the title and both fighters'
// cells, the second with the opponent's switch when `with_switch`. The preview's counter steps as it
// is drawn.
void draw_selection_cells(GameState& game, const ScreenKit& kit, const Galleries& galleries, const Picture& bg,
                          bool with_switch);
// Where the left and the right cells stand in a window `width` wide.
inline constexpr int kLeftCell = 100;
inline int right_cell(int width) { return width - 500; }

}  // namespace brakmor
