#pragma once
#include "igra/game.h"
#include "replay/replay_setup.h"

namespace brakmor::replay {

// Puts a game just made where the set-up says the run started: its size, its opponent type and, for a
// fight started directly, that fight.
void start_from(Game& game, const ReplaySetup& setup);

}  // namespace brakmor::replay
