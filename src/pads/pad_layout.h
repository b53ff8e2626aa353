#pragma once
#include <array>
#include <cstddef>

#include "common/input.h"

namespace brakmor {

// The buttons the game reads from a pad, by their place on a standard pad (A below, B right, X left,
// Y above; Back and Start in the middle).
enum class PadButton : std::size_t { Up, Down, Left, Right, A, B, X, Y, Start, Back };
inline constexpr std::size_t kPadButtonCount = 10;

// How far the left stick must lean (of 32767) before it counts as a push; smaller leans are the
// drift of a stick at rest.
inline constexpr int kStickDeadZone = 10000;

// One pad as it stands after the drain.
struct PadReading {
  std::array<bool, kPadButtonCount> buttons{};
  int stick_x = 0;  // left stick, -32768 (left) .. 32767 (right)
  int stick_y = 0;  // -32768 (up) .. 32767 (down)

  bool held(PadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
};

// A fight reads a pad as its seat's fighting keys; everything else (menus, the pause) as menu keys.
enum class PadMode { Menu, Fight };

// Presses the keys that the pad in `seat` stands for, on top of whatever the keyboard holds.
void press_pad_keys(Input& input, std::size_t seat, const PadReading& pad, PadMode mode);

}  // namespace brakmor
