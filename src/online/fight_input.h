#pragma once
#include "common/fight_input.h"

namespace brakmor::online {

// The host plays player one, on the left; the guest the second player, on the right.
inline constexpr int kHostSide = 0;
inline constexpr int kGuestSide = 1;

}  // namespace brakmor::online
