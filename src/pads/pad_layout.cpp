#include "pads/pad_layout.h"

namespace brakmor {

namespace {

// A pad's directions: the d-pad, or the left stick leaned past the dead zone.
struct Directions {
  bool up, down, left, right;
};

Directions directions_of(const PadReading& pad) {
  return {
      pad.held(PadButton::Up) || pad.stick_y < -kStickDeadZone,
      pad.held(PadButton::Down) || pad.stick_y > kStickDeadZone,
      pad.held(PadButton::Left) || pad.stick_x < -kStickDeadZone,
      pad.held(PadButton::Right) || pad.stick_x > kStickDeadZone,
  };
}

// The keys of one seat in a fight. Return lets a pad leave a decided fight as Space does.
struct SeatKeys {
  Key left, right, jump, attack;
};
constexpr SeatKeys kSeatKeys[kSeatCount] = {
    {Key::F, Key::H, Key::T, Key::X},
    {Key::Left, Key::Right, Key::Up, Key::K},
};

void press(Input& input, Key k, bool down) {
  if (down) input.keys[static_cast<std::size_t>(k)] = true;
}

}  // namespace

void press_pad_keys(Input& input, std::size_t seat, const PadReading& pad, PadMode mode) {
  const Directions d = directions_of(pad);
  if (mode == PadMode::Fight) {
    const SeatKeys& keys = kSeatKeys[seat];
    press(input, keys.left, d.left);
    press(input, keys.right, d.right);
    press(input, keys.jump, d.up || pad.held(PadButton::B));
    press(input, keys.attack, pad.held(PadButton::A) || pad.held(PadButton::X));
    press(input, Key::Return, pad.held(PadButton::A));
    press(input, Key::Escape, pad.held(PadButton::Start));
    return;
  }
  press(input, Key::Up, d.up);
  press(input, Key::Down, d.down);
  press(input, Key::Left, d.left);
  press(input, Key::Right, d.right);
  press(input, Key::Return, pad.held(PadButton::A));
  press(input, Key::Escape, pad.held(PadButton::B) || pad.held(PadButton::Start));
  press(input, Key::Options, pad.held(PadButton::Y));
}

}  // namespace brakmor
