/*
 * One table of four bindings is read in both directions: a machine's keys become bits through the
 * first column, and bits become held keys again through the first column for the host and the
 * second for the guest.
 */
#include "online_game/fight_keys.h"

#include <array>

namespace brakmor::online {

namespace {

struct Binding {
  FightInput bit;
  Key first;   // player one's key
  Key second;  // the second player's key
};

constexpr std::array<Binding, 4> kBindings = {{
    {kMoveLeft, Key::F, Key::Left},
    {kMoveRight, Key::H, Key::Right},
    {kJump, Key::T, Key::Up},
    {kAttack, Key::X, Key::K},
}};

void hold(Input& input, Key key) { input.keys[static_cast<std::size_t>(key)] = true; }

}  // namespace

FightInput own_fight_keys(const Input& input) {
  FightInput keys = 0;
  for (const Binding& b : kBindings)
    if (input.down(b.first)) keys |= b.bit;
  return keys;
}

Input shared_input(const TickInputs& inputs) {
  Input input;
  for (const Binding& b : kBindings) {
    // When both sides send kAttack, X and K are held together.
    if (inputs[kHostSide] & b.bit) hold(input, b.first);
    if (inputs[kGuestSide] & b.bit) hold(input, b.second);
  }
  return input;
}

}  // namespace brakmor::online
