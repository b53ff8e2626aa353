#pragma once
#include <string_view>

#include "soundgen/synth.h"

namespace brakmor::soundgen {

// The effect of that name (one of kEffectNames), ready to write: faded at both ends, no DC offset,
// peaking at -3 dBFS. Throws std::invalid_argument for a name without a recipe.
Stereo make_effect(std::string_view name);

}  // namespace brakmor::soundgen
