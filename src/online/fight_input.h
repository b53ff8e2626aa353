#pragma once
#include <array>
#include <cstdint>

namespace brakmor::online {

// One player's fight keys for one tick, as four bits: all the two machines exchange during a fight.
using FightInput = std::uint8_t;
inline constexpr FightInput kMoveLeft = 1;
inline constexpr FightInput kMoveRight = 2;
inline constexpr FightInput kJump = 4;
inline constexpr FightInput kAttack = 8;
inline constexpr FightInput kFightInputMask = kMoveLeft | kMoveRight | kJump | kAttack;

// Both players' inputs for one tick: [0] is player one (the host, on the left), [1] the second player
// (the guest, on the right).
using TickInputs = std::array<FightInput, 2>;

inline constexpr int kHostSide = 0;
inline constexpr int kGuestSide = 1;

}  // namespace brakmor::online
