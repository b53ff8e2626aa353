#pragma once
#include <optional>
#include <string>
#include <vector>

#include "igra/game_state.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The settings: the window's size, Apply and Back.
class SettingsScreen {
 public:
  SettingsScreen(GameState& game, const ScreenKit& kit) : game_(game), kit_(kit) {}

  // One tick: the screen drawn and the tick's input taken; the main menu once Back is chosen.
  std::optional<int> settings(const Picture& bg);
  // The entry the keys point at, by name; empty while the mouse places the arrow.
  std::string highlighted_entry() const;
  // The entries by name, in the order Down steps through them.
  static std::vector<std::string> entry_names();

 private:
  void draw(const Picture& bg) const;
  // How Back was taken this tick: the button held on it, or the keys.
  enum class Back { None, Held, Chosen };
  Back update(const MenuInput& in);
  void draw_arrow() const;
  // The next or the previous size, round the ends.
  void cycle(int by);
  // The size shown takes effect in the rules at once and on the window when the frame is drawn.
  void apply();

  GameState& game_;
  const ScreenKit& kit_;
};

}  // namespace brakmor
