#include "igra/settings_screen.h"

#include "igra/settings_tabs.h"

namespace brakmor {

namespace {

struct Resolution {
  int width;
  int height;
  const char* shown;
};

constexpr Resolution turns[] = {
    {800, 700, "[800, 700]"},
    {1200, 800, "[1200, 800]"},
    {1600, 900, "[1600, 900]"},
};
constexpr int kTurnCount = 3;

struct SettingsItem {
  const char* name;  // the entry's name; drawn, except the resolution's, which shows the size
  int left, right, top, bottom;
};

// In the keys' order; each is drawn at its box's corner, with the keys' arrow left of it.
constexpr SettingsItem kItems[] = {
    {"resolution", 500, 650, 300, 400},
    {"Apply", 500, 650, 400, 500},
    {"Back", 100, 200, 500, 600},
};
constexpr int kResolution = 0, kApply = 1, kBack = 2;
constexpr int kEntryCount = static_cast<int>(std::size(kItems));

bool clicked(const MenuInput& in, const SettingsItem& item) {
  return in.clicked_guarded(item.left, item.right, item.top, item.bottom);
}
bool held(const MenuInput& in, const SettingsItem& item) {
  return in.held_on(item.left, item.right, item.top, item.bottom);
}

}  // namespace

std::vector<std::string> SettingsScreen::entry_names() { return names_of(kItems); }

std::string SettingsScreen::highlighted_entry() const {
  if (const auto& pages = game_.settings_pages)
    return pages->page == kControlsSettingsPage ? controls_.highlighted_entry() : sound_.highlighted_entry();
  return highlighted_name(game_.cursor, kSettings, kItems);
}

std::string SettingsScreen::controls_message() const {
  const auto& pages = game_.settings_pages;
  return pages && pages->page == kControlsSettingsPage ? controls_.message() : "";
}

std::optional<int> SettingsScreen::settings(const Picture& bg) {
  if (game_.settings_pages) {
    page_tick(bg, true);
    return std::nullopt;
  }
  // Tab and the pages' labels took nothing on this page before the pages came: only they turn it.
  {
    const MenuInput in = game_.menu_input();
    std::optional<int> turned = clicked_settings_tab(in);
    if (!turned && in.fresh(Key::Options)) turned = kControlsSettingsPage;
    if (turned && *turned != kDisplayPage) {
      game_.cursor.enter(kSettings);
      turn_to(*turned);
      page_tick(bg, false);
      return std::nullopt;
    }
  }
  draw(bg);
  const Back back = update(game_.menu_input());
  draw_arrow();
  // Leaving comes last: the main menu starts afresh and takes no input of this tick. Its highlight is
  // set up now when the mouse left, on its own first tick when the keys did; either way it is the first.
  if (back == Back::Held) game_.cursor.enter(kMainMenu);
  if (back == Back::None) return std::nullopt;
  return kMainMenu;
}

void SettingsScreen::turn_to(int page) {
  game_.sound_cues.start("menu_click");
  if (page == kDisplayPage) {
    game_.settings_pages.reset();
    return;
  }
  game_.settings_pages = SettingsPagesState{page};
}

void SettingsScreen::page_tick(const Picture& bg, bool take_input) {
  SettingsPagesState& p = *game_.settings_pages;
  if (take_input) {
    const MenuInput in = game_.menu_input();
    std::optional<int> turned = clicked_settings_tab(in);
    if (!turned && !p.listening && in.fresh(Key::Options)) turned = (p.page + 1) % kSettingsPageCount;
    if (turned && *turned == p.page) turned.reset();
    if (!turned) {
      const bool left = p.page == kControlsSettingsPage ? controls_.update(in) : sound_.update(in);
      if (left) turned = kDisplayPage;
    }
    if (turned) turn_to(*turned);
  }
  if (!game_.settings_pages) {
    // Back on the first page, shown as it always is; its own keys wait for the next tick.
    draw(bg);
    draw_arrow();
    return;
  }
  kit_.draw_background(bg, 0);
  kit_.screen.draw(kit_.words("Settings"), game_.width / 2 - 100, 50);
  draw_settings_tabs(kit_, game_.settings_pages->page);
  if (game_.settings_pages->page == kControlsSettingsPage)
    controls_.draw();
  else
    sound_.draw();
}

void SettingsScreen::draw(const Picture& bg) const {
  kit_.draw_background(bg, 0);
  kit_.screen.draw(kit_.words("Settings"), game_.width / 2 - 100, 50);
  draw_settings_tabs(kit_, kDisplayPage);
  kit_.screen.draw(kit_.words("Resolution"), 100, 300);
  for (int entry = 0; entry < kEntryCount; ++entry) {
    const SettingsItem& item = kItems[entry];
    const char* shown = entry == kResolution ? turns[game_.settings.turn_for_width_and_height].shown : item.name;
    kit_.screen.draw(kit_.words(shown), item.left, item.top);
  }
}

void SettingsScreen::cycle(int by) {
  int& turn = game_.settings.turn_for_width_and_height;
  turn += by;
  if (turn == kTurnCount) turn = 0;
  if (turn == -1) turn = kTurnCount - 1;
  game_.sound_cues.start("menu_click");
}

void SettingsScreen::apply() {
  const Resolution& r = turns[game_.settings.turn_for_width_and_height];
  game_.width = r.width;
  game_.height = r.height;
  kit_.screen.resize(r.width, r.height);
}

SettingsScreen::Back SettingsScreen::update(const MenuInput& in) {
  MenuCursor& cursor = game_.cursor;
  SoundCues& cues = game_.sound_cues;
  // The highlight is the settings screen's own before any input acts, so that no key of this tick
  // lands on the main menu's.
  cursor.enter(kSettings);
  if (clicked(in, kItems[kResolution])) cycle(+1);
  // Apply and Back act on every tick they are held; their click is heard once per press.
  if (held(in, kItems[kApply])) {
    apply();
    if (in.new_press()) cues.start("menu_click");
  }
  const bool back_held = held(in, kItems[kBack]);
  if (back_held && in.new_press()) cues.start("menu_click");

  // The keys: Left and Right cycle the size, Return acts as a click on the highlighted entry, Escape is Back.
  cursor.step(cursor.highlight, kEntryCount, in);
  const bool left = in.fresh(Key::Left), right = in.fresh(Key::Right);
  const bool choose = in.choose();
  const bool back = in.fresh(Key::Escape);
  if (left || right || choose || back) cursor.keys_place_arrow = true;
  if (cursor.highlight == kResolution) {
    if (right || choose) cycle(+1);
    if (left) cycle(-1);
  }
  if (cursor.highlight == kApply && choose) {
    apply();
    cues.start("menu_click");
  }
  const bool back_chosen = (cursor.highlight == kBack && choose) || back;
  if (back_chosen) cues.start("menu_click");

  if (back_held) return Back::Held;
  return back_chosen ? Back::Chosen : Back::None;
}

// Left of the highlighted entry, as the main menu's arrow.
void SettingsScreen::draw_arrow() const {
  if (!game_.cursor.keys_place_arrow) return;
  const SettingsItem& item = kItems[game_.cursor.highlight];
  kit_.screen.draw(kit_.pictures.choise_arrow, item.left - 50, item.top + 10);
}

}  // namespace brakmor
