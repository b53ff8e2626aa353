#pragma once
#include <array>
#include <cstdint>

namespace brakmor {

// One seat's fight input for one tick, as four bits: all the rules read from a player. The keyboard,
// a pad, the computer, the network and a replay each produce it.
using FightInput = std::uint8_t;
inline constexpr FightInput kMoveLeft = 1;
inline constexpr FightInput kMoveRight = 2;
inline constexpr FightInput kJump = 4;
inline constexpr FightInput kAttack = 8;
inline constexpr FightInput kFightInputMask = kMoveLeft | kMoveRight | kJump | kAttack;

// Both seats' inputs for one tick: [0] is player one (on the left), [1] the opponent (on the right).
using TickInputs = std::array<FightInput, 2>;

}  // namespace brakmor
