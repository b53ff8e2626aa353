#pragma once
#include <optional>
#include <string>
#include <vector>

#include "igra/bound_keys.h"
#include "igra/controls_page.h"
#include "igra/game_state.h"
#include "igra/screen_kit.h"
#include "igra/sound_page.h"

namespace brakmor {

// The settings: the window's size, Apply and Back on the first page, Display; Tab (a pad's Y) or a click
// on their labels turns to the Controls and Sound pages.
class SettingsScreen {
 public:
  SettingsScreen(GameState& game, const ScreenKit& kit, BoundKeys& keys)
      : game_(game), kit_(kit), controls_(game, kit, keys), sound_(game, kit) {}

  // One tick: the screen drawn and the tick's input taken; the main menu once Back is chosen.
  std::optional<int> settings(const Picture& bg);
  // The entry the keys point at, by name; empty while the mouse places the arrow.
  std::string highlighted_entry() const;
  // The entries by name, in the order Down steps through them.
  static std::vector<std::string> entry_names();
  // The Controls page's line under the keys (empty on the other pages).
  std::string controls_message() const;

 private:
  void draw(const Picture& bg) const;
  // The Controls or Sound page's tick; the first page is shown again once it is left. The tick that
  // opened a page from the first gives it no input: the press that opened it acts once.
  void page_tick(const Picture& bg, bool take_input);
  void turn_to(int page);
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
  ControlsPage controls_;
  SoundPage sound_;
};

}  // namespace brakmor
