#include "igra/pause_screen.h"

#include <algorithm>
#include <span>
#include <string>

#include "igra/pad_words.h"
#include "platform/veil.h"

namespace brakmor {

namespace {

constexpr std::uint8_t kVeilOpacity = 150;
// The menu's entries, drawn top to bottom in the keys' order; each is also its name.
constexpr const char* kPauseEntries[] = {"Resume", "Controls", "Fullscreen", "Volume", "Quit to main menu"};
constexpr int kPauseResume = 0, kPauseControls = 1, kPauseFullscreen = 2, kPauseVolume = 3, kPauseQuit = 4;
constexpr int kEntryCount = static_cast<int>(std::size(kPauseEntries));
constexpr const char* kControlsPage = "Controls page";

constexpr int kEntryTop = 300;  // the first entry; each next one kEntryStep pixels lower
constexpr int kEntryStep = 80;  // five entries fit under "Paused" in the smallest window
constexpr int kEntryWidth = 500;
// The Volume entry's - and +, right of its name; a click on either steps the master volume.
constexpr int kMinusLeft = 215, kValueLeft = 265, kPlusLeft = 450, kSignWidth = 50;
constexpr int kVolumeStep = 10;
// While muted the entry says so after its +, smaller, so that it fits beside it in the narrowest window.
constexpr int kMutedLeft = kPlusLeft + 36, kMutedDrop = 17;
constexpr TextStyle kMutedStyle{24, 255, 255, 255};

constexpr TextStyle kPageStyle{28, 255, 255, 255};
// Under the two lines of the players' keys, which follow the bindings, and the pad's lines.
constexpr const char* kMenuLines[] = {
    "Menus: arrows or d-pad move, Return, Space",
    "or A chooses, Escape or B goes back.",
    "Escape or Start pauses and resumes a fight.",
};

}  // namespace

std::string PauseScreen::highlighted_entry() const {
  const PauseState& p = game_.pause;
  return p.showing_controls ? kControlsPage : kPauseEntries[p.pause_entry];
}

std::optional<int> PauseScreen::paused_fight(bool take_input) {
  PauseState& p = game_.pause;
  const int width = game_.width, height = game_.height;
  if (veil_.width() != width || veil_.height() != height) veil_ = veil_picture(width, height, kVeilOpacity);
  kit_.screen.draw(veil_, 0, 0);

  // A fighter's pad back in its seat lets the fight go on from the next tick.
  bool waited = false, still_waiting = false;
  for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
    waited = waited || p.waiting_for_pad[seat];
    if (game_.input.seat_filled[seat]) p.waiting_for_pad[seat] = false;
    still_waiting = still_waiting || p.waiting_for_pad[seat];
  }

  std::optional<int> next;
  if (p.showing_controls) {
    draw_controls_page();
    const MenuInput in = game_.menu_input();
    if (take_input && (in.fresh(Key::Escape) || in.choose() || (game_.input.left_button() && in.new_press())))
      p.showing_controls = false;
  } else {
    next = pause_menu(take_input);
  }
  if (waited && !still_waiting) p.resume();
  return next;
}

std::optional<int> PauseScreen::pause_menu(bool take_input) {
  PauseState& p = game_.pause;
  const MenuInput in = game_.menu_input();
  const int width = game_.width;
  const int left = width / 2 - 200;
  kit_.screen.draw(kit_.words("Paused"), width / 2 - 100, 150);
  // The mouse points as on the main menu; a guarded click acts once per press.
  int clicked = -1;
  for (int e = 0; e < kEntryCount; ++e) {
    const int top = kEntryTop + kEntryStep * e;
    kit_.screen.draw(kit_.words(kPauseEntries[e]), left, top);
    if (e == kPauseVolume) draw_volume_entry(left, top);
    if (!take_input) continue;
    if (in.pointer_moved() && in.pointer_in(left, left + kEntryWidth, top, top + kEntryStep)) p.pause_entry = e;
    if (in.clicked_guarded(left, left + kEntryWidth, top, top + kEntryStep)) clicked = e;
  }
  if (take_input) game_.cursor.step(p.pause_entry, kEntryCount, in);
  kit_.screen.draw(kit_.pictures.choise_arrow, left - 50, kEntryTop + kEntryStep * p.pause_entry + 10);
  if (!take_input) return std::nullopt;

  if (p.pause_entry == kPauseVolume && in.fresh(Key::Left)) change_volume(-kVolumeStep);
  if (p.pause_entry == kPauseVolume && in.fresh(Key::Right)) change_volume(kVolumeStep);
  if (clicked == kPauseVolume) {
    const int top = kEntryTop + kEntryStep * kPauseVolume;
    if (in.pointer_in(left + kMinusLeft, left + kMinusLeft + kSignWidth, top, top + kEntryStep))
      change_volume(-kVolumeStep);
    if (in.pointer_in(left + kPlusLeft, left + kPlusLeft + kSignWidth, top, top + kEntryStep))
      change_volume(kVolumeStep);
  }

  int chosen = clicked;
  if (chosen < 0 && in.choose()) chosen = p.pause_entry;
  if (chosen < 0 && in.fresh(Key::Escape)) chosen = kPauseResume;
  switch (chosen) {
    case kPauseResume:
      p.resume();
      break;
    case kPauseControls:
      p.showing_controls = true;
      break;
    case kPauseFullscreen:
      kit_.screen.toggle_fullscreen();
      break;
    case kPauseQuit:
      // The fight is over for good: the pairing stays unseen until the next START replaces it.
      p.resume();
      return kMainMenu;
  }
  return std::nullopt;
}

void PauseScreen::draw_volume_entry(int left, int top) const {
  kit_.screen.draw(kit_.words("-"), left + kMinusLeft, top);
  kit_.screen.draw(kit_.words(std::to_string(game_.audio.master) + " %"), left + kValueLeft, top);
  kit_.screen.draw(kit_.words("+"), left + kPlusLeft, top);
  if (game_.audio.muted)
    kit_.screen.draw(kit_.text.render("(muted)", kMutedStyle), left + kMutedLeft, top + kMutedDrop);
}

// Raising the volume is asking to hear it: it ends a mute (at 100 % too). Lowering leaves the mute alone.
void PauseScreen::change_volume(int step) {
  game_.audio.master = std::clamp(game_.audio.master + step, 0, 100);
  if (step > 0) game_.audio.muted = false;
}

void PauseScreen::draw_controls_page() const {
  kit_.screen.draw(kit_.words("Controls"), game_.width / 2 - 100, 40);
  const ControlNames& k = kit_.controls;
  const std::string lines[] = {
      "Player one: " + k[Key::F] + " left, " + k[Key::H] + " right, " + k[Key::T] + " jump, " + k[Key::X] + " attack",
      "Second player: " + k[Key::Left] + ", " + k[Key::Right] + ", " + k[Key::Up] + " jump, " + k[Key::K] + " attack",
  };
  int y = 130;
  for (const std::string& line : lines) {
    kit_.screen.draw(kit_.text.render(line, kPageStyle), 40, y);
    y += 44;
  }
  for (const auto& lines : {std::span<const char* const>(kPadLines), std::span<const char* const>(kMenuLines)}) {
    for (const char* line : lines) {
      kit_.screen.draw(kit_.text.render(line, kPageStyle), 40, y);
      y += 44;
    }
  }
  kit_.screen.draw(kit_.text.render("Escape, Return or a click: back", kPageStyle), 40, y + 30);
}

}  // namespace brakmor
