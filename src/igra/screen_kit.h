#pragma once
#include <string>

#include "common/control_names.h"
#include "igra/frame_record.h"
#include "platform/picture.h"
#include "platform/text_renderer.h"

namespace brakmor {

// The pictures of the menus and the arena, read once at start-up.
struct ScreenPictures {
  Picture bg_for_fight;
  Picture bg_for_menu;
  Picture bg_for_choising;
  Picture down_line;
  Picture choise_arrow;
  Picture choise_arrow_mirror;
  Picture icon;
};

// Reads them from the folder of the pictures; a missing or broken file throws.
ScreenPictures load_screen_pictures(const std::string& sprites_dir);

// Whose keys the hint names: both players' at one keyboard, or online this machine's player's own (its
// keys as bound for player one, and its pad), whichever side of the fight it is on.
enum class ControlsHint { BothPlayers, OwnKeys };

// The hint's words, 20 px high.
inline constexpr TextStyle kHintStyle{20, 255, 255, 255};

// What every screen draws with: the frame the rules record, the text, the pictures and the names of
// the bound keys. `Game` owns them; each screen holds this view.
struct ScreenKit {
  FrameRecord& screen;
  TextRenderer& text;
  const ScreenPictures& pictures;
  const ControlNames& controls;
  const ControlsHint& hint;

  // Words in the menus' white.
  const Picture& words(const std::string& text) const { return this->text.render(text, kWhite50); }
  // The background shifted by x, with black where it leaves the window uncovered.
  void draw_background(const Picture& bg, int x) const;
  // The players' keys (see ControlsHint), in the band at the bottom of a window `height` high.
  void draw_controls_hint(int height, int opacity) const;
};

}  // namespace brakmor
