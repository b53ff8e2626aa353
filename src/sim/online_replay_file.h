#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "online_game/online_play.h"

namespace brakmor::sim {

// Where the window keeps its online fights: $XDG_DATA_HOME/brakmor/replays, or
// ~/.local/share/brakmor/replays when that is unset (or not an absolute path); empty when neither is known.
std::filesystem::path online_replays_folder();

// Writes the fight as a replay (the runner's format, so `brakmor-sim --replay` plays it) named
// online-<date>-<time>.brakmor-replay in `folder`, made if missing. Both machines write the same bytes.
// The file written, or nullopt with `why` set.
std::optional<std::filesystem::path> keep_online_replay(const online::PlayedFight& fight,
                                                        const std::filesystem::path& folder, std::string& why);

}  // namespace brakmor::sim
