#include "igra/main_menu_screen.h"

#include <algorithm>

namespace brakmor {

namespace {

struct MenuItem {
  const char* words;  // drawn, and the entry's name
  int y;              // top of the text
  int hover_right;
  std::optional<int> leads_to;  // the screen it opens; none: it ends the game
  int entry;                    // its place in the keys' order, top to bottom

  // Each hover region spans x 100..right and y top..top+100.
  bool under(const MenuInput& in) const { return in.pointer_in(100, hover_right, y, y + 100); }
};

// Drawn and tested in this order; its place here is also what the pointer's sound remembers.
constexpr MenuItem kItems[] = {
    {"Begin the fight", 250, 500, kCharacterSelection, 0},
    {"Exit", 550, 350, std::nullopt, 2},
    {"Settings", 400, 400, kSettings, 1},
};
constexpr int kEntryCount = static_cast<int>(std::size(kItems));

const MenuItem& item_of_entry(int entry) {
  for (const auto& item : kItems)
    if (item.entry == entry) return item;
  return kItems[0];
}

}  // namespace

std::vector<std::string> MainMenuScreen::entry_names() {
  std::vector<std::string> names;
  for (int entry = 0; entry < kEntryCount; ++entry) names.emplace_back(item_of_entry(entry).words);
  return names;
}

std::string MainMenuScreen::highlighted_entry() const {
  return game_.cursor.shown_on(kMainMenu) ? item_of_entry(game_.cursor.highlight).words : "";
}

std::optional<int> MainMenuScreen::main_menu(const Picture& bg) {
  draw(bg);
  const MenuInput in = game_.menu_input();
  const std::optional<int> next = update(in);
  draw_arrow(in);
  return next;
}

void MainMenuScreen::draw(const Picture& bg) const {
  kit_.draw_background(bg, 0);
  // The title is placed by a fixed offset from the middle, not measured.
  kit_.screen.draw(kit_.text.render("BRAKMOR", kWhite100), game_.width / 2 - 175, 50);
  for (const auto& item : kItems) {
    kit_.screen.draw(kit_.words(item.words), 100, item.y);
    kit_.screen.draw(kit_.text.render(item.words, kBlack50), 102, item.y + 2);
  }
}

std::optional<int> MainMenuScreen::update(const MenuInput& in) {
  MenuCursor& cursor = game_.cursor;
  // The keys start from the item the mouse points at, so the arrow does not jump when they take over.
  cursor.enter(kMainMenu);
  const bool choose = in.choose();
  if (!cursor.keys_place_arrow && (choose || in.fresh(Key::Up) || in.fresh(Key::Down))) {
    for (const auto& item : kItems)
      if (item.under(in)) cursor.highlight = item.entry;
  }
  cursor.step(cursor.highlight, kEntryCount, in);
  if (choose) cursor.keys_place_arrow = true;

  // The pointer arriving on an item is heard, whether the mouse or the keys brought it there.
  int pointed = -1;
  if (cursor.keys_place_arrow) {
    pointed = static_cast<int>(&item_of_entry(cursor.highlight) - kItems);
  } else {
    for (const auto& item : kItems)
      if (pointed < 0 && item.under(in)) pointed = static_cast<int>(&item - kItems);
  }
  game_.sound_cues.pointer_on_item(pointed);

  std::optional<int> next;
  auto act = [&](const MenuItem& item) {
    game_.sound_cues.start("menu_click");
    if (item.leads_to)
      next = item.leads_to;
    else
      game_.running = false;
  };
  // Guarded, so that a press still held from the settings screen's Back does not land on Exit.
  for (const auto& item : kItems)
    if (item.under(in) && in.clicked_guarded(100, item.hover_right, item.y, item.y + 100)) act(item);
  // A click this tick has already chosen; the keys act as a click on the highlighted item would.
  if (cursor.keys_place_arrow && choose && !next && game_.running) act(item_of_entry(cursor.highlight));
  return next;
}

void MainMenuScreen::draw_arrow(const MenuInput& in) const {
  const Picture& arrow = kit_.pictures.choise_arrow;
  if (game_.cursor.keys_place_arrow) {
    kit_.screen.draw(arrow, 50, item_of_entry(game_.cursor.highlight).y + 10);
    return;
  }
  for (const auto& item : kItems)
    if (item.under(in)) kit_.screen.draw(arrow, 50, item.y + 10);
}

}  // namespace brakmor
