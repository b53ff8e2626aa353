#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "common/state_fields.h"

namespace brakmor {

// The keys the game reads; nothing else on the keyboard matters to it.
// Keys that came later stand after the first nine, in the order they came: Down, Return and Escape
// drive the menus and the pause, M mutes the sound; Connection (F3) shows an online session's link;
// Options (Tab) takes the selection's keys to the match's options and back; in training, Dummy (1) steps the
// dummy's mode, Record (2) starts and stops a recording of it, Reset (3) puts both fighters back, and
// Rewind (4), held, walks the training fight back in time.
enum class Key : std::size_t {
  F,
  H,
  T,
  X,
  K,
  Space,
  Left,
  Right,
  Up,
  Down,
  Return,
  Escape,
  M,
  Connection,
  Options,
  Dummy,
  Record,
  Reset,
  Rewind
};
inline constexpr std::size_t kKeyCount = 19;
// Pad seats: the first pad drives player one, the second the second player.
inline constexpr std::size_t kSeatCount = 2;

// What the outside world looks like for one tick, taken right after the event queue is drained.
// The window fills it from SDL, the runner and the tests from a script, so the rules never touch SDL.
struct Input {
  std::array<bool, kKeyCount> keys{};  // the keys' real state after the drain
  // A press of this key arrived during the drain, even if the key was let go again before its end.
  std::array<bool, kKeyCount> key_pressed{};
  bool button_held = false;     // the left button's real state after the drain
  bool button_pressed = false;  // a left-button press arrived during the drain
  int pointer_x = 0;
  int pointer_y = 0;
  bool close_requested = false;  // a window-close request arrived during the drain
  bool focus_lost = false;       // the window lost the input focus during the drain
  // A seat's pad was unplugged / a pad took a seat during the drain. A seated pad fills `keys` itself.
  std::array<bool, kSeatCount> seat_emptied{};
  std::array<bool, kSeatCount> seat_filled{};
  // The first keyboard key pressed during the drain, by SDL's scancode number (0: none), whatever game
  // key it drives: the settings' Controls page binds the next key pressed. A plain number keeps the
  // rules free of SDL.
  int scancode_pressed = 0;
  // Text typed during the drain, as UTF-8 (a pasted text included), and the Backspace presses that
  // came with it: what a text field takes. Only the Online screen's address field reads them.
  std::string typed;
  int erased = 0;
  // A training dummy's mode asked for by its word ("walk", "playback"), in this tick: what the runner's
  // `dummy:MODE` gives. Empty: none. Only the training screen reads it.
  std::string dummy_mode;

  // A key tapped faster than a tick still counts as down for that tick, as the mouse button does:
  // otherwise a quick tap of the jump key would never make a jump.
  bool down(Key k) const { return keys[static_cast<std::size_t>(k)] || key_pressed[static_cast<std::size_t>(k)]; }
  // A quick tap can press and release within one drain; it still counts as down for this tick,
  // otherwise touchpad taps would never reach a control.
  bool left_button() const { return button_held || button_pressed; }
};

template <typename Self, typename Visit>
requires StateOf<Self, Input>
void for_each_field(Self& s, Visit&& v) {
  // The key pressed by its scancode matters only to the Controls page while it listens, and what it made
  // of it is in that page's state: it is left out, so runs that never listen keep their checksums.
  [[maybe_unused]] auto& [keys, key_pressed, button_held, button_pressed, pointer_x, pointer_y, close_requested,
                          focus_lost, seat_emptied, seat_filled, scancode_pressed, typed, erased, dummy_mode] = s;
  v("keys", keys);
  v("button_held", button_held);
  v("button_pressed", button_pressed);
  v("pointer_x", pointer_x);
  v("pointer_y", pointer_y);
  v("close_requested", close_requested);
  v("key_pressed", key_pressed);
  v("focus_lost", focus_lost);
  v("seat_emptied", seat_emptied);
  v("seat_filled", seat_filled);
  // Typing came later: a tick without it hashes as it always did.
  if (!typed.empty()) v("typed", typed);
  if (erased != 0) v("erased", erased);
  // So did training's modes by word.
  if (!dummy_mode.empty()) v("dummy_mode", dummy_mode);
}

}  // namespace brakmor
