#pragma once

namespace brakmor {

// Every landing leaves the fighter ready for a full jump, whatever kind it is: a jump taken from the ground
// lifts it this far on its first tick (only a jump on the fight's very first tick uses the kind's own speedD).
inline constexpr double kLandingSpeedD = 30;

}  // namespace brakmor
