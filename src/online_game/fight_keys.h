#pragma once
#include "common/input.h"
#include "online/fight_input.h"

namespace brakmor::online {

// This player's four fight keys in an input: player one's keys (F, H, T, X), whichever side of the fight
// this player is on; a key tapped within the tick counts. Nothing else of the input ever leaves the machine.
FightInput own_fight_keys(const Input& input);

// The input the shared rules take for one tick online: the host's keys as player one's, the guest's as
// the second player's, held for the whole tick. No pointer, no menu key, no mute, no close: what is local
// to one machine never reaches the rules both machines run.
Input shared_input(const TickInputs& inputs);

}  // namespace brakmor::online
