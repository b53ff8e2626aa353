#pragma once
#include <optional>
#include <string>

#include "igra/game_state.h"
#include "igra/screen_kit.h"
#include "platform/picture.h"

namespace brakmor {

// The pause of a fight: over the fight's frame, dimmed, a small menu (Resume, Controls, Fullscreen,
// Volume, Quit to main menu) or its Controls page.
class PauseScreen {
 public:
  PauseScreen(GameState& game, const ScreenKit& kit) : game_(game), kit_(kit) {}

  // One tick over the fight's frame, already drawn: the veil, then the menu or the Controls page, which
  // take the tick's input unless `take_input` is false (the tick whose press paused). The main menu
  // once Quit is chosen.
  std::optional<int> paused_fight(bool take_input);
  // The entry the keys point at, by name: a paused fight always shows one.
  std::string highlighted_entry() const;
  // The dimming a paused fight is drawn under.
  const Picture& veil() const { return veil_; }

 private:
  std::optional<int> pause_menu(bool take_input);
  void draw_controls_page() const;
  // The Volume entry: its value, and the - and + a click changes it with.
  void draw_volume_entry(int left, int top) const;
  // Heard at once: the mixer takes the player's volumes after every tick.
  void change_volume(int step);

  GameState& game_;
  const ScreenKit& kit_;
  // Made at the window's size, again when that changes.
  Picture veil_;
};

}  // namespace brakmor
