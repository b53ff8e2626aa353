#pragma once
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace brakmor::replay {

// The game keeps the fights of every session by itself, newest 20.
inline constexpr int kKeptReplays = 20;

// $XDG_DATA_HOME/brakmor/replays, or ~/.local/share/brakmor/replays when that is unset (or not an absolute
// path); empty when neither names a place.
std::filesystem::path standard_replays_folder();

// A kept replay's name: the session's end in UTC, "2026-12-16T09-41-07.brakmor-replay", and for a
// second one in the same second "2026-12-16T09-41-07_02.brakmor-replay", so names sort by time.
std::string kept_replay_name(std::time_t when, int counter);
// Whether a file name is one kept_replay_name gives: only such files are ever removed.
bool is_kept_replay_name(const std::string& name);

// Writes `text` into `folder` (made when missing) under a new name for `when`, then removes the oldest
// of our own replays there beyond the newest `keep`. Returns why it could not, or nullopt.
std::optional<std::string> keep_replay(const std::filesystem::path& folder, const std::string& text, std::time_t when,
                                       int keep = kKeptReplays);

}  // namespace brakmor::replay
