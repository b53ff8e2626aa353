#pragma once
#include <optional>
#include <string>

#include "igra/bound_keys.h"
#include "igra/game_state.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The settings' Controls page: both players' left, right, jump and attack, each bound anew by choosing
// it and pressing the key; Defaults puts back the standard keys; the pad's buttons as text.
class ControlsPage {
 public:
  ControlsPage(GameState& game, const ScreenKit& kit, BoundKeys& keys) : game_(game), kit_(kit), keys_(keys) {}

  // Takes the tick's input on the page; true when the page is left for the first one (Escape, Back).
  bool update(const MenuInput& in);
  void draw() const;
  // The entry the keys point at, by name; empty while the mouse places the arrow.
  std::string highlighted_entry() const;
  // The line under the keys: what the page waits for, or why the key pressed was refused.
  std::string message() const;
  // The entries by name, in the order Down steps through them.
  static std::vector<std::string> entry_names();

 private:
  // While listening every key is the one to bind, but Escape, which stops listening.
  void listen(const MenuInput& in);
  bool act_on(int row);

  GameState& game_;
  const ScreenKit& kit_;
  BoundKeys& keys_;
};

}  // namespace brakmor
