#pragma once

namespace brakmor {

// The game runs at a fixed 20 ticks per second; every speed, counter and delay counts ticks.
inline constexpr int kTicksPerSecond = 20;
inline constexpr int kTickMilliseconds = 1000 / kTicksPerSecond;

}  // namespace brakmor
