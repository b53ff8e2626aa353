#pragma once
#include <array>

#include "common/fight_input.h"
#include "common/input.h"

namespace brakmor {

// The one mapping between the keyboard and the seats' fight inputs: player one's keys (F, H, T, X) and
// the second player's (the arrows and K). A pad in a seat presses that seat's keys itself.
struct SeatKeys {
  Key left, right, jump, attack;
};
inline constexpr std::array<SeatKeys, 2> kSeatKeys{{
    {Key::F, Key::H, Key::T, Key::X},
    {Key::Left, Key::Right, Key::Up, Key::K},
}};

// A seat's fight input from the keys as they were in this tick; a key tapped within the tick counts.
inline FightInput seat_input(const Input& input, std::size_t seat) {
  const SeatKeys& k = kSeatKeys[seat];
  FightInput bits = 0;
  if (input.down(k.left)) bits |= kMoveLeft;
  if (input.down(k.right)) bits |= kMoveRight;
  if (input.down(k.jump)) bits |= kJump;
  if (input.down(k.attack)) bits |= kAttack;
  return bits;
}

inline TickInputs seat_inputs(const Input& input) { return {seat_input(input, 0), seat_input(input, 1)}; }

// The seats' fight inputs in the words a replay and a trace keep a tick's input in: the seats' keys held
// for the whole tick, and nothing else.
inline Input held_seat_keys(const TickInputs& seats) {
  Input input;
  for (std::size_t seat = 0; seat < seats.size(); ++seat) {
    const SeatKeys& k = kSeatKeys[seat];
    const auto hold = [&](Key key, FightInput bit) {
      if (seats[seat] & bit) input.keys[static_cast<std::size_t>(key)] = true;
    };
    hold(k.left, kMoveLeft);
    hold(k.right, kMoveRight);
    hold(k.jump, kJump);
    hold(k.attack, kAttack);
  }
  return input;
}

}  // namespace brakmor
