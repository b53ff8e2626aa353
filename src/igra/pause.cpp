#include <algorithm>
#include <string>

#include "igra/game.h"
#include "igra/menu_entries.h"
#include "platform/veil.h"

namespace brakmor {

namespace {

constexpr std::uint8_t kVeilOpacity = 150;
constexpr int kEntryTop = 300;  // the first entry; each next one kEntryStep pixels lower
constexpr int kEntryStep = 80;  // five entries fit under "Paused" in the smallest window
constexpr int kEntryWidth = 500;
// The Volume entry's - and +, right of its name; a click on either steps the master volume.
constexpr int kMinusLeft = 215, kValueLeft = 265, kPlusLeft = 450, kSignWidth = 50;
constexpr int kVolumeStep = 10;

constexpr TextStyle kPageStyle{28, 255, 255, 255};
// Under the two lines of the players' keys, which follow the bindings.
constexpr const char* kPadAndMenuLines[] = {
    "Pads: the first is player one, the second",    "the second player. D-pad or left stick walks,",
    "up or B jumps, A or X attacks, Start pauses.", "Menus: arrows or d-pad move, Return, Space",
    "or A chooses, Escape or B goes back.",         "Escape or Start pauses and resumes a fight.",
};

}  // namespace

void Game::pause_fight() {
  paused = true;
  showing_controls = false;
  pause_entry = kPauseResume;
}

void Game::resume_fight() {
  paused = false;
  showing_controls = false;
  waiting_for_pad = {};
}

void Game::paused_fight(const Picture& bg, bool take_input) {
  // The frame as the fight left it: the fighters are drawn where they stand, nothing moves.
  draw_fight_scene(bg);
  const Fighter& me = *mycharacter_;
  const Fighter& him = *hischaracter_;
  if (me.health <= 0 || him.health <= 0) {
    screen.draw(text_surface((me.health <= 0 ? him : me).name + "  wins"), width / 2 - 100, 0);
    screen.draw(text_surface("Press space to continue"), width / 2 - 300, 600);
  }
  if (veil.width() != width || veil.height() != height) veil = veil_picture(width, height, kVeilOpacity);
  screen.draw(veil, 0, 0);

  // A fighter's pad back in its seat lets the fight go on from the next tick.
  bool waited = false, still_waiting = false;
  for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
    waited = waited || waiting_for_pad[seat];
    if (input.seat_filled[seat]) waiting_for_pad[seat] = false;
    still_waiting = still_waiting || waiting_for_pad[seat];
  }

  if (showing_controls) {
    draw_controls_page();
    if (take_input &&
        (menu_input().fresh(Key::Escape) || menu_input().choose() || (input.left_button() && menu_input().new_press())))
      showing_controls = false;
  } else {
    draw_pause_menu(take_input);
  }
  if (waited && !still_waiting) resume_fight();
}

void Game::draw_pause_menu(bool take_input) {
  const int left = width / 2 - 200;
  screen.draw(text_surface("Paused"), width / 2 - 100, 150);
  // The mouse points as on the main menu; a guarded click acts once per press.
  int clicked = -1;
  for (int e = 0; e < entry_count(kPauseEntries); ++e) {
    const int top = kEntryTop + kEntryStep * e;
    screen.draw(text_surface(kPauseEntries[e]), left, top);
    if (e == kPauseVolume) draw_volume_entry(left, top);
    if (!take_input) continue;
    if (menu_input().pointer_moved() && menu_input().pointer_in(left, left + kEntryWidth, top, top + kEntryStep))
      pause_entry = e;
    if (menu_input().clicked_guarded(left, left + kEntryWidth, top, top + kEntryStep)) clicked = e;
  }
  if (take_input) cursor.step(pause_entry, entry_count(kPauseEntries), menu_input());
  screen.draw(pictures_.choise_arrow, left - 50, kEntryTop + kEntryStep * pause_entry + 10);
  if (!take_input) return;

  if (pause_entry == kPauseVolume && menu_input().fresh(Key::Left)) change_volume(-kVolumeStep);
  if (pause_entry == kPauseVolume && menu_input().fresh(Key::Right)) change_volume(kVolumeStep);
  if (clicked == kPauseVolume) {
    const int top = kEntryTop + kEntryStep * kPauseVolume;
    if (menu_input().pointer_in(left + kMinusLeft, left + kMinusLeft + kSignWidth, top, top + kEntryStep))
      change_volume(-kVolumeStep);
    if (menu_input().pointer_in(left + kPlusLeft, left + kPlusLeft + kSignWidth, top, top + kEntryStep))
      change_volume(kVolumeStep);
  }

  int chosen = clicked;
  if (chosen < 0 && (menu_input().choose())) chosen = pause_entry;
  if (chosen < 0 && menu_input().fresh(Key::Escape)) chosen = kPauseResume;
  switch (chosen) {
    case kPauseResume:
      resume_fight();
      break;
    case kPauseControls:
      showing_controls = true;
      break;
    case kPauseFullscreen:
      screen.toggle_fullscreen();
      break;
    case kPauseQuit:
      // The fight is over for good: the pairing stays unseen until the next START replaces it.
      resume_fight();
      current = kMainMenu;
      break;
  }
}

void Game::draw_volume_entry(int left, int top) {
  screen.draw(text_surface("-"), left + kMinusLeft, top);
  screen.draw(text_surface(std::to_string(audio.master) + " %"), left + kValueLeft, top);
  screen.draw(text_surface("+"), left + kPlusLeft, top);
}

// Heard at once: the mixer takes the player's volumes after every tick.
void Game::change_volume(int step) { audio.master = std::clamp(audio.master + step, 0, 100); }

void Game::draw_controls_page() {
  screen.draw(text_surface("Controls"), width / 2 - 100, 40);
  const ControlNames& k = controls;
  const std::string lines[] = {
      "Player one: " + k[Key::F] + " left, " + k[Key::H] + " right, " + k[Key::T] + " jump, " + k[Key::X] + " attack",
      "Second player: " + k[Key::Left] + ", " + k[Key::Right] + ", " + k[Key::Up] + " jump, " + k[Key::K] + " attack",
  };
  int y = 130;
  for (const std::string& line : lines) {
    screen.draw(text_.render(line, kPageStyle), 40, y);
    y += 44;
  }
  for (const char* line : kPadAndMenuLines) {
    screen.draw(text_.render(line, kPageStyle), 40, y);
    y += 44;
  }
  screen.draw(text_.render("Escape, Return or a click: back", kPageStyle), 40, y + 30);
}

}  // namespace brakmor
