#include "igra/settings_tabs.h"

namespace brakmor {

namespace {

// Under the title, above the first page's size row, where nothing took a click before the pages came.
constexpr int kTabTop = 130, kTabBottom = 180;
constexpr int kTabLeft[kSettingsPageCount] = {100, 330, 580};
constexpr int kTabWidth = 200;
constexpr TextStyle kTabStyle{36, 255, 255, 255};
constexpr TextStyle kShownTabStyle{36, 255, 210, 60};

}  // namespace

void draw_settings_tabs(const ScreenKit& kit, int shown) {
  for (int page = 0; page < kSettingsPageCount; ++page)
    kit.screen.draw(kit.text.render(kSettingsPageNames[page], page == shown ? kShownTabStyle : kTabStyle),
                    kTabLeft[page], kTabTop);
}

std::optional<int> clicked_settings_tab(const MenuInput& in) {
  for (int page = 0; page < kSettingsPageCount; ++page)
    if (in.clicked_guarded(kTabLeft[page], kTabLeft[page] + kTabWidth, kTabTop, kTabBottom)) return page;
  return std::nullopt;
}

}  // namespace brakmor
