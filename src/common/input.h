#pragma once
#include <array>
#include <cstddef>

namespace brakmor {

// The keys the game reads; nothing else on the keyboard matters to it.
enum class Key : std::size_t { F, H, T, X, K, Space, Left, Right, Up, M };
inline constexpr std::size_t kKeyCount = 10;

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

  // A key tapped faster than a tick still counts as down for that tick, as the mouse button does:
  // otherwise a quick tap of the jump key would never make a jump.
  bool down(Key k) const { return keys[static_cast<std::size_t>(k)] || key_pressed[static_cast<std::size_t>(k)]; }
  // A quick tap can press and release within one drain; it still counts as down for this tick,
  // otherwise touchpad taps would never reach a control.
  bool left_button() const { return button_held || button_pressed; }
};

}  // namespace brakmor
