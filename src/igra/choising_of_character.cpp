/*
 * Draws the fighter selection, takes its input and turns the choices into a running fight. One
 * call of choising_of_character draws both cells first and reads the mouse and then the keys
 * after, so a newly chosen fighter shows in its cell on the next call. Mouse and keys change the
 * same two roster indices and the same opponent setting. start_fight then makes the two fighters
 * from them, switches the current screen and leaves the Fight and the Camera to build_fight, which
 * needs both fighters in place.
 */
#include "data/game_files.h"
#include "fighter/fighter_kind.h"
#include "fighter_drawing/fighter_drawing.h"
#include "igra/game.h"
#include "igra/menu_entries.h"
#include "roster/roster.h"

namespace brakmor {

namespace {

// Steps a roster index by one, wrapping round the roster.
int stepped(int index, int by, int count) {
  // The tests below catch an index exactly one past either end, so the index must already be in
  // range and the step -1, 0 or +1. With a count of 3, 2 + 1 wraps to 0 and 0 - 1 wraps to 2.
  index += by;
  if (index == count) return 0;
  if (index == -1) return count - 1;
  return index;
}

}  // namespace

void Game::character_cell(int chousen_character, int x, bool have_it_choise) {
  const RosterEntry& row = kRoster[chousen_character];
  // Both cells share one counter; the shorter preview wraps it for both.
  if (frame_menu_1 >= row.preview.frames) frame_menu_1 = 0;
  // The wrap above must come before this lookup, or the counter could run past the frames of this
  // row. If the first cell has 4 frames and the second 6, the counter goes back to 0 at 4 for
  // both, and the longer preview never reaches its last two.
  screen.draw(galleries.at(chousen_character).frames[frame_menu_1], x, row.preview.y);
  screen.draw(text_surface(std::string(row.name)), x + 100, 500);
  screen.draw(pictures_.choise_arrow_mirror, x - 70, 400);
  screen.draw(pictures_.choise_arrow, x - 30, 400);
  if (have_it_choise) {
    // The click boxes in choising_of_character repeat these offsets as numbers of their own: for
    // the cell at width - 500 the arrows stand at width - 570 and width - 530. Moving an arrow
    // here means moving its box there.
    screen.draw(pictures_.choise_arrow_mirror, x - 70, 180);
    screen.draw(pictures_.choise_arrow, x - 30, 180);
    if (is_II()) {
      screen.draw(text_surface(" PC player"), x + 60, 175);
    } else {
      screen.draw(text_surface("Second player"), x + 75, 175);
    }
  }
}

void Game::toggle_opponent() { opponent = is_II() ? Opponent::SecondPlayer : Opponent::Computer; }

void Game::choising_of_character(const Picture& bg) {
  if (online_) return online_choising_of_character(bg);
  draw_background(bg, 0);
  screen.draw(text_surface("Select your fighter"), width / 2 - 265, 50);
  // Moved on once a call, before either cell is drawn, so both previews advance at the same pace.
  frame_menu_1 += 1;
  character_cell(chousen_character_first, 100, false);
  character_cell(chousen_character_second, width - 500, true);
  // The highlight is this screen's own before any input acts.
  cursor.enter(current);

  // The arrows are guarded: one step per press. The left arrow steps the roster up, the right one down.
  if (menu_input().clicked_guarded(width - 570, width - 520, 180, 220) ||
      menu_input().clicked_guarded(width - 520, width - 470, 180, 220)) {
    toggle_opponent();
    sound_cues.start("menu_click");
  }
  if (menu_input().clicked_guarded(30, 80, 400, 440)) {
    chousen_character_first = stepped(chousen_character_first, +1, number_of_character);
    sound_cues.start("menu_click");
  }
  if (menu_input().clicked_guarded(80, 130, 400, 440)) {
    chousen_character_first = stepped(chousen_character_first, -1, number_of_character);
    sound_cues.start("menu_click");
  }
  if (menu_input().clicked_guarded(width - 570, width - 520, 400, 440)) {
    chousen_character_second = stepped(chousen_character_second, +1, number_of_character);
    sound_cues.start("menu_click");
  }
  if (menu_input().clicked_guarded(width - 520, width - 470, 400, 440)) {
    chousen_character_second = stepped(chousen_character_second, -1, number_of_character);
    sound_cues.start("menu_click");
  }

  // The keys: Left and Right work the highlighted row's left and right arrows, Return the switch or START.
  cursor.step(cursor.highlight, entry_count(kSelectionEntries), menu_input());
  const bool left = menu_input().fresh(Key::Left), right = menu_input().fresh(Key::Right);
  const bool choose = menu_input().choose();
  if (left || right || choose) cursor.keys_place_arrow = true;
  // Left and Right together cancel to 0 and leave the fighter alone, while the opponent row below
  // still switches once.
  const int step = (left ? +1 : 0) + (right ? -1 : 0);
  if (cursor.highlight == kSelectionFirst && step != 0) {
    chousen_character_first = stepped(chousen_character_first, step, number_of_character);
    sound_cues.start("menu_click");
  }
  if (cursor.highlight == kSelectionSecond && step != 0) {
    chousen_character_second = stepped(chousen_character_second, step, number_of_character);
    sound_cues.start("menu_click");
  }
  if (cursor.highlight == kSelectionToggle && (left || right || choose)) {
    toggle_opponent();
    sound_cues.start("menu_click");
  }

  screen.draw(text_surface("START!"), width / 2 - 100, height - 100);
  draw_controls_hint(255);
  if (cursor.keys_place_arrow) draw_selection_arrow();
  // Starting comes last, so a choice changed earlier in this call is already in the fight.
  if (menu_input().held_on(width / 2 - 100, width / 2 + 100, height - 100, height - 50) ||
      (cursor.highlight == kSelectionStart && choose)) {
    sound_cues.start("menu_start");
    start_fight();
  }
}

// The arrow of the keys points, from the right, at the highlighted row's text.
void Game::draw_selection_arrow() {
  // The arrow stands just past the end of the text, so the same words are fetched again for their
  // width. The positions repeat those used where each text is drawn and have to change with them.
  const Picture* words = nullptr;
  int x = 0, y = 0;
  switch (cursor.highlight) {
    case kSelectionFirst:
    case kSelectionSecond: {
      const int cell = cursor.highlight == kSelectionFirst ? 100 : width - 500;
      words = &text_surface(std::string(
          kRoster[cursor.highlight == kSelectionFirst ? chousen_character_first : chousen_character_second].name));
      x = cell + 100;
      y = 500;
      break;
    }
    case kSelectionToggle:
      words = &text_surface(is_II() ? " PC player" : "Second player");
      x = width - 500 + (is_II() ? 60 : 75);
      y = 175;
      break;
    default:
      words = &text_surface("START!");
      x = width / 2 - 100;
      y = height - 100;
  }
  screen.draw(pictures_.choise_arrow_mirror, x + words->width() + 10, y + 10);
}

void Game::start_fight() {
  fight_ticks = 0;
  resume_fight();
  const TickInputs held = seats();
  mycharacter_ =
      make_fighter(chousen_character_first, services_.random, 0, true, width, Control::PlayerOne, nullptr, held[0]);
  // Made second because it is handed a pointer to the first fighter, which must exist by now.
  hischaracter_ = make_fighter(chousen_character_second, services_.random, width - 400, false, width,
                               is_II() ? Control::Computer : Control::SecondPlayer, mycharacter_.get(), held[1]);
  health_bars_ = {fresh_health_bar(galleries.of(mycharacter_->kind)),
                  fresh_health_bar(galleries.of(hischaracter_->kind))};
  current = kFightScreen;
  build_fight(std::make_shared<const Picture>(load_picture(services_.sprites_dir + "/" + fight_file().name)));
  sound_cues.new_fight();
}

// Both fighters must be set before the call, since they are dereferenced here; the fight's width
// is taken from the first one.
void Game::build_fight(std::shared_ptr<const Picture> hit_image) {
  const int fight_width = mycharacter_->width;
  hit_image_ = std::move(hit_image);
  fighting_ = std::make_unique<Fight>(*mycharacter_, *hischaracter_, fight_width, lines_);
  camera_ = std::make_unique<Camera>(*mycharacter_, *hischaracter_, fight_width);
}

}  // namespace brakmor
