#include "igra/main_menu_screen.h"

#include <algorithm>
#include <cstdlib>

namespace brakmor {

namespace {

// The entries stand in two columns on three rows; rows share their tops across the columns.
constexpr int kRowTops[] = {250, 400, 550};
constexpr int kLeftColumn = 0, kRightColumn = 1;
// Where each column's text starts, and so where its hover regions begin.
constexpr int kColumnTextX[] = {100, 520};

struct MenuItem {
  const char* words;  // drawn, and the entry's name
  int column;
  int row;
  int hover_right;
  std::optional<int> leads_to;  // the screen it opens; none: it ends the game
  int entry;                    // its place in the keys' order: the left column top to bottom, then the right

  int x() const { return kColumnTextX[column]; }
  int y() const { return kRowTops[row]; }
  // Each hover region spans x text..right and y top..top+100.
  bool under(const MenuInput& in) const { return in.pointer_in(x(), hover_right, y(), y() + 100); }
  bool clicked(const MenuInput& in) const { return in.clicked_guarded(x(), hover_right, y(), y() + 100); }
};

// Drawn and tested in this order; its place here is also what the pointer's sound remembers.
constexpr MenuItem kItems[] = {
    {"Begin the fight", kLeftColumn, 0, 500, kCharacterSelection, 0},
    {"Exit", kLeftColumn, 2, 350, std::nullopt, 2},
    {"Settings", kLeftColumn, 1, 400, kSettings, 1},
    {"Replays", kRightColumn, 2, 780, kReplays, 3},
    {"Online", kRightColumn, 1, 780, kOnline, 4},
    {"Training", kRightColumn, 0, 780, kTraining, 5},
};
constexpr int kEntryCount = static_cast<int>(std::size(kItems));

const MenuItem& item_of_entry(int entry) {
  for (const auto& item : kItems)
    if (item.entry == entry) return item;
  return kItems[0];
}

// The entries of one column, top to bottom.
std::vector<const MenuItem*> column_of(int column) {
  std::vector<const MenuItem*> items;
  for (const auto& item : kItems)
    if (item.column == column) items.push_back(&item);
  std::ranges::sort(items, {}, &MenuItem::row);
  return items;
}

// Up / Down within the highlighted entry's column, round its ends.
int step_in_column(int entry, int by) {
  const std::vector<const MenuItem*> items = column_of(item_of_entry(entry).column);
  const auto at = std::ranges::find(items, &item_of_entry(entry)) - items.begin();
  const auto count = static_cast<std::ptrdiff_t>(items.size());
  return items[static_cast<std::size_t>((at + by + count) % count)]->entry;
}

// Left / Right to the other column's entry on the same row, or the nearest one there.
int across(int entry) {
  const MenuItem& from = item_of_entry(entry);
  const std::vector<const MenuItem*> items = column_of(1 - from.column);
  if (items.empty()) return entry;
  const auto nearest =
      std::ranges::min_element(items, {}, [&](const MenuItem* i) { return std::abs(i->row - from.row); });
  return (*nearest)->entry;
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
    kit_.screen.draw(kit_.words(item.words), item.x(), item.y());
    kit_.screen.draw(kit_.text.render(item.words, kBlack50), item.x() + 2, item.y() + 2);
  }
}

void MainMenuScreen::move_highlight(const MenuInput& in) {
  MenuCursor& cursor = game_.cursor;
  const int up_down = (in.fresh(Key::Down) ? 1 : 0) - (in.fresh(Key::Up) ? 1 : 0);
  const bool left_right = in.fresh(Key::Left) != in.fresh(Key::Right);
  if (up_down == 0 && !left_right) return;
  if (!cursor.keys_place_arrow) {
    cursor.keys_place_arrow = true;
    // The keys start from the item the mouse points at, so the arrow does not jump when they take over;
    // with the arrow nowhere, their first press only shows it, on the first entry.
    const auto pointed = std::ranges::find_if(kItems, [&](const MenuItem& item) { return item.under(in); });
    if (pointed == std::end(kItems)) {
      cursor.highlight = 0;
      return;
    }
    cursor.highlight = pointed->entry;
  }
  if (up_down != 0) cursor.highlight = step_in_column(cursor.highlight, up_down);
  if (left_right) cursor.highlight = across(cursor.highlight);
}

std::optional<int> MainMenuScreen::update(const MenuInput& in) {
  MenuCursor& cursor = game_.cursor;
  cursor.enter(kMainMenu);
  const bool choose = in.choose();
  if (!cursor.keys_place_arrow && choose) {
    for (const auto& item : kItems)
      if (item.under(in)) cursor.highlight = item.entry;
  }
  move_highlight(in);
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
    if (item.under(in) && item.clicked(in)) act(item);
  // A click this tick has already chosen; the keys act as a click on the highlighted item would.
  if (cursor.keys_place_arrow && choose && !next && game_.running) act(item_of_entry(cursor.highlight));
  return next;
}

void MainMenuScreen::draw_arrow(const MenuInput& in) const {
  // The arrow stands 50 px left of a left-hand entry's text. A right-hand entry's stands after its text,
  // pointing back: to its left the arrow would cover the end of "Begin the fight".
  const auto draw_at = [&](const MenuItem& item) {
    if (item.column == kLeftColumn)
      kit_.screen.draw(kit_.pictures.choise_arrow, item.x() - 50, item.y() + 10);
    else
      kit_.screen.draw(kit_.pictures.choise_arrow_mirror, item.x() + kit_.words(item.words).width() + 10,
                       item.y() + 10);
  };
  if (game_.cursor.keys_place_arrow) {
    draw_at(item_of_entry(game_.cursor.highlight));
    return;
  }
  for (const auto& item : kItems)
    if (item.under(in)) draw_at(item);
}

}  // namespace brakmor
