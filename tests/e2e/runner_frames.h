#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "frame.h"

namespace brakmor::e2e {

// The frames brakmor-sim draws after the given ticks of `script` (its own script language), in the
// order of `ticks`.
std::vector<Frame> runner_frames(const std::string& script, const std::vector<long>& ticks);
// The same, with these options given to the runner too.
std::vector<Frame> runner_frames_given(const std::vector<std::string>& options, const std::string& script,
                                       const std::vector<long>& ticks);

// The frames `brakmor-sim --replay FILE` draws after the given ticks, in the order of `ticks`.
std::vector<Frame> replay_frames(const std::filesystem::path& replay, const std::vector<long>& ticks);

// The trace (one JSON line a tick) that `brakmor-sim --replay FILE` writes.
std::string replay_trace(const std::filesystem::path& replay);

}  // namespace brakmor::e2e
