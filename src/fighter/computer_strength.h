#pragma once

namespace brakmor {

// How the computer decides: normal is the game's own opponent; the others only decide differently,
// never by other rules of movement or strikes.
enum class ComputerStrength { Easy, Normal, Hard };

}  // namespace brakmor
