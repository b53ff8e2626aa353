#pragma once
#include <iosfwd>
#include <vector>

#include "script/script.h"
#include "sim/options.h"

namespace brakmor::sim {

// Exit status of an online run that the network ended: cannot connect, the other player lost or gone, a
// version mismatch, the fight out of step. One line on standard error says which.
inline constexpr int kNetworkFailed = 3;

// Plays this side of an online fight over ENet: the script gives this player's keys (F, H, T, X) tick by
// tick, the other machine the other player's. Each tick is written (trace, standard output, replay) once
// it is confirmed, so both sides write the same. The run ends when the fight has been decided for a
// second and both sides confirmed it (0), or when the network ends it (3). A script that runs out before
// the fight is decided leaves the session (0; the other side reads "the other player left").
int run_online(const Options& options, const std::vector<Directive>& script, std::ostream& out, std::ostream& err);

}  // namespace brakmor::sim
