// The selection screen of an online session: each machine's player picks in their own cell only, the
// other cell follows the other player's picks, and START says "ready" rather than starting the fight:
// the fight starts once both machines are ready.
#include "igra/game.h"
#include "roster/roster.h"

namespace brakmor {

namespace {

// The keys move over two rows online: this player's fighter and START.
constexpr int kOwnFighter = 0, kOwnStart = 1, kOnlineRows = 2;
constexpr int kLeftCell = 100;

}  // namespace

void Game::play_online(std::optional<int> own_side) {
  online_.reset();
  if (own_side) online_ = OnlineSeat{*own_side, false};
}

int Game::own_pick() const {
  return online_ && online_->side == 1 ? chousen_character_second : chousen_character_first;
}

void Game::show_other_pick(int kind) {
  if (!online_ || kind < 0 || kind >= number_of_character) return;
  (online_->side == 1 ? chousen_character_first : chousen_character_second) = kind;
}

void Game::online_choising_of_character(const Picture& bg) {
  const bool left_is_mine = online_->side == 0;
  const int own_cell = left_is_mine ? kLeftCell : width - 500;
  const int other_cell = left_is_mine ? width - 500 : kLeftCell;
  int& own = left_is_mine ? chousen_character_first : chousen_character_second;

  draw_background(bg, 0);
  screen.draw(text_surface("Select your fighter"), width / 2 - 265, 50);
  frame_menu_1 += 1;
  character_cell(chousen_character_first, kLeftCell, false);
  character_cell(chousen_character_second, width - 500, false);
  // The opponent is the other machine's player; there is nothing to switch.
  screen.draw(text_surface("online player"), other_cell + 60, 175);

  cursor.enter(current);
  cursor.step(cursor.highlight, kOnlineRows, menu_input());
  const bool left = menu_input().fresh(Key::Left), right = menu_input().fresh(Key::Right);
  const bool choose = menu_input().choose();
  if (left || right || choose) cursor.keys_place_arrow = true;
  if (!online_->ready) {
    // The same arrows and keys as offline, on this player's cell only; after START the pick stays.
    int step = 0;
    if (menu_input().clicked_guarded(own_cell - 70, own_cell - 20, 400, 440)) step = +1;
    if (menu_input().clicked_guarded(own_cell - 20, own_cell + 30, 400, 440)) step = -1;
    if (cursor.highlight == kOwnFighter) step += (left ? +1 : 0) + (right ? -1 : 0);
    if (step != 0) {
      own = (own + step + number_of_character) % number_of_character;
      sound_cues.start("menu_click");
    }
    if (menu_input().held_on(width / 2 - 100, width / 2 + 100, height - 100, height - 50) ||
        (cursor.highlight == kOwnStart && choose)) {
      online_->ready = true;
      sound_cues.start("menu_start");
    }
  }

  const Picture& start_words = text_surface(online_->ready ? "waiting for the other player" : "START!");
  const int start_x = online_->ready ? (width - start_words.width()) / 2 : width / 2 - 100;
  screen.draw(start_words, start_x, height - 100);
  draw_controls_hint(255);
  if (cursor.keys_place_arrow) {
    const Picture& words = cursor.highlight == kOwnFighter ? text_surface(std::string(kRoster[own].name)) : start_words;
    const int x = cursor.highlight == kOwnFighter ? own_cell + 100 : start_x;
    const int y = cursor.highlight == kOwnFighter ? 500 : height - 100;
    screen.draw(pictures_.choise_arrow_mirror, x + words.width() + 10, y + 10);
  }
}

}  // namespace brakmor
