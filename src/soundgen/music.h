#pragma once
#include <string_view>

#include "soundgen/synth.h"

namespace brakmor::soundgen {

// The music loop of that name (one of kMusicNames): a whole number of bars whose end runs straight
// into its start, peaking at -3 dBFS. Throws std::invalid_argument for a name without a score.
Stereo make_music(std::string_view name);

}  // namespace brakmor::soundgen
