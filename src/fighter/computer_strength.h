#pragma once

namespace brakmor {

// How the computer decides: normal is the game's own opponent; the others only decide differently,
// never by other rules of movement or strikes.
enum class ComputerStrength { Easy, Normal, Hard };

// A decision holds for this many of the computer's calls: the easy one reacts late, the hard one quickly.
constexpr int decision_calls(ComputerStrength strength) {
  return strength == ComputerStrength::Easy ? 11 : strength == ComputerStrength::Hard ? 4 : 7;
}

}  // namespace brakmor
