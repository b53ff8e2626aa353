#pragma once
#include <string>
#include <vector>

#include "igra/game_state.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The settings' Sound page: the master, music and effects volumes in steps of 10 and the mute, heard
// at once (the mixer takes the player's volumes after every tick, and the settings file keeps them).
class SoundPage {
 public:
  SoundPage(GameState& game, const ScreenKit& kit) : game_(game), kit_(kit) {}

  // Takes the tick's input on the page; true when the page is left for the first one (Escape, Back).
  bool update(const MenuInput& in);
  void draw() const;
  // The entry the keys point at, by name; empty while the mouse places the arrow.
  std::string highlighted_entry() const;
  // The entries by name, in the order Down steps through them.
  static std::vector<std::string> entry_names();

 private:
  // A volume up or down by one step; raising one unmutes.
  void step(int row, int by);
  void toggle_mute();

  GameState& game_;
  const ScreenKit& kit_;
};

}  // namespace brakmor
