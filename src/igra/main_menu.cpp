#include "igra/game.h"
#include "igra/menu_entries.h"

namespace brakmor {

namespace {

struct MenuItem {
  const char* words;
  int y;  // top of the text
  int hover_right;
  void (*act)(GameState&);
  int entry;  // its place in the keys' order, top to bottom
};

// Drawn and tested in this order; each hover region spans x 100..right and y top..top+100.
constexpr MenuItem kItems[] = {
    {"Begin the fight", 250, 500, [](GameState& g) { g.current = kCharacterSelection; }, 0},
    {"Exit", 550, 350, [](GameState& g) { g.running = false; }, 2},
    {"Settings", 400, 400, [](GameState& g) { g.current = kSettings; }, 1},
};

const MenuItem& item_of_entry(int entry) {
  for (const auto& item : kItems)
    if (item.entry == entry) return item;
  return kItems[0];
}

}  // namespace

void Game::main_menu(const Picture& bg) {
  draw_background(bg, 0);
  // The title is placed by a fixed offset from the middle, not measured.
  screen.draw(text_.render("BRAKMOR", kWhite100), width / 2 - 175, 50);

  auto line = [&](const std::string& words, int y) {
    screen.draw(text_surface(words), 100, y);
    screen.draw(text_.render(words, kBlack50), 102, y + 2);
  };
  for (const auto& item : kItems) line(item.words, item.y);

  // The keys start from the item the mouse points at, so the arrow does not jump when they take over.
  cursor.enter(current);
  const bool choose = menu_input().choose();
  if (!cursor.keys_place_arrow && (choose || menu_input().fresh(Key::Up) || menu_input().fresh(Key::Down))) {
    for (const auto& item : kItems)
      if (menu_input().pointer_in(100, item.hover_right, item.y, item.y + 100)) cursor.highlight = item.entry;
  }
  cursor.step(cursor.highlight, entry_count(kMainMenuEntries), menu_input());
  if (choose) cursor.keys_place_arrow = true;

  // The pointer arriving on an item is heard, whether the mouse or the keys brought it there.
  int pointed = -1;
  if (cursor.keys_place_arrow) {
    pointed = static_cast<int>(&item_of_entry(cursor.highlight) - kItems);
  } else {
    for (const auto& item : kItems)
      if (pointed < 0 && menu_input().pointer_in(100, item.hover_right, item.y, item.y + 100)) pointed = &item - kItems;
  }
  sound_cues.pointer_on_item(pointed);

  for (const auto& item : kItems) {
    if (menu_input().pointer_in(100, item.hover_right, item.y, item.y + 100)) {
      if (!cursor.keys_place_arrow) screen.draw(pictures_.choise_arrow, 50, item.y + 10);
      // Guarded, so that a press still held from the settings screen's Back does not land on Exit.
      if (menu_input().clicked_guarded(100, item.hover_right, item.y, item.y + 100)) {
        sound_cues.start("menu_click");
        item.act(*this);
      }
    }
  }
  if (cursor.keys_place_arrow) {
    const MenuItem& item = item_of_entry(cursor.highlight);
    screen.draw(pictures_.choise_arrow, 50, item.y + 10);
    // A click this tick has already chosen; the keys act as a click on the highlighted item would.
    if (choose && current == kMainMenu && running) {
      sound_cues.start("menu_click");
      item.act(*this);
    }
  }
}

}  // namespace brakmor
