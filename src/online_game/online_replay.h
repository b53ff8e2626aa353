#pragma once
#include <optional>
#include <string>

#include "online_game/online_play.h"

namespace brakmor::online {

// Keeps an online fight as a replay among the game's kept replays (the newest of which stay), in the
// format `brakmor-sim --replay` plays: both machines write the same bytes. Why it could not, or nullopt.
std::optional<std::string> keep_online_replay(const PlayedFight& fight);
// The replay's text: the fight started directly, two players, at the host's seed and size.
std::string online_replay_text(const PlayedFight& fight);

}  // namespace brakmor::online
