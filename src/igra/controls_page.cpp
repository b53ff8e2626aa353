/*
 * Runs the settings page on which both players' keys are bound anew. The chosen row, whether the
 * page is listening for a key and the last refused key live in the game's settings_pages, not in
 * the page object. update takes a click first, then a key to bind while listening, and only
 * otherwise the menu keys; act_on starts the listening and listen ends it. draw reads the same
 * state and changes none of it.
 */
#include "igra/controls_page.h"

#include <SDL_scancode.h>

#include "igra/pad_words.h"

namespace brakmor {

namespace {

constexpr TextStyle kRowStyle{28, 255, 255, 255};
constexpr TextStyle kChosenStyle{28, 255, 210, 60};
constexpr TextStyle kPadStyle{24, 255, 255, 255};
// The message line is the page's longest: small enough for the smallest window.
constexpr TextStyle kMessageStyle{24, 255, 255, 255};
constexpr TextStyle kRefusedStyle{24, 255, 210, 60};

// The eight keys in the settings file's order (player one's four, then the second player's), in two
// columns; then Defaults and Back under them.
constexpr int kKeyRows = static_cast<int>(std::size(kBindableKeys));
// The first half of the bindable keys belongs to player one, so row / kPerPlayer gives the player
// and row % kPerPlayer the action. The names and columns below depend on that order.
constexpr int kPerPlayer = kKeyRows / 2;
constexpr int kDefaults = kKeyRows, kBack = kKeyRows + 1, kRowCount = kKeyRows + 2;
constexpr int kColumnLeft[2] = {80, 460};
constexpr int kColumnWidth = 300;
constexpr int kHeadTop = 200, kFirstRowTop = 245, kRowStep = 45;
constexpr int kKeyNameLeft = 130;  // the key's name, right of its action's
constexpr int kButtonsTop = 440;
constexpr int kMessageTop = 500;
constexpr int kPadTop = 550, kPadStep = 30;
constexpr const char* kPlayers[2] = {"Player one", "Second player"};
constexpr const char* kActions[kPerPlayer] = {"left", "right", "jump", "attack"};
constexpr const char* kRowNames[kRowCount] = {
    "player one left",     "player one right",   "player one jump",      "player one attack", "second player left",
    "second player right", "second player jump", "second player attack", "Defaults",          "Back"};

struct Box {
  int left, top;
};

// With eight keys, row 6 is in column 6 / 4 = 1 and at place 6 % 4 = 2: left 460, top 245 + 2 * 45
// = 335, the second player's jump.
Box box_of(int row) {
  if (row == kDefaults) return {kColumnLeft[0], kButtonsTop};
  if (row == kBack) return {kColumnLeft[1], kButtonsTop};
  return {kColumnLeft[row / kPerPlayer], kFirstRowTop + kRowStep * (row % kPerPlayer)};
}

// Each box is as high as the row step, so the rows of a column meet without a gap: the first spans
// 245 to 290 and the next starts at 290.
bool clicked(const MenuInput& in, int row) {
  const Box b = box_of(row);
  return in.clicked_guarded(b.left, b.left + kColumnWidth, b.top, b.top + kRowStep);
}

// For key rows only: Defaults would come out as the second player's left.
std::string whose(int row) {
  return std::string(row < kPerPlayer ? "player one's " : "the second player's ") + kActions[row % kPerPlayer];
}

}  // namespace

std::vector<std::string> ControlsPage::entry_names() { return {std::begin(kRowNames), std::end(kRowNames)}; }

std::string ControlsPage::highlighted_entry() const {
  return game_.cursor.keys_place_arrow ? kRowNames[game_.settings_pages->row] : "";
}

std::string ControlsPage::message() const {
  const SettingsPagesState& p = *game_.settings_pages;
  // refused holds the scancode that was turned down, 0 for none. The reason is asked for again on
  // each call rather than stored.
  if (p.row < kKeyRows && p.refused != 0)
    if (const auto why = keys_.refusal(kBindableKeys[p.row].key, p.refused)) return *why + ": press another key";
  if (p.listening) return "Press a key for " + whose(p.row) + " (Escape: keep it)";
  return "Return or a click on a key, then the new key";
}

bool ControlsPage::update(const MenuInput& in) {
  SettingsPagesState& p = *game_.settings_pages;
  int clicked_row = -1;
  for (int row = 0; row < kRowCount; ++row)
    if (clicked(in, row)) clicked_row = row;
  if (clicked_row >= 0) {
    // A click anywhere stops listening; on a key it listens for that one instead.
    p.listening = false;
    p.refused = 0;
    p.row = clicked_row;
    return act_on(clicked_row);
  }
  // Returns before the cursor sees the input; otherwise an arrow or Return pressed as the new key
  // would also move the highlight or choose a row.
  if (p.listening) {
    listen(in);
    return false;
  }
  MenuCursor& cursor = game_.cursor;
  if (cursor.step(p.row, kRowCount, in)) p.refused = 0;
  // Left and Right cross between the players' columns.
  const bool left = in.fresh(Key::Left), right = in.fresh(Key::Right);
  if ((left || right) && p.row < kKeyRows) {
    cursor.keys_place_arrow = true;
    // With two columns one step either way is the same move: row 1 goes to 5 and 5 back to 1.
    // Defaults and Back stay out of it through the test above.
    p.row = (p.row + kPerPlayer) % kKeyRows;
    p.refused = 0;
  }
  if (in.fresh(Key::Escape)) {
    game_.sound_cues.start("menu_click");
    return true;
  }
  if (in.choose()) {
    cursor.keys_place_arrow = true;
    return act_on(p.row);
  }
  return false;
}

bool ControlsPage::act_on(int row) {
  SettingsPagesState& p = *game_.settings_pages;
  game_.sound_cues.start("menu_click");
  if (row == kBack) return true;
  if (row == kDefaults) {
    keys_.restore_defaults();
    return false;
  }
  // The key is read by a later update, so the Return that chose the row is not bound in the same
  // call.
  p.listening = true;
  return false;
}

void ControlsPage::listen(const MenuInput& in) {
  SettingsPagesState& p = *game_.settings_pages;
  const int pressed = in.now().scancode_pressed;
  // Escape keeps the key as it was; a script's Escape, which names no keyboard key, does too.
  if (pressed == SDL_SCANCODE_ESCAPE || (pressed == 0 && in.fresh(Key::Escape))) {
    p.listening = false;
    p.refused = 0;
    game_.sound_cues.start("menu_click");
    return;
  }
  // No key this tick: the page goes on listening, and an earlier refusal stays on show.
  if (pressed == 0) return;
  // bind answers false for a key it refuses. The scancode is then kept for message, and listening
  // goes on.
  if (keys_.bind(kBindableKeys[p.row].key, pressed)) {
    p.listening = false;
    p.refused = 0;
    game_.sound_cues.start("menu_click");
  } else {
    p.refused = pressed;  // still listening: the next key may do
  }
}

void ControlsPage::draw() const {
  const SettingsPagesState& p = *game_.settings_pages;
  const ControlNames& names = kit_.controls;
  for (int side = 0; side < 2; ++side)
    kit_.screen.draw(kit_.text.render(kPlayers[side], kChosenStyle), kColumnLeft[side], kHeadTop);
  for (int row = 0; row < kKeyRows; ++row) {
    const Box b = box_of(row);
    const bool waiting = p.listening && p.row == row;
    const TextStyle style = waiting ? kChosenStyle : kRowStyle;
    kit_.screen.draw(kit_.text.render(kActions[row % kPerPlayer], style), b.left, b.top);
    // The waiting row shows a question mark in place of its present key, which stays bound until
    // another is accepted.
    const std::string key = waiting ? "?" : names[kBindableKeys[row].key];
    kit_.screen.draw(kit_.text.render(key, style), b.left + kKeyNameLeft, b.top);
  }
  kit_.screen.draw(kit_.text.render("Defaults", kRowStyle), box_of(kDefaults).left, kButtonsTop);
  kit_.screen.draw(kit_.text.render("Back", kRowStyle), box_of(kBack).left, kButtonsTop);
  kit_.screen.draw(kit_.text.render(message(), p.refused != 0 ? kRefusedStyle : kMessageStyle), 40, kMessageTop);
  // y runs on from the pad lines to the menu line after them, so adding a pad line pushes that one
  // down.
  int y = kPadTop;
  for (const char* line : kPadLines) {
    kit_.screen.draw(kit_.text.render(line, kPadStyle), 40, y);
    y += kPadStep;
  }
  kit_.screen.draw(kit_.text.render("In menus A chooses, B goes back, Y turns the page.", kPadStyle), 40, y);
  if (game_.cursor.keys_place_arrow) {
    // box_of covers Defaults and Back too, so the arrow needs no case of its own for them.
    const Box b = box_of(p.row);
    kit_.screen.draw(kit_.pictures.choise_arrow, b.left - 55, b.top - 4);
  }
}

}  // namespace brakmor
