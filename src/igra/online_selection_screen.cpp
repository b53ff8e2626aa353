#include "igra/online_selection_screen.h"

#include "igra/selection_screen.h"
#include "roster/roster.h"

namespace brakmor {

namespace {

// The keys move over two rows online: this player's fighter and START.
constexpr int kOwnFighter = 0, kOwnStart = 1, kOnlineRows = 2;
// Between the fighters' names (row 500, 45 high) and START (row height - 100 in the smallest window, 600).
constexpr int kOnlinePlayerTop = 548;
constexpr TextStyle kOnlinePlayerStyle{30, 255, 255, 255};

}  // namespace

void OnlineSelectionScreen::play_online(std::optional<int> own_side) {
  seat_.reset();
  if (own_side) seat_ = OnlineSeat{*own_side, false, {}};
}

int OnlineSelectionScreen::own_pick() const {
  const SelectionState& s = game_.selection;
  return seat_ && seat_->side == 1 ? s.chousen_character_second : s.chousen_character_first;
}

void OnlineSelectionScreen::show_other_pick(int kind) {
  SelectionState& s = game_.selection;
  if (!seat_ || kind < 0 || kind >= s.number_of_character) return;
  (seat_->side == 1 ? s.chousen_character_first : s.chousen_character_second) = kind;
}

void OnlineSelectionScreen::show_input_delay(std::string words) {
  if (seat_) seat_->input_delay = std::move(words);
}

void OnlineSelectionScreen::online_choising_of_character(const Picture& bg) {
  SelectionState& s = game_.selection;
  MenuCursor& cursor = game_.cursor;
  const int width = game_.width, height = game_.height;
  const bool left_is_mine = seat_->side == 0;
  const int own_cell = left_is_mine ? kLeftCell : right_cell(width);
  const int other_cell = left_is_mine ? right_cell(width) : kLeftCell;
  int& own = left_is_mine ? s.chousen_character_first : s.chousen_character_second;

  draw_selection_cells(game_, kit_, galleries_, bg, false);
  // The opponent is the other machine's player; there is nothing to switch. The words go under its
  // fighter's name, where no fighter reaches.
  const Picture& online_player = kit_.text.render("online player", kOnlinePlayerStyle);
  kit_.screen.draw(online_player, other_cell + 100, kOnlinePlayerTop);

  const MenuInput in = game_.menu_input();
  cursor.enter(kCharacterSelection);
  cursor.step(cursor.highlight, kOnlineRows, in);
  const bool left = in.fresh(Key::Left), right = in.fresh(Key::Right);
  const bool choose = in.choose();
  if (left || right || choose) cursor.keys_place_arrow = true;
  if (!seat_->ready) {
    // The same arrows and keys as offline, on this player's cell only; after START the pick stays.
    int step = 0;
    if (in.clicked_guarded(own_cell - 70, own_cell - 20, 400, 440)) step = +1;
    if (in.clicked_guarded(own_cell - 20, own_cell + 30, 400, 440)) step = -1;
    if (cursor.highlight == kOwnFighter) step += (left ? +1 : 0) + (right ? -1 : 0);
    if (step != 0) {
      own = (own + step + s.number_of_character) % s.number_of_character;
      game_.sound_cues.start("menu_click");
    }
    if (in.held_on(width / 2 - 100, width / 2 + 100, height - 100, height - 50) ||
        (cursor.highlight == kOwnStart && choose)) {
      seat_->ready = true;
      game_.sound_cues.start("menu_start");
    }
  }

  const Picture& start_words = kit_.words(seat_->ready ? "waiting for the other player" : "START!");
  const int start_x = seat_->ready ? (width - start_words.width()) / 2 : width / 2 - 100;
  kit_.screen.draw(start_words, start_x, height - 100);
  kit_.draw_controls_hint(height, 255);
  // Out of the way at the bottom right, level with the hint's first line (the shortest).
  if (!seat_->input_delay.empty()) {
    const Picture& delay = kit_.text.render(seat_->input_delay, kHintStyle);
    kit_.screen.draw(delay, width - delay.width() - 20, height - 48);
  }
  if (cursor.keys_place_arrow) {
    const Picture& words = cursor.highlight == kOwnFighter ? kit_.words(std::string(kRoster[own].name)) : start_words;
    const int x = cursor.highlight == kOwnFighter ? own_cell + 100 : start_x;
    const int y = cursor.highlight == kOwnFighter ? 500 : height - 100;
    kit_.screen.draw(kit_.pictures.choise_arrow_mirror, x + words.width() + 10, y + 10);
  }
}

}  // namespace brakmor
