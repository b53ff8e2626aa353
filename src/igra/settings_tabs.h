#pragma once
#include <optional>

#include "igra/menu_input.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The settings' pages, in the order Tab (a pad's Y) steps through them, round the end: the window's
// size first, then the fighters' keys, then the volumes. Their labels stand in a row under the title.
inline constexpr int kDisplayPage = 0;
inline constexpr const char* kSettingsPageNames[] = {"Display", "Controls", "Sound"};
inline constexpr int kSettingsPageCount = 3;

// The row of labels, the page shown picked out.
void draw_settings_tabs(const ScreenKit& kit, int shown);
// The page whose label a guarded click landed on this tick.
std::optional<int> clicked_settings_tab(const MenuInput& in);

}  // namespace brakmor
